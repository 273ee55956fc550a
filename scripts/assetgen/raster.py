"""A small RGBA raster with the few drawing operations our pictures need, and
writers for PNG, 24-bit BMP, PPM and GIF (still or animated).

Pure python (zlib and struct only), so the pictures can be remade anywhere.
Colours are (r, g, b) or (r, g, b, a) tuples of 0..255.
"""
import math
import struct
import zlib


def rgba(colour):
    return tuple(colour) if len(colour) == 4 else (colour[0], colour[1], colour[2], 255)


def hex_colour(text):
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """The colour t of the way from a to b (t in 0..1)."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


class Image:
    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [rgba(fill)] * (width * height)

    def copy(self):
        other = Image(self.width, self.height)
        other.pixels = list(self.pixels)
        return other

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = rgba(colour)

    def blend(self, x, y, colour, coverage=1.0):
        """Paints colour over the pixel with the given coverage (source over)."""
        if not (0 <= x < self.width and 0 <= y < self.height) or coverage <= 0:
            return
        r, g, b, a = rgba(colour)
        sa = a / 255.0 * min(coverage, 1.0)
        dr, dg, db, da = self.pixels[y * self.width + x]
        da /= 255.0
        oa = sa + da * (1 - sa)
        if oa <= 0:
            self.pixels[y * self.width + x] = (0, 0, 0, 0)
            return

        def channel(s, d):
            return int(round((s * sa + d * da * (1 - sa)) / oa))

        self.pixels[y * self.width + x] = (channel(r, dr), channel(g, dg), channel(b, db),
                                           int(round(oa * 255)))

    def fill_rect(self, x0, y0, x1, y1, colour):
        """Fills the pixels x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.blend(x, y, colour)

    def shape(self, inside, colour, samples=4, box=None):
        """Paints colour wherever inside(x, y) holds, anti-aliased by sampling
        each pixel on a samples x samples grid."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        step = 1.0 / samples
        offsets = [(i + 0.5) * step for i in range(samples)]
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = sum(1 for oy in offsets for ox in offsets if inside(x + ox, y + oy))
                if hits:
                    self.blend(x, y, colour, hits / (samples * samples))

    def polygon(self, points, colour, samples=4):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(lambda x, y: point_in_polygon(points, x, y), colour, samples,
                   (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1))

    def line(self, x0, y0, x1, y1, width, colour, samples=4):
        """A stroke of the given width with round ends."""
        half = width / 2.0
        self.shape(lambda x, y: segment_distance(x, y, x0, y0, x1, y1) <= half, colour, samples,
                   (min(x0, x1) - half - 1, min(y0, y1) - half - 1,
                    max(x0, x1) + half + 1, max(y0, y1) + half + 1))

    def rows_rgb(self, background=(255, 255, 255)):
        """Rows of (r, g, b), with any transparency flattened onto background."""
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                r, g, b, a = self.get(x, y)
                t = a / 255.0
                row.append(tuple(int(round(c * t + bg * (1 - t))) for c, bg in zip((r, g, b), background)))
            rows.append(row)
        return rows


def point_in_polygon(points, x, y):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


# ---- writers -----------------------------------------------------------------

def png_bytes(image):
    """An 8-bit RGBA PNG, no interlace, no ancillary chunks (so it is the same
    bytes on every run)."""
    raw = bytearray()
    for y in range(image.height):
        raw.append(0)  # filter: none
        for x in range(image.width):
            raw.extend(image.get(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', image.width, image.height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def bmp24_bytes(image, background=(255, 255, 255)):
    """An uncompressed bottom-up 24-bit BMP (BITMAPINFOHEADER)."""
    rows = image.rows_rgb(background)
    stride = (image.width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line.extend((b, g, r))
        line.extend(b'\0' * (stride - len(line)))
        pixels.extend(line)
    info = struct.pack('<IiiHHIIiiII', 40, image.width, image.height, 1, 24, 0, len(pixels),
                       2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def ppm_bytes(image, background=(255, 255, 255)):
    out = bytearray(b'P6\n%d %d\n255\n' % (image.width, image.height))
    for row in image.rows_rgb(background):
        for colour in row:
            out.extend(colour)
    return bytes(out)


def _lzw(indices, min_code_size):
    """GIF's variable-length LZW, packed least significant bit first."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0
    code_size = min_code_size + 1

    def emit(code):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += code_size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def reset():
        nonlocal code_size
        code_size = min_code_size + 1
        return {(i,): i for i in range(clear)}, end + 1

    table, next_code = reset()
    emit(clear)
    current = ()
    for index in indices:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear)
            table, next_code = reset()
        current = (index,)
    if current:
        emit(table[current])
    emit(end)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def _sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        piece = data[i:i + 255]
        out.append(len(piece))
        out.extend(piece)
    out.append(0)
    return bytes(out)


def _nearest(palette, colour, cache):
    found = cache.get(colour)
    if found is None:
        found = min(range(len(palette)),
                    key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))
        cache[colour] = found
    return found


def gif_bytes(frames, palette, delays=None, loop=True, background=(255, 255, 255),
              transparent_index=None):
    """A GIF89a from frames of equal size, mapped onto the given palette
    (at most 256 colours).  Every frame after the first is stored as the
    rectangle in which it differs from the one before, drawn over it
    (disposal: leave in place).  Delays are in hundredths of a second; loop
    adds the NETSCAPE2.0 block with a loop count of 0 (for ever)."""
    palette = [tuple(c[:3]) for c in palette]
    bits = max(1, (len(palette) - 1).bit_length())
    table = palette + [(0, 0, 0)] * ((1 << bits) - len(palette))
    width, height = frames[0].width, frames[0].height
    cache = {}
    indexed = []
    for frame in frames:
        rows = frame.rows_rgb(background)
        indexed.append([[_nearest(palette, c, cache) for c in row] for row in rows])
    if transparent_index is not None:
        for frame, rows in zip(frames, indexed):
            for y in range(height):
                for x in range(width):
                    if frame.get(x, y)[3] < 128:
                        rows[y][x] = transparent_index

    out = bytearray(b'GIF89a')
    out += struct.pack('<HHBBB', width, height, 0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    for colour in table:
        out += bytes(colour)
    if loop and len(frames) > 1:
        out += b'\x21\xff\x0bNETSCAPE2.0\x03\x01' + struct.pack('<H', 0) + b'\x00'
    previous = None
    for number, rows in enumerate(indexed):
        if previous is None:
            x0, y0, x1, y1 = 0, 0, width, height
        else:
            changed = [(x, y) for y in range(height) for x in range(width) if rows[y][x] != previous[y][x]]
            if not changed:
                changed = [(0, 0)]
            x0 = min(x for x, _ in changed)
            x1 = max(x for x, _ in changed) + 1
            y0 = min(y for _, y in changed)
            y1 = max(y for _, y in changed) + 1
        delay = delays[number] if delays else 0
        flags = (1 << 2) | (1 if transparent_index is not None else 0)
        if len(frames) > 1 or transparent_index is not None:
            out += b'\x21\xf9\x04' + struct.pack('<BHB', flags, delay, transparent_index or 0) + b'\x00'
        out += b'\x2c' + struct.pack('<HHHHB', x0, y0, x1 - x0, y1 - y0, 0)
        pixels = [rows[y][x] for y in range(y0, y1) for x in range(x0, x1)]
        min_code_size = max(2, bits)
        out.append(min_code_size)
        out += _sub_blocks(_lzw(pixels, min_code_size))
        previous = rows
    out += b'\x3b'
    return bytes(out)


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)
