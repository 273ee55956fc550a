#!/usr/bin/env python3
"""Writes the seed files of the picture fuzz targets:

fuzz/corpus/fuzz_bmp/            bitmaps of every header kind, depth and
                                 compression the decoder reads
fuzz/corpus/fuzz_image_loaders/  the same bitmaps, PNGs of every colour type
                                 (palette with transparency, 16-bit,
                                 interlaced), the JPEG test pictures and a GIF

Pure python, the same bytes on every run.
"""
import os
import shutil
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, 'fuzz', 'corpus')


# ---- bitmaps -------------------------------------------------------------------

def bmp(width, height, bits, pixels, palette=(), compression=0, masks=None, core=False):
    if core:
        header = struct.pack('<IHHHH', 12, width, height & 0xFFFF, 1, bits)
        table = b''.join(bytes((b, g, r)) for r, g, b in palette)
    else:
        header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                             len(palette), 0)
        if masks:
            header += struct.pack('<III', *masks)
        table = b''.join(bytes((b, g, r, 0)) for r, g, b in palette)
    offset = 14 + len(header) + len(table)
    return b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + header + table + pixels


def rows(values_by_row, bits):
    """Rows (bottom first) of raw values packed and padded to four bytes."""
    out = bytearray()
    for values in values_by_row:
        row = bytearray()
        if bits < 8:
            acc, used = 0, 0
            for v in values:
                acc |= v << (8 - bits - used)
                used += bits
                if used == 8:
                    row.append(acc)
                    acc, used = 0, 0
            if used:
                row.append(acc)
        else:
            for v in values:
                row.extend(v.to_bytes(bits // 8, 'little'))
        row.extend(b'\0' * (-len(row) % 4))
        out.extend(row)
    return bytes(out)


GREYS = [(i * 17, i * 17, 255 - i * 17) for i in range(16)]


def bitmaps():
    return {
        'bits1.bmp': bmp(9, 2, 1, rows([[1, 0, 1, 1, 0, 0, 1, 0, 1]] * 2, 1), [(0, 0, 0), (255, 255, 255)]),
        'bits4.bmp': bmp(5, 3, 4, rows([[0, 5, 10, 15, 3]] * 3, 4), GREYS),
        'bits8.bmp': bmp(3, 2, 8, rows([[0, 7, 15], [15, 7, 0]], 8), GREYS),
        'bits16.bmp': bmp(3, 2, 16, rows([[0x7C00, 0x03E0, 0x001F]] * 2, 16)),
        'bits16_565.bmp': bmp(3, 2, 16, rows([[0xF800, 0x07E0, 0x001F]] * 2, 16), compression=3,
                              masks=(0xF800, 0x07E0, 0x001F)),
        'bits24_topdown.bmp': bmp(3, -2, 24, rows([[0x102030, 0xFF0000, 0x00FF00]] * 2, 24)),
        'bits32.bmp': bmp(2, 2, 32, rows([[0x00102030, 0xFF00FF00]] * 2, 32)),
        'bits32_fields.bmp': bmp(2, 2, 32, rows([[0x00102030, 0xFF00FF00]] * 2, 32), compression=3,
                                 masks=(0xFF, 0xFF00, 0xFF0000)),
        'core8.bmp': bmp(3, 2, 8, rows([[0, 1, 2]] * 2, 8), GREYS[:3], core=True),
        'core24.bmp': bmp(2, 2, 24, rows([[0x010203, 0x040506]] * 2, 24), core=True),
        'rle8.bmp': bmp(5, 3, 8, bytes([2, 1, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 2, 1, 2, 4, 0, 1]), GREYS, compression=1),
        'rle4.bmp': bmp(5, 3, 4, bytes([5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 2, 0x67, 0, 0,
                                        0, 5, 0x12, 0x34, 0x50, 0, 0, 1]), GREYS, compression=2),
    }


# ---- PNGs ----------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, depth, colour_type, raw_rows, interlace=0, extra=b''):
    raw = b''.join(b'\0' + row for row in raw_rows)
    header = struct.pack('>IIBBBBB', width, height, depth, colour_type, 0, 0, interlace)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + extra + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def adam7_rows(width, height, pixel):
    """Rows of an interlaced 8-bit picture, pass by pass (pixel(x, y) gives its bytes)."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    out = []
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            row = b''.join(pixel(x, y) for x in range(x0, width, dx))
            if row:
                out.append(row)
    return out


def pngs():
    palette = chunk(b'PLTE', bytes([10, 20, 30, 40, 50, 60, 70, 80, 90]))
    return {
        'palette_trns.png': png(4, 2, 2, 3, [bytes([0b00011011]), bytes([0b10010000])],
                                extra=palette + chunk(b'tRNS', bytes([0, 128]))),
        'grey16.png': png(2, 2, 16, 0, [struct.pack('>HH', 0x1234, 0xFFFF)] * 2),
        'grey_alpha.png': png(2, 1, 8, 4, [bytes([10, 20, 200, 255])]),
        'rgb_key.png': png(2, 1, 8, 2, [bytes([1, 2, 3, 4, 5, 6])], extra=chunk(b'tRNS', struct.pack('>HHH', 1, 2, 3))),
        'rgba16.png': png(1, 2, 16, 6, [struct.pack('>HHHH', 1, 2, 3, 4), struct.pack('>HHHH', 5, 6, 7, 8)]),
        'interlaced_rgba.png': png(9, 7, 8, 6, adam7_rows(9, 7, lambda x, y: bytes([x * 20, y * 30, x + y, 255 - x])),
                                   interlace=1),
    }


def main():
    seeds = bitmaps()
    for name, data in seeds.items():
        for target in ('fuzz_bmp', 'fuzz_image_loaders'):
            os.makedirs(os.path.join(CORPUS, target), exist_ok=True)
            with open(os.path.join(CORPUS, target, name), 'wb') as f:
                f.write(data)
    for name, data in pngs().items():
        with open(os.path.join(CORPUS, 'fuzz_image_loaders', name), 'wb') as f:
            f.write(data)
    copies = [os.path.join(ROOT, 'tests', 'fixtures', 'images', n)
              for n in ('baseline.jpg', 'progressive.jpg', 'grey.jpg', 'cmyk.jpg')]
    copies += [os.path.join(ROOT, 'assets', 'sample-book', 'images', 'quill.gif')]
    for path in copies:
        shutil.copy(path, os.path.join(CORPUS, 'fuzz_image_loaders', os.path.basename(path)))


if __name__ == '__main__':
    main()
