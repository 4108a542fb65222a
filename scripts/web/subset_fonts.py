#!/usr/bin/python3
"""Cuts the game's two fonts down to the characters it can show, for the web build's download.

The desktop reads DejaVu Sans Bold and Noto Sans CJK Bold from Debian's font packages (0.7 MB and
20 MB); a phone should not download those whole. The Latin face keeps ASCII, Latin-1 and general
punctuation; the Japanese face keeps its kana, CJK punctuation and full-width forms, plus every other
character that appears in the game's sources, so new text is covered on the next build.

usage: subset_fonts.py OUTPUT_FOLDER SOURCE_FOLDER...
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


def source_characters(folders):
    chars = set()
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in (".cpp", ".hpp") and path.is_file():
                chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F)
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
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    used = source_characters(sys.argv[2:])
    basic = ranges((0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2044), (0x20AC, 0x20AC))
    cut(TTFont(LATIN), basic | used, out / LATIN_OUT)
    japanese = next(f for f in TTCollection(CJK).fonts if "JP" in f["name"].getDebugName(1)
                    and "Mono" not in f["name"].getDebugName(1))
    cut(japanese, basic | used | ranges((0x3000, 0x30FF), (0xFF01, 0xFF5E)), out / CJK_OUT)


if __name__ == "__main__":
    main()
