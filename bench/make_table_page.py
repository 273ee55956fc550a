#!/usr/bin/env python3
"""Writes FOLDER/table.html: one TABLE of ROWS rows of 4 cells (default
20,000), about MEGABYTES (default 5) of HTML, the shape of a long index or
data listing: a linked entry, a number, a short description and a code.

    make_table_page.py FOLDER [MEGABYTES] [ROWS]
"""
import os
import random
import sys

WORDS = ("binding archive page viewer index chapter section figure table note settings compile "
         "extract picture reader printer margin window button search history anchor frame").split()


def main() -> None:
    folder = sys.argv[1]
    megabytes = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
    rows = int(sys.argv[3]) if len(sys.argv) > 3 else 20000
    target = int(megabytes * 1024 * 1024)
    rng = random.Random(13)
    head = "<HTML><HEAD><TITLE>Table</TITLE></HEAD><BODY>\n<TABLE BORDER=1 CELLPADDING=2>\n"
    tail = "</TABLE>\n</BODY></HTML>\n"
    # Every row the same size: the description fills what is left.
    per_row = (target - len(head) - len(tail)) // rows
    lines = []
    for number in range(rows):
        entry = f"<TR><TD><A HREF=\"p{number % 500}.htm#e{number}\">{rng.choice(WORDS).title()} {number}</A></TD>" \
                f"<TD ALIGN=right>{rng.randint(1, 99999)}</TD><TD>"
        code = f"</TD><TD>C{number:06d}</TD></TR>\n"
        words = []
        room = per_row - len(entry) - len(code)
        while sum(len(w) + 1 for w in words) + 12 < room:
            words.append(rng.choice(WORDS))
        text = " ".join(words)
        lines.append(entry + text + " " * max(0, room - len(text)) + code)
    with open(os.path.join(folder, "table.html"), "w", encoding="ascii") as out:
        out.write(head + "".join(lines) + tail)


if __name__ == "__main__":
    main()
