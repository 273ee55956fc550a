"""The sample book's pictures: a still GIF (a quill in an inkwell, with a
transparent background), an animated GIF (a page turning), a JPEG (a desk
with an open book under a lamp) and a 24-bit BMP (a wax seal with a Q).
"""
import math
import random

from . import raster

hx = raster.hex_colour
IVORY = (255, 255, 240)   # the sample book's page colour


def gif_palette(bases, background):
    """Every base colour, its blends with the background and with each other:
    enough shades for smoothed edges in a GIF."""
    colours = [background] + list(bases)
    for c in bases:
        for t in (0.25, 0.5, 0.75):
            colours.append(raster.mix(background, c, t))
    for i, a in enumerate(bases):
        for b in bases[i + 1:]:
            colours.append(raster.mix(a, b, 0.5))
    unique = []
    for c in colours:
        if c not in unique:
            unique.append(c)
    assert len(unique) <= 256
    return unique


# ---- quill.gif ---------------------------------------------------------------

QUILL_COLOURS = {
    'glass': hx('2f4468'), 'glass_light': hx('6f8cb8'), 'ink': hx('141c38'),
    'feather': hx('fbfaf4'), 'shade': hx('b9b2a2'), 'shaft': hx('8a7d66'),
    'nib': hx('c9a03c'), 'label': hx('e9dcb8'), 'outline': hx('3a3328'),
}


def quill_still():
    c = QUILL_COLOURS
    size = 64
    image = raster.Image(size, size)
    # quill first: the inkwell stands in front of its lower end
    nib = (22.0, 46.0)
    top = (56.0, 4.0)
    ux, uy = top[0] - nib[0], top[1] - nib[1]
    length = math.hypot(ux, uy)
    ux, uy = ux / length, uy / length
    vx, vy = -uy, ux

    def at(u, v):
        return (nib[0] + ux * u + vx * v, nib[1] + uy * u + vy * v)

    upper = [at(length * 0.32, 0), at(length * 0.42, -6.5), at(length * 0.62, -9.0),
             at(length * 0.86, -7.0), at(length, 0)]
    lower = [at(length, 0), at(length * 0.9, 4.2), at(length * 0.66, 6.0),
             at(length * 0.44, 4.0), at(length * 0.32, 0)]
    image.polygon(upper, c['feather'])
    image.polygon(lower, c['shade'])
    for u in (0.48, 0.6, 0.72, 0.84):
        x0, y0 = at(length * u, -0.6)
        x1, y1 = at(length * (u - 0.1), -7.5 + abs(u - 0.62) * 12)
        image.line(x0, y0, x1, y1, 0.7, c['shade'])
    for u in (0.55, 0.75):
        x0, y0 = at(length * u, 0.6)
        x1, y1 = at(length * (u - 0.08), 4.5)
        image.line(x0, y0, x1, y1, 0.7, raster.mix(c['shade'], c['outline'], 0.3))
    x0, y0 = at(length * 0.05, 0)
    x1, y1 = at(length, 0)
    image.line(x0, y0, x1, y1, 1.4, c['shaft'])
    # the inkwell: a squat glass pot with a neck, a paper label and a highlight
    body = [(8, 44), (36, 44), (40, 52), (40, 60), (4, 60), (4, 52)]
    image.polygon([(x - 1, y) for x, y in [(7, 43), (37, 43), (41, 51), (41, 61), (3, 61), (3, 51)]],
                  c['outline'])
    image.polygon(body, c['glass'])
    image.fill_rect(13, 39, 31, 45, c['outline'])
    image.fill_rect(14, 40, 30, 44, c['glass'])
    image.fill_rect(15, 40, 29, 42, c['ink'])
    image.fill_rect(11, 50, 31, 57, c['label'])
    image.line(14, 53.5, 28, 53.5, 1.0, c['outline'])
    image.line(6.5, 52, 9, 46.5, 1.6, c['glass_light'])
    image.line(6.5, 54.5, 6.5, 58, 1.6, c['glass_light'])
    palette = gif_palette(list(c.values()), IVORY)
    return raster.gif_bytes([image], palette, background=IVORY, transparent_index=0)


# ---- pages.gif -----------------------------------------------------------------

def page_turn_frames():
    width, height = 72, 48
    cover = hx('7a2e2a')
    paper = hx('fbf6e6')
    paper_back = hx('e6dcc0')
    text = hx('9a927e')
    edge = hx('5c5447')
    spine_x, top, bottom = 36, 9, 42
    page_w = 30

    def book():
        image = raster.Image(width, height, IVORY)
        image.polygon([(3, top - 2), (spine_x, top + 1), (width - 3, top - 2),
                       (width - 3, bottom + 3), (spine_x, bottom + 5), (3, bottom + 3)], cover)
        for side in (-1, 1):
            x_far = spine_x + side * page_w
            image.polygon([(spine_x, top + 2), (x_far, top), (x_far, bottom), (spine_x, bottom + 2)], paper)
            for row in range(6):
                y = top + 5 + row * 4.5
                x_a, x_b = spine_x + side * 4, x_far - side * (4 + (7 if row == 5 else 0))
                image.line(min(x_a, x_b), y, max(x_a, x_b), y, 1.0, text)
        image.line(spine_x, top + 2, spine_x, bottom + 2, 1.0, edge)
        return image

    frames = []
    steps = 8
    for k in range(steps):
        image = book()
        theta = math.pi * k / (steps - 1)
        if 0 < k < steps - 1:
            reach = page_w * math.cos(theta)
            lift = 7.0 * math.sin(theta)
            x_far = spine_x + reach
            shade = paper if reach > 0 else paper_back
            corners = [(spine_x, top + 2), (x_far, top - lift), (x_far, bottom - lift), (spine_x, bottom + 2)]
            image.polygon(corners, shade)
            image.line(spine_x, top + 2, x_far, top - lift, 0.8, edge)
            image.line(x_far, top - lift, x_far, bottom - lift, 0.8, edge)
            image.line(spine_x, bottom + 2, x_far, bottom - lift, 0.8, edge)
        frames.append(image)
    return frames


def page_turn():
    frames = page_turn_frames()
    palette = gif_palette([hx('7a2e2a'), hx('fbf6e6'), hx('e6dcc0'), hx('9a927e'), hx('5c5447')], IVORY)
    delays = [120] + [9] * (len(frames) - 2) + [120]
    return raster.gif_bytes(frames, palette, delays=delays, loop=True, background=IVORY)


# ---- desk.jpg (written as PPM; convert makes the JPEG) ---------------------------

def desk_scene():
    width, height = 160, 120
    rng = random.Random(1701)
    image = raster.Image(width, height)
    lamp = (118.0, 18.0)
    for y in range(height):
        for x in range(width):
            glow = max(0.0, 1.0 - math.hypot(x - lamp[0], y - lamp[1]) / 150.0)
            if y < 66:   # wall
                base = raster.mix(hx('3b3a4a'), hx('d9b98a'), glow ** 1.3)
            else:        # desk: wood grain
                grain = 0.5 + 0.5 * math.sin(x * 0.09 + 3.0 * math.sin(y * 0.21 + x * 0.013))
                wood = raster.mix(hx('5a3418'), hx('8c5a2e'), grain)
                base = raster.mix(raster.mix(wood, (0, 0, 0), 0.45), wood, glow ** 0.8)
            noise = rng.randint(-4, 4)
            image.set(x, y, tuple(max(0, min(255, v + noise)) for v in base))
    # the desk's front edge
    image.fill_rect(0, 64, width, 67, hx('2d1a0c'))
    # an open book lying on the desk
    left = [(22, 96), (78, 90), (80, 110), (18, 114)]
    right = [(78, 90), (134, 96), (138, 114), (80, 110)]
    image.polygon([(15, 113), (80, 108), (141, 113), (139, 117), (80, 113), (14, 117)], hx('6b2320'))
    image.polygon(left, hx('f2ead2'))
    image.polygon(right, hx('fbf4de'))
    for row in range(4):
        t = 0.2 + row * 0.17
        for page in (left, right):
            (ax, ay), (bx, by), (cx, cy), (dx, dy) = page
            x0, y0 = ax + (dx - ax) * t, ay + (dy - ay) * t
            x1, y1 = bx + (cx - bx) * t, by + (cy - by) * t
            image.line(x0 + (x1 - x0) * 0.12, y0 + (y1 - y0) * 0.12,
                       x0 + (x1 - x0) * 0.88, y0 + (y1 - y0) * 0.88, 0.8, hx('8d8472'))
    image.line(79, 90, 80, 110, 1.0, hx('b9ae92'))
    # the lamp: shade, stem and foot
    image.polygon([(104, 8), (132, 8), (140, 28), (96, 28)], hx('2e6a4a'))
    image.polygon([(96, 28), (140, 28), (138, 31), (98, 31)], hx('f6e3a8'))
    image.fill_rect(116, 31, 120, 58, hx('b08d3a'))
    image.polygon([(106, 58), (130, 58), (134, 64), (102, 64)], hx('8a6d2a'))
    # a quill in an inkwell on the left
    image.line(36, 74, 18, 40, 2.2, hx('ece6d6'))
    image.polygon([(30, 62), (22, 44), (18, 38), (24, 40), (33, 58)], hx('f8f5ec'))
    image.polygon([(28, 70), (44, 70), (46, 84), (26, 84)], hx('1f2b45'))
    image.fill_rect(31, 66, 41, 71, hx('1f2b45'))
    image.line(29, 73, 29, 81, 1.2, hx('5d7298'))
    return image


# ---- seal.bmp --------------------------------------------------------------------

def wax_seal():
    size = 48
    wax = hx('a3231f')
    dark = hx('6e1412')
    light = hx('d85a48')
    image = raster.Image(size, size, IVORY)
    cx = cy = 23.5
    # an uneven blob of wax
    blob = []
    for i in range(36):
        a = 2 * math.pi * i / 36
        r = 21.0 + 1.4 * math.sin(5 * a) + 0.9 * math.sin(11 * a + 1.0)
        blob.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    image.polygon([(x + 1, y + 1.5) for x, y in blob], raster.mix(IVORY, (0, 0, 0), 0.25))
    image.polygon(blob, wax)
    # the pressed ring and the letter Q
    image.shape(lambda x, y: 15.0 <= math.hypot(x - cx, y - cy) <= 16.6, dark)
    image.shape(lambda x, y: 16.6 < math.hypot(x - cx, y - cy) <= 17.4 and y > cy, light)
    image.shape(lambda x, y: 6.2 <= math.hypot((x - cx) / 0.9, y - cy + 0.5) <= 9.0, dark)
    image.line(cx + 2.5, cy + 3.5, cx + 8.5, cy + 10.0, 2.6, dark)
    image.shape(lambda x, y: 9.0 < math.hypot((x - cx) / 0.9, y - cy + 0.5) <= 9.7 and y > cy + 1, light)
    # a shine on the upper left
    image.line(cx - 13, cy - 6, cx - 9, cy - 12, 1.6, light)
    return raster.bmp24_bytes(image)
