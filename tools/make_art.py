#!/usr/bin/env python3
"""Generate the binary picture resources (icons and the credit bitmap).

Standard library only.  The output is fully deterministic: running the
script again produces byte-identical files.

    python3 tools/make_art.py            # write the files
    python3 tools/make_art.py --check    # only verify the existing files

Pictures are written as lists of strings, one character per pixel.  The
character selects a colour of the standard 16-colour VGA palette; '.' is
transparent (AND-mask bit set) in icons.

    K black        r dark red     g dark green   y olive
    b dark blue    m dark magenta c dark cyan    L light grey
    D dark grey    R red          G green        Y yellow
    B blue         M magenta      C cyan         W white
    .  transparent (icons only)

Files written (paths relative to the repository root):
    copytool/res/zeltra.ico      main window icon          (32x32 + 16x16)
    copytool/res/zeltra_alt.ico  alternative icon          (32x32)
    copytool/res/script.ico      job-script document icon  (32x32 + 16x16)
    copytool/res/credit.bmp      151x16 credit line bitmap
    registrar/res/zeltrarg.ico   registrar icon            (32x32 + 16x16)
"""

import os
import struct
import sys

# ---------------------------------------------------------------------------
# Palette
# ---------------------------------------------------------------------------

# Standard 16-colour VGA palette in the usual Windows order (R, G, B).
PALETTE = [
    (0, 0, 0),        # 0  K black
    (128, 0, 0),      # 1  r dark red
    (0, 128, 0),      # 2  g dark green
    (128, 128, 0),    # 3  y olive
    (0, 0, 128),      # 4  b dark blue
    (128, 0, 128),    # 5  m dark magenta
    (0, 128, 128),    # 6  c dark cyan
    (192, 192, 192),  # 7  L light grey
    (128, 128, 128),  # 8  D dark grey
    (255, 0, 0),      # 9  R red
    (0, 255, 0),      # 10 G green
    (255, 255, 0),    # 11 Y yellow
    (0, 0, 255),      # 12 B blue
    (255, 0, 255),    # 13 M magenta
    (0, 255, 255),    # 14 C cyan
    (255, 255, 255),  # 15 W white
]

COLOUR_KEYS = "KrgybmcLDRGYBMCW"
INDEX = {ch: i for i, ch in enumerate(COLOUR_KEYS)}
TRANSPARENT = "."

# ---------------------------------------------------------------------------
# Picture helpers
# ---------------------------------------------------------------------------


def blank(w, h, fill=TRANSPARENT):
    return [fill * w for _ in range(h)]


def paste(dst, src, x0, y0):
    """Return dst with src drawn on top at (x0, y0); '.' in src is see-through."""
    rows = [list(r) for r in dst]
    for dy, line in enumerate(src):
        y = y0 + dy
        if not 0 <= y < len(rows):
            continue
        for dx, ch in enumerate(line):
            x = x0 + dx
            if ch != TRANSPARENT and 0 <= x < len(rows[y]):
                rows[y][x] = ch
    return ["".join(r) for r in rows]


def recolour(pic, mapping):
    table = str.maketrans(mapping)
    return [line.translate(table) for line in pic]


def check_picture(name, pic, w, h, allow_transparent=True):
    if len(pic) != h:
        raise ValueError("%s: %d rows, expected %d" % (name, len(pic), h))
    for y, line in enumerate(pic):
        if len(line) != w:
            raise ValueError("%s row %d: %d columns, expected %d"
                             % (name, y, len(line), w))
        for ch in line:
            if ch not in INDEX and not (allow_transparent and ch == TRANSPARENT):
                raise ValueError("%s row %d: bad pixel %r" % (name, y, ch))


# ---------------------------------------------------------------------------
# Pictures
# ---------------------------------------------------------------------------

# 3.5" disk, 32x32, with a green arrow coming down onto its top-right corner.
MAIN_32 = [
    "......................KKKKK.....",
    "......................KGGgK.....",
    "......................KGGgK.....",
    "......................KGGgK.....",
    "......................KGGgK.....",
    "......................KGGgK.....",
    "KKKKKKKKKKKKKKKKKKKKKKKGGgKKKK..",
    "KBBBBBBKWWWWWWWWWLKBKGGGGGGgK...",
    "KBbbbbbKWLLLLLbbbLKbbKGGGGgK....",
    "KBbbbbbKWLLLLLbbbLKbbbKGGgK.....",
    "KBbbbbbKWLLLLLbbbLKbbbbKgK......",
    "KBbbbbbKWLLLLLbbbLKbbbbbKK......",
    "KBbbbbbKWLLLLLbbbLKbbbbbbK......",
    "KBbbbbbKWLLLLLLLLLKbbbbbbK......",
    "KBbbbbbKDDDDDDDDDDKbbbbbbK......",
    "KBbbbbbKKKKKKKKKKKKbbbbbbK......",
    "KBbbbbbbbbbbbbbbbbbbbbbbbK......",
    "KBbbbbbbbbbbbbbbbbbbbbbbbK......",
    "KBbbbbbbbbbbbbbbbbbbbbbbbK......",
    "KBbKKKKKKKKKKKKKKKKKKKKbbK......",
    "KBbKWWWWWWWWWWWWWWWWWWKbbK......",
    "KBbKWWWWWWWWWWWWWWWWWWKbbK......",
    "KBbKWBBBBBBBBBBBBBBBBWKbbK......",
    "KBbKWWWWWWWWWWWWWWWWWWKbbK......",
    "KBbKWWWWWWWWWWWWWWWWWWKbbK......",
    "KBbKWBBBBBBBBBBBBBBBBWKbbK......",
    "KBbKWWWWWWWWWWWWWWWWWWKbbK......",
    "KBbKWWWWWWWWWWWWWWWWWWKbbK......",
    "KBbKWBBBBBBBBBBBBBBBBWKbbK......",
    "KBbKWWWWWWWWWWWWWWWWWWKbbK......",
    "KKbKWWWWWWWWWWWWWWWWWWKbbK......",
    "KKKKKKKKKKKKKKKKKKKKKKKKKK......",
]

# 13x13 disk used by the small pictures.
DISK_13 = [
    "KKKKKKKKKKKKK",
    "KBBBKWLbLKBBK",
    "KBbbKWLbLKbbK",
    "KBbbKDDDDKbbK",
    "KBbbKKKKKKbbK",
    "KBbbbbbbbbbbK",
    "KBbKKKKKKKbbK",
    "KBbKWWWWWKbbK",
    "KBbKWBBBWKbbK",
    "KBbKWWWWWKbbK",
    "KBbKWBBBWKbbK",
    "KKbKWWWWWKbbK",
    "KKKKKKKKKKKKK",
]

# Small down arrow for the 16x16 main icon.
ARROW_7 = [
    ".KKKKK.",
    ".KGGgK.",
    "KKGGgKK",
    "KGGGGgK",
    ".KGGgK.",
    "..KgK..",
    "...K...",
]

MAIN_16 = paste(paste(blank(16, 16), DISK_13, 0, 3), ARROW_7, 9, 0)

# 20x20 disk; numbered_disk() recolours it and puts a digit on the label.
DISK_20 = [
    "KKKKKKKKKKKKKKKKKKK.",
    "KBBBBKWWWWWWWLKBBBbK",
    "KBbbbKWLLLbbLLKbbbbK",
    "KBbbbKWLLLbbLLKbbbbK",
    "KBbbbKWLLLbbLLKbbbbK",
    "KBbbbKDDDDDDDDKbbbbK",
    "KBbbbKKKKKKKKKKbbbbK",
    "KBbbbbbbbbbbbbbbbbbK",
    "KBbKKKKKKKKKKKKKKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KBbKWWWWWWWWWWWWKbbK",
    "KKbKWWWWWWWWWWWWKbbK",
    "KKKKKKKKKKKKKKKKKKKK",
]

DIGIT_1 = [
    "..#..",
    ".##..",
    "..#..",
    "..#..",
    "..#..",
    "..#..",
    ".###.",
]

DIGIT_2 = [
    ".###.",
    "#...#",
    "....#",
    "...#.",
    "..#..",
    ".#...",
    "#####",
]


def numbered_disk(digit, body, highlight, digit_x):
    """DISK_20 in the given body colours with a digit on its label."""
    disk = recolour(DISK_20, {"b": body, "B": highlight})
    return paste(disk, recolour(digit, {"#": body}), digit_x, 10)


# Two disks, "1" behind and "2" in front: a file divided across disks.
ALT_32 = paste(paste(blank(32, 32), numbered_disk(DIGIT_1, "r", "R", 6), 0, 0),
               numbered_disk(DIGIT_2, "b", "B", 8), 12, 12)

# Sheet of paper with a folded corner, 22x32.
PAPER_32 = [
    "KKKKKKKKKKKKKKKKK....."] + [
    "KWWWWWWWWWWWWWWWK" + "K" + "....",
    "KWWWWWWWWWWWWWWWK" + "LK" + "...",
    "KWWWWWWWWWWWWWWWK" + "LLK" + "..",
    "KWWWWWWWWWWWWWWWK" + "LLLK" + ".",
    "KWWWWWWWWWWWWWWWK" + "LLLLK",
    "KWWWWWWWWWWWWWWWK" + "KKKKK"] + [
    "KWWWWWWWWWWWWWWWWWWWWK"] * 24 + [
    "KKKKKKKKKKKKKKKKKKKKKK",
]

# Lines of a job script: a green comment, blue keywords, black arguments.
SCRIPT_TEXT_32 = [
    "gggggggg.ggg",
    "",
    "",
    "bbbb.KKKKKK.KKKK",
    "",
    "",
    "bbbb.KKKKKKKKK",
    "",
    "",
    "..bbb.KKKK.KKKKK",
    "",
    "",
    "..bbb.KKKKKK",
    "",
    "",
    "bbbbb.KKK",
    "",
    "",
    "..bbb.KKKKK",
    "",
    "",
    "bbbb",
]

SCRIPT_32 = paste(paste(paste(blank(32, 32), PAPER_32, 3, 0),
                        SCRIPT_TEXT_32, 6, 4),
                  DISK_13, 19, 19)

# Sheet of paper with a folded corner, 12x16.
PAPER_16 = [
    "KKKKKKKKK...",
    "KWWWWWWWKK..",
    "KWWWWWWWKLK.",
    "KWWWWWWWKLLK",
    "KWWWWWWWKKKK",
] + ["KWWWWWWWWWWK"] * 10 + [
    "KKKKKKKKKKKK",
]

SCRIPT_TEXT_16 = [
    "ggggg",
    "",
    "bb.KKKK",
    "",
    "bb.K",
    "",
    ".bbK",
    "",
    "bbb",
]

# 9x9 disk for the 16x16 script icon.
DISK_9 = [
    "KKKKKKKKK",
    "KBLLLbLbK",
    "KBLLLbLbK",
    "KBDDDDDbK",
    "KBbbbbbbK",
    "KBWWWWWbK",
    "KBWBBBWbK",
    "KBWWWWWbK",
    "KKKKKKKKK",
]

SCRIPT_16 = paste(paste(paste(blank(16, 16), PAPER_16, 0, 0),
                        SCRIPT_TEXT_16, 2, 2),
                  DISK_9, 7, 7)

# Green check mark, 18x14 and 9x8.
CHECK_18 = [
    "................K.",
    "...............KGK",
    "..............KGgK",
    ".............KGGgK",
    "............KGGGgK",
    "...........KGGGgK.",
    "..........KGGGgK..",
    ".KKKK....KGGGgK...",
    "KGGGGK..KGGGgK....",
    ".KGGGGKKGGGgK.....",
    "..KGGGGGGGgK......",
    "...KGGGGGgK.......",
    "....KGGGgK........",
    ".....KKKK.........",
]

CHECK_9 = [
    ".......K.",
    "......KGK",
    ".....KGgK",
    ".KK.KGgK.",
    "KGGKGGgK.",
    ".KGGGgK..",
    "..KGgK...",
    "...KK....",
]

REG_TEXT_32 = [
    "KKKKKKKK.KKKK",
    "",
    "",
    "KKKKK.KKKKKKKK",
    "",
    "",
    "KKKKKKK.KKKKKKK",
    "",
    "",
    "KKKK.KKKKK",
    "",
    "",
    "KKKKKKK",
]

REG_32 = paste(paste(paste(blank(32, 32), PAPER_32, 3, 0),
                     recolour(REG_TEXT_32, {"K": "D"}), 6, 4),
               CHECK_18, 14, 16)

REG_TEXT_16 = [
    "KKKKK",
    "",
    "KKK.KKK",
    "",
    "KKKK",
    "",
    "KK",
]

REG_16 = paste(paste(paste(blank(16, 16), PAPER_16, 0, 0),
                     recolour(REG_TEXT_16, {"K": "D"}), 2, 2),
               CHECK_9, 7, 8)

# ---------------------------------------------------------------------------
# Credit bitmap: pixel font
# ---------------------------------------------------------------------------

FONT_HEIGHT = 7
FONT = {
    "Z": ["#####",
          "....#",
          "...#.",
          "..#..",
          ".#...",
          "#....",
          "#####"],
    "E": ["#####",
          "#....",
          "#....",
          "####.",
          "#....",
          "#....",
          "#####"],
    "L": ["#....",
          "#....",
          "#....",
          "#....",
          "#....",
          "#....",
          "#####"],
    "T": ["#####",
          "..#..",
          "..#..",
          "..#..",
          "..#..",
          "..#..",
          "..#.."],
    "R": ["####.",
          "#...#",
          "#...#",
          "####.",
          "#.#..",
          "#..#.",
          "#...#"],
    "A": [".###.",
          "#...#",
          "#...#",
          "#####",
          "#...#",
          "#...#",
          "#...#"],
    "v": [".....",
          ".....",
          "#...#",
          "#...#",
          "#...#",
          ".#.#.",
          "..#.."],
    ".": [".",
          ".",
          ".",
          ".",
          ".",
          ".",
          "#"],
    "2": [".###.",
          "#...#",
          "....#",
          "...#.",
          "..#..",
          ".#...",
          "#####"],
    "7": ["#####",
          "....#",
          "...#.",
          "..#..",
          ".#...",
          ".#...",
          ".#..."],
    " ": ["...",
          "...",
          "...",
          "...",
          "...",
          "...",
          "..."],
}

CREDIT_TEXT = "ZELTRA v.2.7"
CREDIT_W, CREDIT_H = 151, 16
CREDIT_BG = "L"    # standard dialog grey (192,192,192)
CREDIT_FG = "K"    # black text


def render_text(text, colour):
    """Render text with FONT, one blank column between glyphs."""
    rows = [""] * FONT_HEIGHT
    for n, ch in enumerate(text):
        glyph = FONT[ch]
        for y in range(FONT_HEIGHT):
            rows[y] += ("." if n else "") + glyph[y]
    return recolour(rows, {"#": colour})


def credit_picture():
    text = render_text(CREDIT_TEXT, CREDIT_FG)
    x = (CREDIT_W - len(text[0])) // 2
    y = (CREDIT_H - FONT_HEIGHT) // 2
    return paste(blank(CREDIT_W, CREDIT_H, CREDIT_BG), text, x, y)


# ---------------------------------------------------------------------------
# File formats
# ---------------------------------------------------------------------------


def palette_bytes():
    # RGBQUAD: blue, green, red, reserved
    return b"".join(struct.pack("<4B", b, g, r, 0) for (r, g, b) in PALETTE)


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def pixels_4bpp(pic):
    """Bottom-up 4bpp rows, each padded to a multiple of 4 bytes."""
    out = b""
    for line in reversed(pic):
        idx = [INDEX.get(ch, 0) for ch in line]   # transparent -> black
        if len(idx) % 2:
            idx.append(0)
        out += pad4(bytes((idx[i] << 4) | idx[i + 1]
                          for i in range(0, len(idx), 2)))
    return out


def mask_1bpp(pic):
    """Bottom-up AND mask, 1 = transparent, rows padded to 4 bytes."""
    out = b""
    for line in reversed(pic):
        bits = bytearray((len(line) + 7) // 8)
        for x, ch in enumerate(line):
            if ch == TRANSPARENT:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += pad4(bytes(bits))
    return out


def info_header(w, h, size_image, clr_used):
    # BITMAPINFOHEADER: size, width, height, planes, bitcount, compression,
    # sizeimage, xppm, yppm, clrused, clrimportant
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, size_image,
                       0, 0, clr_used, 0)


def icon_image(pic):
    h = len(pic)
    w = len(pic[0])
    xor = pixels_4bpp(pic)
    mask = mask_1bpp(pic)
    return (info_header(w, 2 * h, len(xor) + len(mask), 0)
            + palette_bytes() + xor + mask)


def ico_file(pics):
    images = [(len(p[0]), len(p), icon_image(p)) for p in pics]
    out = struct.pack("<HHH", 0, 1, len(images))   # ICONDIR
    offset = 6 + 16 * len(images)
    for w, h, data in images:                      # ICONDIRENTRY
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 16, 0, 1, 4,
                           len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in images)


def bmp_file(pic):
    w, h = len(pic[0]), len(pic)
    pixels = pixels_4bpp(pic)
    off = 14 + 40 + 4 * 16
    head = struct.pack("<2sIHHI", b"BM", off + len(pixels), 0, 0, off)
    return head + info_header(w, h, len(pixels), 16) + palette_bytes() + pixels


# ---------------------------------------------------------------------------
# Outputs and verification
# ---------------------------------------------------------------------------

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ICONS = [
    ("copytool/res/zeltra.ico", [MAIN_32, MAIN_16]),
    ("copytool/res/zeltra_alt.ico", [ALT_32]),
    ("copytool/res/script.ico", [SCRIPT_32, SCRIPT_16]),
    ("registrar/res/zeltrarg.ico", [REG_32, REG_16]),
]
CREDIT_PATH = "copytool/res/credit.bmp"


def build():
    """Return {relative path: file bytes}."""
    files = {}
    for path, pics in ICONS:
        for n, pic in enumerate(pics):
            size = len(pic[0])
            check_picture("%s[%d]" % (path, n), pic, size, size)
        files[path] = ico_file(pics)
    credit = credit_picture()
    check_picture(CREDIT_PATH, credit, CREDIT_W, CREDIT_H, False)
    files[CREDIT_PATH] = bmp_file(credit)
    return files


def verify_ico(path, data, sizes):
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind, count) == (0, 1, len(sizes)), path
    for n, size in enumerate(sizes):
        w, h, colours, res, planes, bpp, nbytes, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * n)
        assert (w, h, colours, res, planes, bpp) == (size, size, 16, 0, 1, 4), path
        expect = 40 + 64 + size * pad_len(size * 4) + size * pad_len(size)
        assert nbytes == expect, (path, nbytes, expect)
        assert offset + nbytes <= len(data), path
        hdr = struct.unpack_from("<IiiHHI", data, offset)
        assert hdr == (40, size, 2 * size, 1, 4, 0), (path, hdr)


def pad_len(bits):
    return ((bits + 31) // 32) * 4


def verify_bmp(path, data):
    magic, fsize, _, _, off = struct.unpack_from("<2sIHHI", data, 0)
    assert magic == b"BM" and fsize == len(data) and off == 118, path
    hdr = struct.unpack_from("<IiiHHI", data, 14)
    assert hdr == (40, CREDIT_W, CREDIT_H, 1, 4, 0), (path, hdr)
    assert len(data) == off + CREDIT_H * pad_len(CREDIT_W * 4), path


def verify(files):
    for path, pics in ICONS:
        verify_ico(path, files[path], [len(p[0]) for p in pics])
    verify_bmp(CREDIT_PATH, files[CREDIT_PATH])


def main(argv):
    files = build()
    verify(files)
    if "--check" in argv:
        bad = 0
        for path, data in sorted(files.items()):
            full = os.path.join(ROOT, path)
            ok = os.path.exists(full) and open(full, "rb").read() == data
            print("%-30s %s" % (path, "ok" if ok else "DIFFERS"))
            bad += not ok
        return 1 if bad else 0
    for path, data in sorted(files.items()):
        full = os.path.join(ROOT, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
        print("wrote %-30s %5d bytes" % (path, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
