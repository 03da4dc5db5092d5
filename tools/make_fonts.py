#!/usr/bin/python3
"""Makes the two faces the program ships in res/fonts/ from Debian's DejaVu fonts (fonts-dejavu-core and
fonts-dejavu-extra, with python3-fonttools).

The glyphs are left as they are; only the family names change, to "Velmar Sans" and "Velmar Sans Condensed",
so that the toolkit always finds the shipped face and never a different version installed on the machine under
the same name. The licence allows this for renamed copies (no "Bitstream", "Vera", "DejaVu" in the names).
"""
import pathlib
import sys

from fontTools.ttLib import TTFont

SOURCE = pathlib.Path("/usr/share/fonts/truetype/dejavu")
FACES = [
    ("DejaVuSans.ttf", "VelmarSans.ttf", "Velmar Sans"),
    ("DejaVuSansCondensed.ttf", "VelmarSansCondensed.ttf", "Velmar Sans Condensed"),
]
# The name table's entries that name the family or the face.
FAMILY, SUBFAMILY, UNIQUE, FULL, POSTSCRIPT, TYPO_FAMILY, TYPO_SUBFAMILY = 1, 2, 3, 4, 6, 16, 17


def rename(source: pathlib.Path, target: pathlib.Path, family: str) -> None:
    font = TTFont(source, recalcTimestamp=False)
    names = font["name"]
    names.names = [n for n in names.names if n.nameID not in (TYPO_FAMILY, TYPO_SUBFAMILY)]
    postscript = family.replace(" ", "")
    for record in names.names:
        if record.nameID == FAMILY:
            record.string = family
        elif record.nameID == SUBFAMILY:
            record.string = "Book"
        elif record.nameID in (UNIQUE, FULL):
            record.string = family
        elif record.nameID == POSTSCRIPT:
            record.string = postscript
    font.save(target)


def main() -> int:
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "res/fonts"
    out.mkdir(parents=True, exist_ok=True)
    for source, target, family in FACES:
        rename(SOURCE / source, out / target, family)
        print(f"{out / target}: {family}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
