#!/usr/bin/python3
"""Draws the bitmaps and the cursor of src/resources/pictures. Needs Pillow (python3-pil).

The results are committed, so this runs only to change a picture:

    tools/draw_pictures.py [--sheet overview.png]

The controls leave out every pixel that has the colour of a bitmap's top-left one. Outer edges are
therefore never smoothed: a blended pixel would show as a fringe on another background.
"""

import argparse
import math
import struct
from pathlib import Path

from PIL import Image, ImageDraw

FOLDER = Path(__file__).resolve().parent.parent / "src" / "resources" / "pictures"
TOOLBAR_SIZE = (28, 25)

TRANSPARENT = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
INK = (120, 140, 170)

# A paint is (outline, colour at the top, colour at the bottom).
GREEN = ((22, 96, 30), (140, 220, 110), (38, 150, 48))
RED = ((135, 20, 20), (250, 120, 105), (205, 35, 35))
PAPER = ((92, 104, 124), WHITE, (236, 241, 248))
STEEL = ((52, 60, 76), (214, 221, 232), (132, 144, 164))
SLATE = ((40, 46, 58), (104, 114, 134), (62, 70, 86))
WOOD = ((92, 54, 20), (232, 178, 104), (176, 116, 52))
GLASS = ((70, 130, 190), (240, 250, 255), (150, 205, 245))
BLUE_FACE = ((110, 145, 200), (226, 238, 254), (178, 205, 245))
GREY_FACE = ((176, 176, 176), (244, 244, 244), (222, 222, 222))


def flat(colour):
    return (colour, colour, colour)


def mix(first, second, share):
    return tuple(round(a + (b - a) * share) for a, b in zip(first, second))


# A shape is a set of pixels (x, y), so shapes combine with | & and -. All limits are inclusive.


def box(left, top, right, bottom):
    return {(x, y) for x in range(left, right + 1) for y in range(top, bottom + 1)}


def rounded_box(left, top, right, bottom):
    return box(left, top, right, bottom) - {(x, y) for x in (left, right) for y in (top, bottom)}


def disc(x, y, radius):
    reach = math.ceil(radius)
    square = box(x - reach, y - reach, x + reach, y + reach)
    return {point for point in square if math.dist(point, (x, y)) <= radius}


def polygon(*corners):
    mask = Image.new("1", (64, 64))
    ImageDraw.Draw(mask).polygon(corners, fill=1, outline=1)
    return {point for point in box(0, 0, 63, 63) if mask.getpixel(point)}


def grown(shape):
    return {(x + dx, y + dy) for x, y in shape for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1))}


def edge(shape):
    return {point for point in shape if not grown({point}) <= shape}


def right_arrow(tail, tip, middle, head, shaft):
    """An arrow whose head and shaft reach `head` and `shaft` pixels above and below row `middle`."""
    point = {(x, y) for x, y in box(tip - head, 0, tip, 63) if abs(y - middle) <= tip - x}
    return point | box(tail, middle - shaft, tip - head, middle + shaft)


def draw(size, *layers):
    """Paints the layers, each (shape, paint), back to front."""
    picture = Image.new("RGB", size, TRANSPARENT)
    for shape, (outline, upper, lower) in layers:
        top = min(y for _, y in shape)
        height = max(y for _, y in shape) - top
        rim = edge(shape)
        for x, y in shape:
            picture.putpixel((x, y), outline if (x, y) in rim else mix(upper, lower, (y - top) / height))
    return picture


def mirrored(picture):
    return picture.transpose(Image.Transpose.FLIP_LEFT_RIGHT)


def text_lines(left, right, rows):
    return ({(x, y) for x in range(left, right + 1) for y in rows}, flat(INK))


def next_page():
    return draw(TOOLBAR_SIZE, (right_arrow(5, 22, 12, 9, 3), GREEN))


def last_page():
    return draw(TOOLBAR_SIZE, (right_arrow(3, 19, 12, 9, 3), GREEN), (box(21, 3, 24, 21), GREEN))


def zoom():
    page = polygon((3, 1), (14, 1), (19, 6), (19, 22), (3, 22))
    return draw(
        TOOLBAR_SIZE,
        (page, PAPER),
        (polygon((14, 1), (19, 6), (14, 6)), (PAPER[0], (214, 222, 236), (214, 222, 236))),
        text_lines(6, 11, (5, 8, 11, 14, 17)),
        (polygon((19, 19), (21, 17), (26, 22), (24, 24)), WOOD),
        (disc(16, 14, 6.5), flat((36, 62, 108))),
        (disc(16, 14, 5.3), GLASS),
        (box(14, 14, 18, 14) | box(16, 12, 16, 16), flat((36, 62, 108))),
    )


def small_printer():
    return draw(
        TOOLBAR_SIZE,
        (box(8, 2, 19, 9), PAPER),
        (rounded_box(3, 8, 24, 18), STEEL),
        (box(6, 14, 21, 16), SLATE),
        (box(8, 15, 19, 22), PAPER),
        text_lines(10, 17, (18, 20)),
        (box(20, 10, 21, 11), flat((30, 170, 60))),
    )


def large_printer():
    return draw(
        (32, 32),
        (box(6, 7, 25, 12), SLATE),
        (box(8, 2, 23, 12), PAPER),
        (rounded_box(1, 11, 30, 24), STEEL),
        (box(5, 19, 26, 21), SLATE),
        (box(8, 20, 23, 30), PAPER),
        text_lines(11, 20, (23, 25, 27)),
        (box(25, 14, 27, 15), flat((30, 170, 60))),
    )


def way_out():
    return draw(
        TOOLBAR_SIZE,
        (box(11, 2, 24, 21), WOOD),
        (box(13, 4, 22, 21), (WOOD[0], (255, 250, 222), (250, 226, 150))),
        (polygon((19, 6), (24, 2), (24, 21), (19, 23)), WOOD),
        (box(21, 13, 21, 14), flat(WOOD[0])),
        (right_arrow(2, 16, 12, 6, 2), RED),
    )


def confirm():
    return draw((16, 16), (polygon((1, 8), (3, 6), (6, 9), (12, 3), (14, 5), (6, 13)), GREEN))


def cancel():
    falling = polygon((2, 4), (4, 2), (13, 11), (11, 13))
    return draw((16, 16), (falling | {(15 - x, y) for x, y in falling}, RED))


def drop_down(face, arrow_colour):
    arrow = polygon((4, 7), (12, 7), (8, 11))
    return draw((17, 19), (rounded_box(0, 0, 16, 18), face), (arrow, flat(arrow_colour)))


def calendar():
    days = {(x, y) for x in (2, 3, 5, 6, 8, 9, 11) for y in (8, 10, 12, 14)} - box(8, 14, 11, 14)
    return draw(
        (14, 17),
        (box(0, 2, 13, 16), PAPER),
        (box(0, 2, 13, 6), RED),
        (box(3, 0, 4, 3) | box(9, 0, 10, 3), SLATE),
        (days, flat(INK)),
        (box(5, 10, 6, 10), flat(RED[2])),
    )


# The strokes of V, U, K and O, each a run of points.
LOGO_STROKES = (
    ((17, 70), (23, 86), (29, 70)),
    ((36, 70), (36, 82), (37.5, 85), (41.5, 86.5), (45.5, 85), (47, 82), (47, 70)),
    ((54, 70), (54, 86)),
    ((64, 70), (55, 78), (65, 86)),
    tuple((76.5 + 6.5 * math.cos(step / 4), 78 + 8.3 * math.sin(step / 4)) for step in range(27)),
)


def logo():
    """A folded V over the library's name. It is shown opaque, so it is smoothed."""
    scale = 8
    side = 100 * scale
    picture = Image.new("RGB", (side, side))
    pen = ImageDraw.Draw(picture)
    for y in range(side):
        pen.line((0, y, side, y), fill=mix((38, 92, 168), (14, 36, 84), y / side))
    for corners, colour in (
        (((62, 13), (77, 13), (57, 60), (43, 60)), (255, 190, 60)),
        (((23, 13), (38, 13), (57, 60), (43, 60)), WHITE),
    ):
        pen.polygon([(x * scale, y * scale) for x, y in corners], fill=colour)
    radius = 1.5 * scale
    for stroke in LOGO_STROKES:
        points = [(x * scale, y * scale) for x, y in stroke]
        pen.line(points, fill=WHITE, width=round(2 * radius))
        for x, y in points:
            pen.ellipse((x - radius, y - radius, x + radius, y + radius), fill=WHITE)
    return picture.reduce(scale).quantize(256, dither=Image.Dither.NONE)


LENS_CENTRE = (10, 10)


def magnifier():
    """The lens is left open; a white rim keeps the cursor visible over dark print."""
    x, y = LENS_CENTRE
    ring = disc(x, y, 8.5) - disc(x, y, 6.5)
    handle = polygon((15, 17), (17, 15), (27, 25), (25, 27))
    plus = box(x - 3, y, x + 3, y) | box(x, y - 3, x, y + 3)
    rim = grown(ring | handle | plus)
    return draw((32, 32), (rim, flat(WHITE)), (handle, SLATE), (ring | plus, flat(BLACK)))


def cursor_file(picture, hot_spot):
    """A .cur file of one 32 x 32 image: directory, header, 24-bit colours and mask, rows bottom-up."""
    width, height = picture.size
    colours, mask = b"", b""
    for y in reversed(range(height)):
        row = [picture.getpixel((x, y)) for x in range(width)]
        colours += b"".join(bytes(reversed(BLACK if pixel == TRANSPARENT else pixel)) for pixel in row)
        mask += struct.pack(">I", sum(1 << (31 - x) for x, pixel in enumerate(row) if pixel == TRANSPARENT))
    image = struct.pack("<IiiHH24x", 40, width, 2 * height, 1, 24) + colours + mask
    return struct.pack("<HHHBBxxHHII", 0, 2, 1, width, height, *hot_spot, len(image), 22) + image


def bitmaps():
    return {
        "top": mirrored(last_page()),
        "previous": mirrored(next_page()),
        "next": next_page(),
        "bottom": last_page(),
        "zoom": zoom(),
        "printer": small_printer(),
        "exit": way_out(),
        "print": large_printer(),
        "ok": confirm(),
        "cancel": cancel(),
        "dbcombo": drop_down(BLUE_FACE, BLACK),
        "dbcombo2": drop_down(GREY_FACE, (140, 140, 140)),
        "calendar": calendar(),
        "vuko": logo(),
    }


def overview(pictures):
    """Every picture on a light and on a dark ground, enlarged for a close look."""
    per_row, cell = 8, 36
    sheet = Image.new("RGB", (per_row * cell + 104, 4 * cell), (222, 230, 244))
    sheet.paste((70, 70, 70), (0, 2 * cell, per_row * cell, 4 * cell))
    for index, picture in enumerate(p for p in pictures if p.mode == "RGB"):
        mask = Image.new("1", picture.size)
        mask.putdata([pixel != TRANSPARENT for pixel in picture.getdata()])
        for ground in (0, 2):
            sheet.paste(picture, (index % per_row * cell + 2, (ground + index // per_row) * cell + 2), mask)
    sheet.paste(logo(), (per_row * cell + 2, 2))
    return sheet.resize((sheet.width * 5, sheet.height * 5), Image.Resampling.NEAREST)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", type=Path, help="also write an enlarged overview to this image file")
    sheet = parser.parse_args().sheet
    pictures = bitmaps()
    for name, picture in pictures.items():
        picture.save(FOLDER / f"{name}.bmp")
    (FOLDER / "zoom.cur").write_bytes(cursor_file(magnifier(), LENS_CENTRE))
    if sheet:
        overview([*pictures.values(), magnifier()]).save(sheet)


if __name__ == "__main__":
    main()
