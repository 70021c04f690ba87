#!/usr/bin/env python3
"""Draws the built-in pictures of Setup.exe, Unpak.exe and Pakstudio.exe as 16-colour bitmaps.

Run from this folder: python3 draw.py. The .bmp files beside it are its output and are committed, so
the build needs no Python. Colour 0 of the small pictures is the light grey (192, 192, 192) that the
programs load as the dialog's face colour, so those pictures sit on any dialog without a frame.
"""
import math
import struct

FACE = (192, 192, 192)


def write_bmp(name, width, height, palette, pixel):
    """pixel(x, y) gives a palette index; y runs from the top."""
    assert len(palette) <= 16
    palette = palette + [(0, 0, 0)] * (16 - len(palette))
    stride = ((width + 1) // 2 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            index = pixel(x, y)
            row[x // 2] |= index << (0 if x % 2 else 4)
        rows += row
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    with open(name, "wb") as out:
        out.write(header + info + colours + rows)


BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def shade(x, y, value, levels):
    """Ordered dithering of value (0..1) over `levels` steps: the step for this pixel."""
    scaled = value * (levels - 1)
    low = int(scaled)
    return min(levels - 1, low + (1 if (scaled - low) * 16 > BAYER[y % 4][x % 4] + 0.5 else 0))


def box_faces(x, y, box, tape, depth, colours):
    """The front and side faces of a package box in an isometric sketch: the front `box` (x, y, width,
    height) with a strip of tape `tape` pixels either side of its middle, and a side `depth` pixels deep.
    None outside both faces."""
    bx, by, bw, bh = box
    tan, dark_tan, brown, light_tan = colours
    if bx <= x < bx + bw and by <= y < by + bh:
        if y == by or x == bx or x == bx + bw - 1 or y == by + bh - 1:
            return brown
        return light_tan if abs(x - (bx + bw // 2)) <= tape else tan
    side = x - (bx + bw)
    if 0 <= side < depth and by - side // 2 <= y < by + bh - side // 2:
        edge = y == by - side // 2 or y == by + bh - side // 2 - 1 or side == depth - 1
        return brown if edge else dark_tan
    return None


def wizard():
    # A column of dusk blue with rays from the top right and an open package at the bottom.
    width, height = 83, 151
    blues = [(8, 24, 72), (12, 36, 96), (16, 52, 124), (24, 70, 150), (34, 90, 176), (48, 112, 198),
             (70, 136, 214), (100, 160, 226), (136, 186, 236)]
    white, tan, dark_tan, brown, light_tan, gold = 9, 10, 11, 12, 13, 14
    palette = blues + [(255, 255, 255), (214, 170, 106), (176, 128, 70), (112, 76, 36), (236, 206, 150),
                       (255, 214, 80)]

    def pixel(x, y):
        # the box: front face, side face and lid, in an isometric sketch
        bx, by, bw, bh = 14, 104, 40, 30
        face = box_faces(x, y, (bx, by, bw, bh), 2, 16, (tan, dark_tan, brown, light_tan))
        if face is not None:
            return face
        lid = y - (by - 12)
        if 0 <= lid < 12 and bx + 12 - lid <= x < bx + bw + 12 - lid + (lid // 2):
            return brown if lid == 0 or lid == 11 else light_tan
        # a star rising from the box
        sx, sy = 40, 70
        d = abs(x - sx) + abs(y - sy)
        if d <= 2 or (abs(x - sx) <= 0 and abs(y - sy) <= 8) or (abs(y - sy) <= 0 and abs(x - sx) <= 8):
            return gold if d > 1 else white
        # rays from the top right corner
        angle = math.atan2(y + 20, width + 10 - x)
        ray = (math.sin(angle * 22) + 1) / 2
        light = 1 - y / height
        value = min(1.0, max(0.0, light * 0.85 + (0.12 if ray > 0.8 else 0.0)))
        return shade(x, y, value, len(blues))

    write_bmp("wizard.bmp", width, height, palette, pixel)


def disc(x, y, cx=15.5, cy=15.5, r=14.5):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def icon(name, palette, pixel):
    write_bmp(name, 32, 32, [FACE] + palette, pixel)


def mark_pixels(x, y, glyph):
    """A glyph on a 32 x 32 grid centred on (16, 16): '!', 'i', '?', 'x'."""
    if glyph == "!":
        return (14 <= x <= 17 and 7 <= y <= 18) or (14 <= x <= 17 and 21 <= y <= 24)
    if glyph == "i":
        return (14 <= x <= 17 and 6 <= y <= 9) or (14 <= x <= 17 and 12 <= y <= 25) or (12 <= x <= 19 and 24 <= y <= 25)
    if glyph == "?":
        ring = 3.5 ** 2 <= (x - 15.5) ** 2 + (y - 11.5) ** 2 <= 6.5 ** 2
        upper = y <= 11 or x >= 16
        return (ring and upper and not (x < 12 and y > 10)) or (14 <= x <= 17 and 17 <= y <= 19) or (
            14 <= x <= 17 and 22 <= y <= 25)
    if glyph == "x":
        return (abs(x - y) <= 2 or abs(x + y - 31) <= 2) and 8 <= x <= 23 and 8 <= y <= 23
    return False


def round_icon(name, fill, rim, glyph):
    def pixel(x, y):
        if not disc(x, y):
            return 0
        if not disc(x, y, r=13.0):
            return 2
        return 3 if mark_pixels(x, y, glyph) else 1

    icon(name, [fill, rim, (255, 255, 255)], pixel)


def warning():
    def pixel(x, y):
        half = (y - 2) * 0.52
        inside = 2 <= y <= 29 and abs(x - 15.5) <= half
        if not inside:
            return 0
        if y >= 28 or abs(x - 15.5) > half - 1.6:
            return 2
        return 3 if mark_pixels(x, y + 3, "!") else 1

    icon("warn.bmp", [(255, 208, 0), (96, 64, 0), (0, 0, 0)], pixel)


def config():
    # a gear
    def pixel(x, y):
        dx, dy = x - 15.5, y - 15.5
        r = math.hypot(dx, dy)
        tooth = math.cos(math.atan2(dy, dx) * 8) > 0.3
        if r <= 4.5:
            return 0
        if r <= 10.5 or (r <= 14.5 and tooth):
            return 2 if r > 9.5 and not tooth or r > 13.5 else 1
        return 0

    icon("config.bmp", [(70, 110, 170), (24, 40, 80)], pixel)


def report():
    # a sheet with lines of text and a folded corner
    def pixel(x, y):
        if not (6 <= x <= 25 and 2 <= y <= 29):
            return 0
        if x >= 20 and y <= 7 and (x - 20) > (y - 2):
            return 0
        if x == 6 or x == 25 or y == 2 or y == 29 or (x >= 20 and y <= 7 and (x - 20) == (y - 2)):
            return 2
        if 9 <= x <= 22 and y in (10, 13, 16, 19, 22, 25):
            return 3
        return 1

    icon("report.bmp", [(255, 255, 255), (40, 40, 40), (40, 80, 180)], pixel)


def logo():
    # the package in small, for the uninstaller's logo strip
    def pixel(x, y):
        if 2 <= x <= 11 and 5 <= y <= 14:
            if x in (2, 11) or y in (5, 14):
                return 3
            return 2 if x == 6 or x == 7 else 1
        side = x - 12
        if 0 <= side <= 2 and 5 - side <= y <= 14 - side:
            return 3
        lid = y - 2
        if 0 <= lid < 3 and 5 - lid <= x <= 14 - lid:
            return 2
        return 0

    write_bmp("logo.bmp", 16, 16, [FACE, (214, 170, 106), (236, 206, 150), (112, 76, 36)], pixel)


# Pakstudio's small pictures, 16 x 16, drawn as rows of letters. '.' is the background: the face grey on
# the toolbar (where the toolbar masks it out), the colour beneath them on the start page.
SMALL_COLOURS = {
    "k": (0, 0, 0), "w": (255, 255, 255), "y": (255, 216, 72), "Y": (184, 132, 24), "b": (40, 96, 200),
    "B": (16, 40, 110), "g": (40, 168, 56), "G": (16, 96, 24), "r": (216, 40, 32), "t": (214, 170, 106),
    "T": (150, 104, 52), "s": (168, 176, 188), "c": (150, 200, 240), "p": (236, 206, 150),
}

SMALL = {
    "new": [
        "..kkkkkkkk......",
        "..kwwwwwwkk.....",
        "..kwwwwwwkwk....",
        "..kwwwwwwkwwk...",
        "..kwwwwwwkkkkk..",
        "..kwwwwwwwwwwk..",
        "..kwsssssssswk..",
        "..kwwwwwwwwwwk..",
        "..kwsssssssswk..",
        "..kwwwwwwwwwwk..",
        "..kwssssssswwk.y",
        "..kwwwwwwwwwwkyy",
        "..kwsssssswwky.y",
        "..kwwwwwwwwwk.y.",
        "..kkkkkkkkkkk...",
        "................",
    ],
    "open": [
        "................",
        "................",
        ".kkkk...........",
        "kyyyyk..........",
        "kyyyyykkkkkk....",
        "kyyyyyyyyyyyk...",
        "kyyyyyyyyyyyk...",
        "kyyykkkkkkkkkkk.",
        "kyykpppppppppppk",
        "kyykppppppppppk.",
        "kykpppppppppppk.",
        "kykppppppppppk..",
        "kkpppppppppppk..",
        "kkkkkkkkkkkkk...",
        "................",
        "................",
    ],
    "save": [
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwsssssswkbk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwsssssswkbk.",
        ".kbkwwwwwwwwkbk.",
        ".kbbkkkkkkkkbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbkkkkkkkkbbk.",
        ".kbbksssskkkbbk.",
        ".kbbksssskkkbbk.",
        ".kbbksssskkkbbk.",
        ".kbbksssskkkbbk.",
        "..kkkkkkkkkkkkk.",
        "................",
    ],
    "build": [
        "......gg........",
        "......gg........",
        "......gg........",
        "....gggggg......",
        ".....gggg.......",
        "......gg........",
        "..TTTTTTTTTTT...",
        ".TppppppppppTT..",
        "TTTTTTTTTTTTpT..",
        "TttttpptttttTT..",
        "TttttpptttttTT..",
        "TttttpptttttTT..",
        "TttttpptttttTT..",
        "TttttpptttttT...",
        "TTTTTTTTTTTTT...",
        "................",
    ],
    "browse": [
        "................",
        "..TTTTTTTTT.....",
        ".TpppppppppTT...",
        "TTTTTTTTTTTpT...",
        "TttttppttttTT...",
        "Tttttpptttkkkk..",
        "TttttpptttkccBk.",
        "TttttpptttkcccBk",
        "Ttttttpttkcccccb",
        "TTTTTTTTTkBcccBk",
        "..........kBBBk.",
        ".........kkkkk..",
        "........kkk.....",
        ".......kkk......",
        "......kkk.......",
        "................",
    ],
    "run": [
        "................",
        "..kkkkkkkkkkkk..",
        "..kbbbbbbbbbbk..",
        "..kkkkkkkkkkkk..",
        "..kwwwwwwwwwwk..",
        "..kwwgwwwwwwwk..",
        "..kwwggwwwwwwk..",
        "..kwwgggwwwwwk..",
        "..kwwggggwwwwk..",
        "..kwwgggwwwwwk..",
        "..kwwggwwwwwwk..",
        "..kwwgwwwwwwwk..",
        "..kwwwwwwwwwwk..",
        "..kkkkkkkkkkkk..",
        "................",
        "................",
    ],
    "about": [
        ".....BBBBBB.....",
        "...BBbbbbbbBB...",
        "..Bbbbbwwbbbbb..",
        ".Bbbbbbwwbbbbbb.",
        ".Bbbbbbbbbbbbbb.",
        "Bbbbbbwwwbbbbbb.",
        "Bbbbbbbwwbbbbbbb",
        "Bbbbbbbwwbbbbbbb",
        "Bbbbbbbwwbbbbbbb",
        "Bbbbbbbwwbbbbbbb",
        ".Bbbbbbwwbbbbbb.",
        ".Bbbbbwwwwbbbbb.",
        "..Bbbbbbbbbbbb..",
        "...BBbbbbbbBB...",
        ".....BBBBBB.....",
        "................",
    ],
    "help": [
        ".....BBBBBB.....",
        "...BBbbbbbbBB...",
        "..Bbbbwwwwbbbb..",
        ".Bbbbwwbbwwbbbb.",
        ".Bbbbwwbbwwbbbb.",
        "Bbbbbbbbbwwbbbb.",
        "Bbbbbbbbwwbbbbbb",
        "Bbbbbbbwwbbbbbbb",
        "Bbbbbbbwwbbbbbbb",
        "Bbbbbbbbbbbbbbbb",
        ".Bbbbbbwwbbbbbb.",
        ".Bbbbbbwwbbbbbb.",
        "..Bbbbbbbbbbbb..",
        "...BBbbbbbbBB...",
        ".....BBBBBB.....",
        "................",
    ],
    "exit": [
        "................",
        "...kkkkkkkkk....",
        "...kTTTTTTTk....",
        "...kTttttTTk....",
        "...kTttttTTk....",
        "...kTttttTTk....",
        "...kTttttTTk.r..",
        "...kTttkkTTk.rr.",
        "...kTttkkTrrrrrr",
        "...kTttttTTk.rr.",
        "...kTttttTTk.r..",
        "...kTttttTTk....",
        "...kTttttTTk....",
        "...kTTTTTTTk....",
        "...kkkkkkkkk....",
        "................",
    ],
    "wizard": [
        "..........y.....",
        "......y..yyy..y.",
        ".......y..y..y..",
        "...........y....",
        "........y.....y.",
        ".......kkk......",
        "......kwwwk..y..",
        ".....kwwwk......",
        "....kkkkk.......",
        "...kBBBk........",
        "..kBBBk.........",
        ".kBBBk..........",
        "kBBBk...........",
        "kBBk............",
        ".kk.............",
        "................",
    ],
}


def small_picture(name, rows, background):
    assert len(rows) == 16 and all(len(row) == 16 for row in rows), name
    letters = sorted({c for row in rows for c in row} - {"."})
    palette = [background] + [SMALL_COLOURS[c] for c in letters]
    index = {c: i + 1 for i, c in enumerate(letters)}
    write_bmp(name, 16, 16, palette, lambda x, y: index.get(rows[y][x], 0))


def pakstudio_small_pictures():
    # The toolbar's pictures, and the start page's link icons on its white.
    for key in ("new", "open", "save", "build", "browse", "run", "about", "help", "exit"):
        small_picture("tb_%s.bmp" % key, SMALL[key], FACE)
    for key in ("new", "wizard", "open", "browse", "about", "help"):
        small_picture("link_%s.bmp" % key, SMALL[key], (255, 255, 255))
    small_picture("title.bmp", SMALL["build"], (0, 64, 160))  # on the start page's blue title bar


def scaled(rows, factor):
    return ["".join(c * factor for c in row) for row in rows for _ in range(factor)]


def write_ico(name, rows, colours):
    """A 32 x 32, 16-colour icon from rows of letters; '.' is transparent."""
    size = len(rows)
    letters = sorted({c for row in rows for c in row} - {"."})
    palette = [(0, 0, 0)] + [colours[c] for c in letters]
    palette += [(0, 0, 0)] * (16 - len(palette))
    index = {c: i + 1 for i, c in enumerate(letters)}
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):
        row = bytearray(size // 2)
        bits = bytearray(((size + 31) // 32) * 4)
        for x in range(size):
            c = rows[y][x]
            row[x // 2] |= index.get(c, 0) << (0 if x % 2 else 4)
            if c == ".":
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += row
        mask += bits
    colours_bytes = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = info + colours_bytes + xor + mask
    header = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 22)
    with open(name, "wb") as out:
        out.write(header + image)


def pakstudio_logo_and_icon():
    # The program's icon, and the logo at the foot of a document window: the package of the toolbar.
    box = ["." * 16] * 3 + SMALL["build"][6:15] + ["." * 16] * 4
    write_ico("pakstudio.ico", scaled(box, 2), SMALL_COLOURS)
    big = scaled(box, 2)
    small_picture_rows = ["." * 8 + row + "." * 8 for row in big]
    letters = sorted({c for row in small_picture_rows for c in row} - {"."})
    index = {c: i + 1 for i, c in enumerate(letters)}
    write_bmp("logo_studio.bmp", 48, 32, [FACE] + [SMALL_COLOURS[c] for c in letters],
              lambda x, y: index.get(small_picture_rows[y][x], 0))


def start_picture():
    # The start page's large picture: an open package under a disc, on white fading into sky blue.
    width, height = 200, 147
    skies = [(255, 255, 255), (238, 244, 252), (220, 234, 250), (200, 222, 246), (180, 208, 242)]
    tan, dark_tan, brown, light_tan, silver, shade_, rim, gold = range(5, 13)
    palette = skies + [(214, 170, 106), (176, 128, 70), (112, 76, 36), (236, 206, 150), (232, 236, 244),
                       (170, 182, 204), (90, 110, 150), (255, 214, 80)]

    def pixel(x, y):
        bx, by, bw, bh = 40, 86, 96, 50
        face = box_faces(x, y, (bx, by, bw, bh), 5, 32, (tan, dark_tan, brown, light_tan))
        if face is not None:
            return face
        # the open flaps
        lid = by - y
        if 0 < lid <= 16 and bx - lid <= x < bx + 30 - lid:
            return brown if lid == 16 or x == bx - lid else light_tan
        if 0 < lid <= 16 and bx + bw - 30 + lid <= x < bx + bw + lid:
            return brown if lid == 16 or x == bx + bw + lid - 1 else light_tan
        # the disc above the box
        dx, dy = x - 104, y - 50
        r = (dx * dx + dy * dy) ** 0.5
        if r <= 30:
            if r <= 5:
                return 0
            if r <= 7 or r >= 29:
                return rim
            return silver if (dx + dy) % 13 < 9 else shade_
        # sparks
        for sx, sy in ((150, 22), (60, 36), (170, 66)):
            if abs(x - sx) + abs(y - sy) <= 1 or (x == sx and abs(y - sy) <= 5) or (y == sy and abs(x - sx) <= 5):
                return gold
        return shade(x, y, (x + y) / (width + height), len(skies))

    write_bmp("start.bmp", width, height, palette, pixel)


wizard()
warning()
round_icon("info.bmp", (40, 96, 200), (16, 40, 110), "i")
round_icon("error.bmp", (210, 32, 32), (120, 8, 8), "x")
round_icon("question.bmp", (40, 96, 200), (16, 40, 110), "?")
config()
report()
logo()
pakstudio_small_pictures()
start_picture()
pakstudio_logo_and_icon()
