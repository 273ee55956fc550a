#!/usr/bin/env python3
"""Remakes Quillery's own pictures and sounds from the generators in
scripts/assetgen/ (pure python; the sample book's JPEG also needs
ImageMagick's `convert`).

    scripts/make-assets.py [buttons] [logo] [book] [engine]      (default: all four)

buttons  assets/buttons/button-*.png   Leafview's tool bar buttons, two looks each
logo     assets/rhcorner.gif           the animated corner logo
book     assets/sample-book/images/*, assets/sample-book/sounds/chime.wav
engine   assets/engine/*.png                  the HTML engine's pending, error and hand-cursor pictures
"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from assetgen import book_pictures, buttons, chime, engine_images, logo, raster  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, 'assets')
BOOK = os.path.join(ASSETS, 'sample-book')


def make_buttons():
    return buttons.make(os.path.join(ASSETS, 'buttons'))


def make_logo():
    path = os.path.join(ASSETS, 'rhcorner.gif')
    raster.write(path, logo.gif_bytes())
    return [path]


def make_engine():
    return engine_images.make(os.path.join(ASSETS, 'engine'))


def make_book():
    images = os.path.join(BOOK, 'images')
    sounds = os.path.join(BOOK, 'sounds')
    os.makedirs(images, exist_ok=True)
    os.makedirs(sounds, exist_ok=True)
    written = []

    def put(name, data):
        raster.write(name, data)
        written.append(name)

    put(os.path.join(images, 'quill.gif'), book_pictures.quill_still())
    put(os.path.join(images, 'pages.gif'), book_pictures.page_turn())
    put(os.path.join(images, 'seal.bmp'), book_pictures.wax_seal())
    put(os.path.join(sounds, 'chime.wav'), chime.wav_bytes())
    jpeg = os.path.join(images, 'desk.jpg')
    with tempfile.TemporaryDirectory() as work:
        ppm = os.path.join(work, 'desk.ppm')
        raster.write(ppm, raster.ppm_bytes(book_pictures.desk_scene()))
        # baseline (not progressive), no metadata, so the bytes do not change between runs
        subprocess.run(['convert', ppm, '-strip', '-interlace', 'none', '-sampling-factor', '2x2',
                        '-quality', '82', jpeg], check=True)
    written.append(jpeg)
    return written


def main(argv):
    makers = {'buttons': make_buttons, 'logo': make_logo, 'book': make_book, 'engine': make_engine}
    chosen = argv or list(makers)
    unknown = [name for name in chosen if name not in makers]
    if unknown:
        sys.exit('unknown part: %s (choose from %s)' % (', '.join(unknown), ', '.join(makers)))
    for name in chosen:
        for path in makers[name]():
            print('%7d  %s' % (os.path.getsize(path), os.path.relpath(path, ROOT)))


if __name__ == '__main__':
    main(sys.argv[1:])
