#!/usr/bin/env bash
# Writes a deterministic e-book source folder for the extraction benchmark:
# about 2,000 files and 50 MB, mostly pages of HTML-like text (which compress
# well) and some incompressible binary "images", in a few subfolders.
#
#   bench/make_book_corpus.sh OUT_DIR [FILES] [MEGABYTES]
#
# The same arguments always give the same bytes, names and modification times.
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 OUT_DIR [FILES=2000] [MEGABYTES=50]" >&2
    exit 2
fi
out=$1
files=${2:-2000}
megabytes=${3:-50}

mkdir -p "$out"
python3 - "$out" "$files" "$megabytes" <<'PY'
import os
import random
import sys

out, files, megabytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(20240611)
total_target = megabytes * 1024 * 1024

# One file in five is an image; images take about 40 % of the bytes.
image_count = files // 5
page_count = files - image_count - 2          # index.htm and style.css at the top
image_bytes = total_target * 40 // 100
page_bytes = total_target - image_bytes

syllables = ["qu", "il", "ler", "y", "lea", "f", "vi", "ew", "bo", "ok", "pa", "ge", "ta",
             "ble", "for", "m", "ar", "chi", "ve", "ent", "ry", "so", "un", "dri", "ft", "wo",
             "od", "ri", "ver", "sto", "ne", "ma", "ple", "ha", "rv", "est", "li", "ght"]
words = sorted({"".join(rng.choice(syllables) for _ in range(rng.randint(1, 4)))
                for _ in range(3000)})
tags = ["p", "li", "td", "h3", "blockquote"]


def sizes(count, total, low_share):
    """`count` positive sizes adding up to `total`, spread between about
    low_share and (2 - low_share) times the mean."""
    mean = total / count
    raw = [rng.uniform(low_share, 2.0 - low_share) for _ in range(count)]
    scale = total / (mean * sum(raw))
    result = [max(64, int(mean * r * scale)) for r in raw]
    result[-1] += total - sum(result)
    return result


def page(size, title):
    parts = [f"<HTML><HEAD><TITLE>{title}</TITLE>"
             '<LINK REL="stylesheet" HREF="../style.css"></HEAD>\n<BODY BGCOLOR="#FFFFF0">\n'
             f"<H1>{title}</H1>\n"]
    length = len(parts[0])
    while length < size:
        tag = rng.choice(tags)
        sentence = " ".join(rng.choice(words) for _ in range(rng.randint(6, 18)))
        if rng.random() < 0.15:
            target = rng.choice(words)
            sentence += f' <A HREF="{target}.htm">{target}</A>'
        if rng.random() < 0.05:
            sentence += f' <IMG SRC="../images/img{rng.randrange(max(image_count, 1)):04d}.gif" ALT="">'
        line = f"<{tag}>{sentence.capitalize()}.</{tag}>\n"
        parts.append(line)
        length += len(line)
    text = "".join(parts)[: max(size - 16, 0)] + "</BODY></HTML>\n"
    return text.encode("latin-1")[:size].ljust(size, b" ")


written = []
folders = ["part1/chapter01", "part1/chapter02", "part1/chapter03", "part2/chapter04",
           "part2/chapter05", "part2/chapter06", "appendix", "notes"]
for number, size in enumerate(sizes(page_count, page_bytes - 8192, 0.2)):
    folder = folders[number * len(folders) // page_count]
    name = f"{folder}/page{number:04d}.htm"
    written.append((name, page(size, f"Page {number}")))
for number, size in enumerate(sizes(image_count, image_bytes, 0.1)):
    written.append((f"images/img{number:04d}.gif", b"GIF89a" + rng.randbytes(size - 6)))
written.append(("index.htm", page(6144, "Contents")))
written.append(("style.css", (b"BODY { font-family: serif; }\n" * 80)[:2048]))

fixed_time = 1_700_000_000
for name, data in written:
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.utime(path, (fixed_time, fixed_time))
total = sum(len(d) for _, d in written)
print(f"{len(written)} files, {total} bytes in {out}", file=sys.stderr)
PY
