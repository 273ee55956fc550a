"""rhcorner.gif, Leafview's corner logo: 48 x 36, a quill writing a looped
line of ink on a parchment card, drawn frame by frame and looping for ever.
"""
import math

from . import raster

WIDTH, HEIGHT = 48, 36

PARCHMENT = raster.hex_colour('f6ebcb')
EDGE = raster.hex_colour('a8874f')
RULE = raster.hex_colour('b9c6dc')
INK = raster.hex_colour('1d2c66')
FEATHER = raster.hex_colour('fdfcf6')
FEATHER_SHADE = raster.hex_colour('aea796')
SHAFT = raster.hex_colour('8d8270')
NIB = raster.hex_colour('363640')

PALETTE = [
    PARCHMENT, EDGE, RULE, INK, FEATHER, FEATHER_SHADE, SHAFT, NIB,
    raster.mix(PARCHMENT, INK, 0.35), raster.mix(PARCHMENT, INK, 0.7),
    raster.mix(PARCHMENT, EDGE, 0.5), raster.mix(PARCHMENT, FEATHER_SHADE, 0.5),
    raster.mix(PARCHMENT, NIB, 0.5), raster.mix(FEATHER, FEATHER_SHADE, 0.5),
    raster.mix(PARCHMENT, SHAFT, 0.5), raster.mix(PARCHMENT, RULE, 0.5),
]

BASELINE = 26.5
START_X = 8.0
LOOPS = 3


def pen_point(t):
    """The pen's place at t in 0..1 on a line of joined loops, like a hand
    writing "llll": a prolate cycloid that starts and ends on the baseline."""
    angle = t * LOOPS * 2 * math.pi
    return (START_X + 1.5 * angle + 3.0 * math.sin(angle),
            BASELINE - 4.8 * (1 - math.cos(angle)))


def card():
    image = raster.Image(WIDTH, HEIGHT, PARCHMENT)
    for x in range(3, WIDTH - 3):
        image.set(x, int(BASELINE) + 2, RULE)
    return image


def edge(image):
    """The card's border, drawn last so that the quill stays inside it."""
    for x in range(WIDTH):
        image.set(x, 0, EDGE)
        image.set(x, HEIGHT - 1, EDGE)
    for y in range(HEIGHT):
        image.set(0, y, EDGE)
        image.set(WIDTH - 1, y, EDGE)
    for x, y in ((1, 1), (WIDTH - 2, 1), (1, HEIGHT - 2), (WIDTH - 2, HEIGHT - 2)):
        image.set(x, y, raster.mix(PARCHMENT, EDGE, 0.5))


def ink(image, upto):
    steps = max(1, int(upto * 160))
    previous = pen_point(0)
    for i in range(1, steps + 1):
        point = pen_point(upto * i / steps)
        image.line(previous[0], previous[1], point[0], point[1], 1.15, INK)
        previous = point


def quill(image, nib_x, nib_y, lift=0.0):
    """A quill whose nib touches (nib_x, nib_y - lift), leaning up and right."""
    length = 21.0
    angle = math.radians(58)
    ux, uy = math.cos(angle), -math.sin(angle)   # along the quill, towards the top
    vx, vy = -uy, ux                             # across it
    nib_y -= lift

    def at(u, v):
        return (nib_x + ux * u + vx * v, nib_y + uy * u + vy * v)

    vane_upper = [at(length * 0.28, 0), at(length * 0.42, -3.6), at(length * 0.70, -4.9),
                  at(length * 0.93, -3.2), at(length, 0)]
    vane_lower = [at(length, 0), at(length * 0.9, 2.6), at(length * 0.62, 3.3),
                  at(length * 0.38, 1.6), at(length * 0.28, 0)]
    image.polygon(vane_upper, FEATHER)
    image.polygon(vane_lower, FEATHER_SHADE)
    # a few barbs parted on the upper vane
    for u in (0.55, 0.8):
        x0, y0 = at(length * u, -0.4)
        x1, y1 = at(length * (u - 0.08), -3.6)
        image.line(x0, y0, x1, y1, 0.5, FEATHER_SHADE)
    x0, y0 = at(length * 0.13, 0)
    x1, y1 = at(length * 0.99, 0)
    image.line(x0, y0, x1, y1, 0.9, SHAFT)
    image.polygon([at(0, 0), at(length * 0.16, -1.0), at(length * 0.16, 1.0)], NIB)


def frames():
    """Writing frames, the finished line with the quill lifted, and the
    delays (hundredths of a second) that go with them."""
    pictures, delays = [], []
    writing = 11
    for k in range(writing):
        t = k / (writing - 1)
        image = card()
        if t > 0:
            ink(image, t)
        x, y = pen_point(t)
        quill(image, x, y)
        edge(image)
        pictures.append(image)
        delays.append(40 if k == 0 else 12)
    image = card()
    ink(image, 1.0)
    x, y = pen_point(1.0)
    quill(image, x + 2.0, y, lift=3.0)
    edge(image)
    pictures.append(image)
    delays.append(150)
    return pictures, delays


def gif_bytes():
    pictures, delays = frames()
    return raster.gif_bytes(pictures, PALETTE, delays=delays, loop=True, background=PARCHMENT)
