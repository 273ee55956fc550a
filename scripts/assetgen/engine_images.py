"""The HTML engine's built-in pictures, 16 x 16 pixel art (one text row per
pixel row, one letter per pixel, '.' for transparent):

image-pending.png  shown while a picture is still on its way: an hourglass in
                   a frame, opaque
image-error.png    shown for a picture that could not be had: a page with a
                   red cross, transparent round the page
cursor-hand.png    the link cursor: a pointing hand, transparent round it;
                   its hot spot is the tip of the finger, HAND_HOTSPOT (x, y)
"""
import os

from . import raster

SIZE = 16
HAND_HOTSPOT = (5, 0)  # also in engine/builtin_images.h

PENDING = """
kkkkkkkkkkkkkkkk
kwwwwwwwwwwwwwwk
kwwwwwwwwwwwwwwk
kwwwbbbbbbbbwwwk
kwwwwbssssbwwwwk
kwwwwbssssbwwwwk
kwwwwwbssbwwwwwk
kwwwwwwbbwwwwwwk
kwwwwwwbbwwwwwwk
kwwwwwbwsbwwwwwk
kwwwwbwwswbwwwwk
kwwwwbwsssbwwwwk
kwwwbbbbbbbbwwwk
kwwwwwwwwwwwwwwk
kwwwwwwwwwwwwwwk
kkkkkkkkkkkkkkkk
"""

ERROR = """
................
..kkkkkkkkk.....
..kwwwwwwwkk....
..kwwwwwwwkwk...
..kwwwwwwwkkkk..
..kwrrwwwwrrwk..
..kwrrrwwrrrwk..
..kwwrrrrrrwwk..
..kwwwrrrrwwwk..
..kwwwrrrrwwwk..
..kwwrrrrrrwwk..
..kwrrrwwrrrwk..
..kwrrwwwwrrwk..
..kwwwwwwwwwwk..
..kkkkkkkkkkkk..
................
"""

HAND = """
....kk..........
...kwwk.........
...kwwk.........
...kwwk.........
...kwwkkk.......
...kwwkwwkkk....
...kwwkwwkwwkk..
kk.kwwkwwkwwkwk.
kwkkwwwwwwwwkwk.
kwwkwwwwwwwwwwk.
.kwwwwwwwwwwwwk.
..kwwwwwwwwwwwk.
..kwwwwwwwwwwk..
...kwwwwwwwwwk..
....kwwwwwwwk...
....kkkkkkkkk...
"""

PALETTES = {
    'pending': {'k': '#7a7f88', 'w': '#eef0f3', 'b': '#6b4a2b', 's': '#e8c25a'},
    'error': {'k': '#4a4f58', 'w': '#ffffff', 'r': '#d23a2f'},
    'hand': {'k': '#000000', 'w': '#ffffff'},
}


def render(art, palette):
    rows = art.strip('\n').split('\n')
    assert len(rows) == SIZE, (len(rows), art)
    colours = {k: raster.hex_colour(v) for k, v in palette.items()}
    image = raster.Image(SIZE, SIZE)
    for y, row in enumerate(rows):
        assert len(row) == SIZE, (y, row)
        for x, letter in enumerate(row):
            if letter != '.':
                image.set(x, y, colours[letter])
    return image


def make(folder):
    os.makedirs(folder, exist_ok=True)
    pictures = {'image-pending.png': (PENDING, 'pending'), 'image-error.png': (ERROR, 'error'),
                'cursor-hand.png': (HAND, 'hand')}
    written = []
    for name, (art, palette) in pictures.items():
        path = os.path.join(folder, name)
        raster.write(path, raster.png_bytes(render(art, PALETTES[palette])))
        written.append(path)
    hx, hy = HAND_HOTSPOT
    assert HAND[1:].split('\n')[hy][hx] == 'k', 'the hot spot must lie on the finger tip'
    return written
