#!/usr/bin/python3
"""Cuts the game's two fonts down to the characters it draws, for the web build's download.

The desktop reads DejaVu Sans Bold and Noto Sans CJK Bold from Debian's font packages (0.7 MB and
20 MB); a phone should not download those whole. Both faces keep the characters listed in
CHARACTERS_FILE (UTF-8; made by the drawn_characters tool, which draws every picture and scene text
of the game and notes each character asked of the fonts), plus ASCII, Latin-1 and general
punctuation in the Latin face for text built at run time (numbers, names).

usage: subset_fonts.py OUTPUT_FOLDER CHARACTERS_FILE
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
# The names the game looks for (game/assets/art_style.cpp) in the folder the page mounts as /fonts.
LATIN_OUT = "DejaVuSans-Bold.ttf"
CJK_OUT = "NotoSansCJKjp-Bold.otf"


def drawn_characters(path):
    text = pathlib.Path(path).read_text(encoding="utf-8")
    chars = {c for c in text if c.isprintable()}
    if not chars:
        sys.exit(f"subset_fonts: {path} lists no characters")
    return chars


def ranges(*spans):
    return {chr(c) for lo, hi in spans for c in range(lo, hi + 1)}


def cut(font, chars, out):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]  # the game picks the face by its family name
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    font.save(out)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: subset_fonts.py OUTPUT_FOLDER CHARACTERS_FILE")
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    drawn = drawn_characters(sys.argv[2])
    basic = ranges((0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2044), (0x20AC, 0x20AC))
    cut(TTFont(LATIN), basic | drawn, out / LATIN_OUT)
    japanese = next(f for f in TTCollection(CJK).fonts if "JP" in f["name"].getDebugName(1)
                    and "Mono" not in f["name"].getDebugName(1))
    # The Japanese face is the fallback for what the Latin one lacks, and the first face of the
    # Japanese lettering, so it keeps everything drawn.
    cut(japanese, ranges((0x20, 0x7E)) | drawn, out / CJK_OUT)


if __name__ == "__main__":
    main()
