#!/usr/bin/env python3
"""Writes one large HTML 3.2 page for the reading benchmarks: paragraphs of
plain, bold, italic and linked text, headings, bulleted and numbered lists,
definition lists, pre-formatted blocks, rules and inline and floating
pictures (two small GIFs written beside the page).

    make_big_page.py OUT_FOLDER [MEGABYTES=5] [--utf8]

The page is OUT_FOLDER/big.html; the text is made from a fixed word list
with a fixed seed, so every run writes the same bytes.  With --utf8 the page
is declared UTF-8 and about a fifth of its characters are Greek, Cyrillic,
accented Latin, CJK or typographic punctuation: the same page otherwise."""
import os
import random
import sys

WORDS = ("the quick marmalade reader turns a page of bound e-book while owls trot upon rusty "
         "oxen in quiet hours and every chapter keeps its own small picture of a quill").split()

# A 1 x 1 GIF (one white pixel).
PIXEL_GIF = bytes.fromhex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b")


# With --utf8 words come from here in WIDE_SHARE; these average about as many
# characters as WORDS, so the page holds the same text in other scripts.
WIDE_WORDS = ("καφέ", "σελίδα", "книга", "чтение", "café", "naïve", "Ärger", "élève", "中文", "日本語",
              "“quoted”", "‘word’", "—", "…", "€10")

USE_WIDE = "--utf8" in sys.argv
WIDE_SHARE = 0.42  # of the words: a fifth of the text's characters are not ASCII


def word(rng):
    pick = rng.choice(WORDS)
    if USE_WIDE and rng.random() < WIDE_SHARE:
        return rng.choice(WIDE_WORDS)
    return pick


def sentence(rng, words):
    text = " ".join(word(rng) for _ in range(words))
    return text[0].upper() + text[1:] + "."


def paragraph(rng, n):
    parts = []
    for s in range(rng.randint(3, 6)):
        text = sentence(rng, rng.randint(6, 16))
        kind = (n + s) % 7
        if kind == 1:
            text = f"<B>{text}</B>"
        elif kind == 2:
            text = f"<I>{text}</I>"
        elif kind == 3:
            text = f'<A HREF="page{n % 50}.html#s{s}">{text}</A>'
        parts.append(text)
    if n % 40 == 0:
        parts.insert(1, '<IMG SRC="dot.gif" WIDTH=40 HEIGHT=30 ALT="dot">')
    if n % 150 == 0:
        parts.insert(0, '<IMG SRC="dot.gif" WIDTH=80 HEIGHT=80 ALIGN=LEFT ALT="float">')
    return "<P>" + " ".join(parts) + "\n"


def block(rng, n):
    if n % 25 == 0:
        return f'<H2><A NAME="c{n}">Chapter {n // 25}</A></H2>\n'
    if n % 17 == 0:
        items = "".join(f"<LI>{sentence(rng, 8)}\n" for _ in range(5))
        return f"<UL>\n{items}</UL>\n" if n % 2 else f"<OL TYPE=i>\n{items}</OL>\n"
    if n % 29 == 0:
        items = "".join(f"<DT><B>{rng.choice(WORDS)}</B><DD>{sentence(rng, 12)}\n" for _ in range(4))
        return f"<DL>\n{items}</DL>\n"
    if n % 31 == 0:
        lines = "\n".join("    " + " ".join(rng.choice(WORDS) for _ in range(6)) for _ in range(4))
        return f"<PRE>\n{lines}\n</PRE>\n"
    if n % 37 == 0:
        return "<HR>\n"
    return paragraph(rng, n)


def main():
    args = [a for a in sys.argv[1:] if a != "--utf8"]
    out = args[0]
    megabytes = float(args[1]) if len(args) > 1 else 5
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "dot.gif"), "wb") as f:
        f.write(PIXEL_GIF)
    rng = random.Random(1998)
    limit = int(megabytes * 1024 * 1024)
    encoding = "utf-8" if USE_WIDE else "latin-1"
    with open(os.path.join(out, "big.html"), "w", encoding=encoding) as f:
        meta = '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">' if USE_WIDE else ""
        f.write(f"<HTML><HEAD>{meta}<TITLE>A long page</TITLE></HEAD>\n<BODY BGCOLOR=WHITE>\n")
        written = 0
        n = 1
        while written < limit:
            text = block(rng, n)
            f.write(text)
            written += len(text.encode(encoding))
            n += 1
        f.write("</BODY></HTML>\n")


if __name__ == "__main__":
    main()
