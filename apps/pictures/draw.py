#!/usr/bin/env python3
"""Draws the built-in pictures of Setup.exe, Unpak.exe and Pakstudio.exe as 16-colour bitmaps.

Run from this folder: python3 draw.py. The .bmp files beside it are its output and are committed, so
the build needs no Python. Colour 0 of the small pictures is the light grey (192, 192, 192) that the
programs load as the dialog's face colour, so those pictures sit on any dialog without a frame.
"""
import math
import struct

FACE = (192, 192, 192)


def rle4_row(indices):
    """One row in RLE4's encoded mode: runs of one colour, at most 255 pixels each, then end of line."""
    out = bytearray()
    x = 0
    while x < len(indices):
        run = 1
        while x + run < len(indices) and run < 255 and indices[x + run] == indices[x]:
            run += 1
        out += bytes([run, indices[x] << 4 | indices[x]])
        x += run
    return out + b"\0\0"


def write_bmp(name, width, height, palette, pixel, rle=False):
    """pixel(x, y) gives a palette index; y runs from the top. rle stores the rows run-length encoded
    (BI_RLE4), which keeps the large pictures of flat colours small."""
    assert len(palette) <= 16
    palette = palette + [(0, 0, 0)] * (16 - len(palette))
    stride = ((width + 1) // 2 + 3) & ~3
    rows = bytearray()
    for y in reversed(range(height)):
        indices = [pixel(x, y) for x in range(width)]
        if rle:
            rows += rle4_row(indices)
            continue
        row = bytearray(stride)
        for x, index in enumerate(indices):
            row[x // 2] |= index << (0 if x % 2 else 4)
        rows += row
    if rle:
        rows += b"\0\1"  # end of the picture
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 2 if rle else 0, len(rows), 2835, 2835, 16, 0)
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


def box_lid(x, y, box, depth):
    """The closed lid of box_faces' box: its front's top edge carried `depth` pixels right and half as
    many up. None outside, True on its back and left edges, False inside."""
    bx, by, bw, bh = box
    rise = by - y
    if not 0 < rise <= depth // 2 or not bx + 2 * rise <= x < bx + bw + 2 * rise:
        return None
    return rise == depth // 2 or x <= bx + 2 * rise + 1


def closed_box(x, y, box, tape, depth, colours):
    """box_faces with the lid on: the tape runs over the lid too."""
    face = box_faces(x, y, box, tape, depth, colours)
    if face is not None:
        return face
    edge = box_lid(x, y, box, depth)
    if edge is None:
        return None
    tan, dark_tan, brown, light_tan = colours
    if edge:
        return brown
    middle = box[0] + box[2] // 2 + 2 * (box[1] - y)
    return dark_tan if abs(x - middle) <= tape else light_tan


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
    # The package box before the one file it goes into.
    "buildone": [
        "....kkkkkkkk....",
        "....kwwwwwwkk...",
        "....kwwwwwwkwk..",
        "....kwwwwwwkkkk.",
        "....kwwwwwwwwwk.",
        "..TTTTTTTTTTTwk.",
        ".TppppppppppTTk.",
        "TTTTTTTTTTTTpTk.",
        "TttttpptttttTTk.",
        "TttttpptttttTTk.",
        "TttttpptttttTTk.",
        "TttttpptttttTTk.",
        "TttttpptttttT.k.",
        "TTTTTTTTTTTTTkk.",
        "................",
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


def letter_picture(name, rows, background, colours=SMALL_COLOURS, rle=False):
    """A picture from rows of letters of `colours`; '.' is the background."""
    width, height = len(rows[0]), len(rows)
    assert all(len(row) == width for row in rows), name
    letters = sorted({c for row in rows for c in row} - {"."})
    palette = [background] + [colours[c] for c in letters]
    index = {c: i + 1 for i, c in enumerate(letters)}
    write_bmp(name, width, height, palette, lambda x, y: index.get(rows[y][x], 0), rle)


def drawn_rows(width, height, letter):
    """Rows of letters from letter(x, y)."""
    return ["".join(letter(x, y) for x in range(width)) for y in range(height)]


def small_picture(name, rows, background):
    assert len(rows) == 16 and all(len(row) == 16 for row in rows), name
    letter_picture(name, rows, background)


def pakstudio_small_pictures():
    # The toolbar's pictures, and the start page's link icons on its white.
    for key in ("new", "open", "save", "build", "buildone", "browse", "run", "about", "help", "exit"):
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


def script_file_icon(x, y):
    # a script: a sheet of text with the package it builds at its foot
    box = closed_box(x, y, (13, 20, 11, 9), 1, 6, BOX_LETTERS)
    if box is not None:
        return box
    return sheet(x, y, 3, 1, 22, 28, (6, 9, 12, 15, 18), fold=6) or "."


def pakstudio_logo_and_icon():
    # The program's icon, and the logo at the foot of a document window: the package of the toolbar.
    box = ["." * 16] * 3 + SMALL["build"][6:15] + ["." * 16] * 4
    write_ico("pakstudio.ico", scaled(box, 2), SMALL_COLOURS)
    letter_picture("logo_studio.bmp", ["." * 8 + row + "." * 8 for row in scaled(box, 2)], FACE)
    # The second icon of the program: the one the script files show.
    write_ico("script.ico", drawn_rows(32, 32, script_file_icon), DIALOG_COLOURS)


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


# Pakstudio's dialogs. Letters beyond SMALL_COLOURS: the browser's light blue and the splash's bands.
DIALOG_COLOURS = dict(SMALL_COLOURS, **{
    "d": (0, 64, 160), "l": (224, 240, 255), "1": (244, 248, 254), "2": (232, 240, 252), "3": (218, 230, 248),
    "4": (28, 60, 120), "5": (40, 84, 150), "6": (56, 108, 176), "7": (76, 132, 198), "8": (104, 158, 216),
    "u": (112, 76, 36), "e": (176, 128, 70),
})
BOX_LETTERS = ("t", "e", "u", "p")  # tan, dark tan, brown, light tan


def package_small(x, y):
    return closed_box(x, y, (1, 6, 9, 9), 0, 6, BOX_LETTERS) or "."


def warning_small(x, y):
    # a yellow triangle with an exclamation mark
    half = y / 2
    if not 1 <= y <= 14 or abs(x - 7.5) > half:
        return "."
    if y == 14 or abs(x - 7.5) > half - 1:
        return "k"
    return "k" if x in (7, 8) and (5 <= y <= 9 or 11 <= y <= 12) else "y"


def globe_small(x, y):
    # the web address's globe: sea, two lands and a meridian
    dx, dy = x - 7.5, y - 7.5
    r = math.hypot(dx, dy)
    if r > 7.2:
        return "."
    if r > 6.2:
        return "B"
    if abs((dx / 3.2) ** 2 + (dy / 6.6) ** 2 - 1) < 0.18 or y == 7:
        return "c"
    land = math.hypot(dx + 2.5, dy + 2) < 2.6 or math.hypot(dx - 2, dy - 2.5) < 2.4
    return "g" if land else "b"


def window_small(x, y):
    # a window with a blue title bar and two lines: the look of the tool
    if not (1 <= x <= 14 and 2 <= y <= 13):
        return "."
    if x in (1, 14) or y in (2, 13):
        return "k"
    if y <= 4:
        return "w" if x == 12 and y == 3 else "b"
    if y in (7, 10) and 3 <= x <= (11 if y == 7 else 8):
        return "s"
    return "w"


def sheet(x, y, left, top, right, bottom, lines, fold=4):
    """A sheet of paper with a folded top right corner and text lines; None outside."""
    if not (left <= x <= right and top <= y <= bottom):
        return None
    corner = x - (right - fold) - (y - top)
    if corner > 0:
        return None
    if x in (left, right) or y in (top, bottom) or corner == 0:
        return "k"
    if y - top in lines and left + 2 <= x <= right - 2 - (3 if (y - top) % 2 else 0):
        return "s"
    return "w"


def copy_small(x, y):
    # two sheets: a script made from an existing one
    front = sheet(x, y, 6, 4, 14, 15, (4, 6, 8, 10))
    if front is not None:
        return front
    back = sheet(x, y, 1, 0, 9, 11, (4, 6, 8))
    return back or "."


def options_icon(x, y):
    # a dialog with two ticked boxes and a gear on its corner
    dx, dy = x - 23.5, y - 23.5
    r = math.hypot(dx, dy)
    if r <= 8.5:
        tooth = math.cos(math.atan2(dy, dx) * 6) > 0.2
        if r <= 2.5:
            return "."
        if r <= 6 or tooth:
            return "B" if r > 5 and not tooth or r > 7.5 or r <= 3.5 else "c"
        return "." if not (2 <= x <= 25 and 3 <= y <= 24) else "w"
    if not (2 <= x <= 25 and 3 <= y <= 24):
        return "."
    if x in (2, 25) or y in (3, 24):
        return "k"
    if y <= 7:
        return "b"
    for top in (10, 16):
        if 5 <= x <= 9 and top <= y <= top + 4:
            if x in (5, 9) or y in (top, top + 4):
                return "k"
            tick = (x, y - top) in ((6, 2), (7, 3), (8, 1), (8, 2))
            return "g" if tick else "w"
        if 12 <= x <= 21 and y == top + 2:
            return "s"
    return "w"


def tech_icon(x, y):
    # a monitor showing lines of a report
    if 3 <= x <= 28 and 3 <= y <= 22:
        if x in (3, 28) or y in (3, 22):
            return "k"
        if not (5 <= x <= 26 and 5 <= y <= 20):
            return "s"
        lengths = {7: 18, 10: 14, 13: 20, 16: 10}
        return "w" if y in lengths and 7 <= x < 7 + lengths[y] else "B"
    if 13 <= x <= 18 and 23 <= y <= 25:
        return "s"
    if 8 <= x <= 23 and 26 <= y <= 28:
        return "k" if y == 28 or x in (8, 23) else "s"
    return "."


def browser_icon(x, y):
    # a package under a magnifying glass
    dx, dy = x - 21.5, y - 9.5
    r = math.hypot(dx, dy)
    if r <= 7.5:
        return "k" if r > 6 else ("w" if -4 < dx < -1 and -4 < dy < -1 else "c")
    if 26 <= x <= 30 and abs(x - y - 11) <= 1:
        return "k"
    return closed_box(x, y, (1, 15, 17, 14), 1, 10, BOX_LETTERS) or "."


def splash_back(x, y):
    # White fading into pale blue in flat bands, a deep blue strip with a gold line at top and bottom,
    # and at the top right a script sheet going into a package.
    width, height = 588, 299
    if y <= 5 or y >= height - 12:
        return "d"
    if y == 6 or y == height - 13:
        return "y"
    box = closed_box(x, y, (444, 62, 84, 42), 3, 30, BOX_LETTERS)
    if box is not None:
        return box
    paper = sheet(x, y, 466, 14, 514, 70, tuple(range(8, 60, 6)))
    if paper is not None and y < 62 - (x - 444) // 2 + 8:
        return paper
    for sx, sy in ((536, 24), (428, 40), (560, 66)):
        d = abs(x - sx) + abs(y - sy)
        if d <= 1 or (x == sx and abs(y - sy) <= 4) or (y == sy and abs(x - sx) <= 4):
            return "y"
    bands = ((60, "."), (120, "1"), (190, "2"))
    return next((letter for bottom, letter in bands if y < bottom), "3")


def studio_wizard(x, y):
    # The script wizard's column: a night sky in flat bands, a wand touching a script sheet and the
    # package the script becomes.
    width, height = 165, 301
    box = closed_box(x, y, (22, 250, 84, 40), 3, 32, BOX_LETTERS)
    if box is not None:
        return box
    # the wand over the sheet, from its handle at the lower right up to the star
    hx, hy, sx, sy = 136, 206, 72, 112
    length = math.hypot(sx - hx, sy - hy)
    ux, uy = (sx - hx) / length, (sy - hy) / length
    t = (x - hx) * ux + (y - hy) * uy
    if 0 <= t <= length - 6 and abs((x - hx) * uy - (y - hy) * ux) <= 2.2:
        return "w" if t > length - 18 else "k"
    paper = sheet(x, y, 40, 128, 112, 226, tuple(range(16, 92, 8)), fold=12)
    if paper is not None:
        return paper
    d = abs(x - sx) + abs(y - sy)
    if d <= 4 or (abs(x - sx) <= 1 and abs(y - sy) <= 12) or (abs(y - sy) <= 1 and abs(x - sx) <= 12):
        return "w" if d <= 2 else "y"
    for px, py in ((120, 40), (50, 60), (140, 96), (24, 20), (98, 14), (150, 170), (14, 180)):
        if abs(x - px) + abs(y - py) <= 1:
            return "w"
    bands = "45678"
    return bands[min(len(bands) - 1, y * len(bands) // 250)]


def pakstudio_dialog_pictures():
    letter_picture("package.bmp", drawn_rows(16, 16, package_small), FACE, DIALOG_COLOURS)
    letter_picture("warn_small.bmp", drawn_rows(16, 16, warning_small), FACE, DIALOG_COLOURS)
    letter_picture("look.bmp", drawn_rows(16, 16, window_small), FACE, DIALOG_COLOURS)
    letter_picture("copy.bmp", drawn_rows(16, 16, copy_small), FACE, DIALOG_COLOURS)
    small_picture("new_wizard.bmp", SMALL["wizard"], FACE)
    letter_picture("options.bmp", drawn_rows(32, 32, options_icon), FACE, DIALOG_COLOURS)
    letter_picture("tech.bmp", drawn_rows(32, 32, tech_icon), FACE, DIALOG_COLOURS)
    letter_picture("browser.bmp", drawn_rows(32, 32, browser_icon), DIALOG_COLOURS["l"], DIALOG_COLOURS)
    # the globe sits on the splash's lowest band
    letter_picture("globe.bmp", drawn_rows(16, 16, globe_small), DIALOG_COLOURS["3"], DIALOG_COLOURS)
    letter_picture("splash.bmp", drawn_rows(588, 299, splash_back), (255, 255, 255), DIALOG_COLOURS, rle=True)
    letter_picture("studio_wizard.bmp", drawn_rows(165, 301, studio_wizard), FACE, DIALOG_COLOURS, rle=True)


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
pakstudio_dialog_pictures()
