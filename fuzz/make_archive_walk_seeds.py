#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_archive_walk into fuzz/corpus/fuzz_archive_walk/.

Local entries are built byte by byte (like tests/zip_fixture.h) so that broken
ones can be made on purpose.  The output is the same on every run.
The folder's infozip_book.zip (extra fields, a folder entry, a central
directory) was made once with Info-ZIP: `zip -9` of the marker entry, then
`zip -9 -r` of pages/p.htm and LEAFSET.CFG.

    python3 fuzz/make_archive_walk_seeds.py [OUT_DIR]
"""
import os
import struct
import sys
import zlib

SIGNATURE = b"PK\x03\x04\x14\x00\x02\x00\x08\x00"


def deflate_raw(data):
    c = zlib.compressobj(9, zlib.DEFLATED, -zlib.MAX_WBITS, 9)
    return c.compress(data) + c.flush()


def entry(name, data, method=8, flags=2, extra=b"", payload=None, size=None, name_length=None):
    if payload is None:
        payload = deflate_raw(data) if method == 8 else data
    header = b"PK\x03\x04" + struct.pack(
        "<HHHHHIIIHH", 20, flags, method, 0, 0, zlib.crc32(data),
        len(payload) if size is None else size, len(data),
        len(name) if name_length is None else name_length, len(extra))
    return header + name + extra + payload


END = b"PK\x05\x06" + bytes(18)
MARKER = entry(b"0000AAAA.0AA", b"A" * 1024 + b"Quillery e-book marker entry.\n")
PAGE = b"<HTML><BODY><H1>Seed</H1><P>A page of the seed book.</P></BODY></HTML>\n" * 4

seeds = {
    # A sound book: pages in folders, a stored picture, a folder entry and the
    # configuration file stored in a folder (it goes to the folder itself).
    "valid_book.zip": MARKER
    + entry(b"index.htm", PAGE)
    + entry(b"pages/chapter1/one.htm", PAGE.replace(b"Seed", b"One"))
    + entry(b"images/", b"", method=0)
    + entry(b"images/dot.gif", b"GIF89a\x01\x00\x01\x00\x00\x00\x00;", method=0)
    + entry(b"setup/LEAFSET.CFG", b"[Window]\nCaption=Seed\nWidth=640\n")
    + END,
    # Names that must never be written: absolute, "..", NUL inside, too long,
    # enciphered, "." as the file name; a good entry after them.
    "hostile_names.zip": MARKER
    + entry(b"/tmp/absolute.htm", PAGE)
    + entry(b"../escape.htm", PAGE)
    + entry(b"a/../../escape.htm", PAGE)
    + entry(b"ok/..", PAGE)
    + entry(b"nul\x00name.htm", PAGE)
    + entry(b"x" * 300, PAGE)
    + entry(b"secret.htm", PAGE, flags=3)
    + entry(b"dir/.", PAGE)
    + entry(b"./dot/./file.htm", PAGE)
    + entry(b"dir//double.htm", PAGE)
    + entry(b"after.htm", PAGE)
    + entry(b"", b"", method=0)  # an empty name ends the walk with a message
    + END,
    # Damaged data: a bad Deflate stream, an unknown method, a file standing
    # where a folder is wanted, then a compressed size past the end.
    "broken_data.zip": MARKER
    + entry(b"bad.htm", PAGE, payload=b"\xff\xfe\xfd\xfc" * 8)
    + entry(b"method12.bin", PAGE, method=12, payload=b"BZh9" + bytes(12))
    + entry(b"clash", b"a file", method=0)
    + entry(b"clash/inner.htm", PAGE)
    + entry(b"cut.htm", PAGE, size=0x7FFFFFF0)
    + END,
    # No signature in front: the harness puts it there, so this is the rest of
    # the first local header onward; then a name length running past the end.
    "headerless_rest.bin": entry(b"rest.htm", PAGE)[len(SIGNATURE):]
    + entry(b"short.htm", PAGE, name_length=0xFFFF),
}

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "corpus", "fuzz_archive_walk")
os.makedirs(out, exist_ok=True)
for name, data in sorted(seeds.items()):
    assert len(data) < 4096, (name, len(data))
    assert name.endswith(".bin") or data.startswith(SIGNATURE), name
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
    print(f"{name}: {len(data)} bytes")
