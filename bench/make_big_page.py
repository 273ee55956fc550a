#!/usr/bin/env python3
"""Writes one large HTML 3.2 page for the reading benchmarks: paragraphs of
plain, bold, italic and linked text, headings, bulleted and numbered lists,
definition lists, pre-formatted blocks, rules and inline and floating
pictures (two small GIFs written beside the page).

    make_big_page.py OUT_FOLDER [MEGABYTES=5]

The page is OUT_FOLDER/big.html; the text is made from a fixed word list
with a fixed seed, so every run writes the same bytes."""
import os
import random
import sys

WORDS = ("the quick marmalade reader turns a page of bound e-book while owls trot upon rusty "
         "oxen in quiet hours and every chapter keeps its own small picture of a quill").split()

# A 1 x 1 GIF (one white pixel).
PIXEL_GIF = bytes.fromhex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b")


def sentence(rng, words):
    text = " ".join(rng.choice(WORDS) for _ in range(words))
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
    out = sys.argv[1]
    megabytes = float(sys.argv[2]) if len(sys.argv) > 2 else 5
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "dot.gif"), "wb") as f:
        f.write(PIXEL_GIF)
    rng = random.Random(1998)
    limit = int(megabytes * 1024 * 1024)
    with open(os.path.join(out, "big.html"), "w", encoding="latin-1") as f:
        f.write("<HTML><HEAD><TITLE>A long page</TITLE></HEAD>\n<BODY BGCOLOR=WHITE>\n")
        written = 0
        n = 1
        while written < limit:
            text = block(rng, n)
            f.write(text)
            written += len(text)
            n += 1
        f.write("</BODY></HTML>\n")


if __name__ == "__main__":
    main()
