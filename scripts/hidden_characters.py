#!/usr/bin/env python3
"""Writes codec/hidden_characters.cpp: the ranges of characters that outside
text never shows as themselves, from Python's Unicode database. Run it again
when a newer Unicode should be followed.

    scripts/hidden_characters.py > codec/hidden_characters.cpp
"""
import sys
import unicodedata

# Controls, format characters (the bidi marks, overrides and isolates among
# them, and the tag characters), surrogates, private use, every space but
# U+0020, line and paragraph separators, and the marks that combine with
# the character before them.
HIDDEN = {"Cc", "Cf", "Cs", "Co", "Zs", "Zl", "Zp", "Mn", "Me", "Mc"}


def ranges():
    start = None
    for code in range(0x110000):
        noncharacter = 0xFDD0 <= code <= 0xFDEF or (code & 0xFFFE) == 0xFFFE
        hidden = code != 0x20 and (noncharacter or unicodedata.category(chr(code)) in HIDDEN)
        if hidden and start is None:
            start = code
        elif not hidden and start is not None:
            yield start, code - 1
            start = None
    if start is not None:
        yield start, 0x10FFFF


def main():
    found = list(ranges())
    out = sys.stdout
    out.write("// Made by scripts/hidden_characters.py from Unicode %s; do not edit.\n"
              % unicodedata.unidata_version)
    out.write('#include "codec/hidden_characters.h"\n\nnamespace velokin {\n\n')
    out.write("const HiddenRange HiddenCharacters[] = {\n")
    for at in range(0, len(found), 4):
        row = " ".join("{0x%04X, 0x%04X}," % pair for pair in found[at:at + 4])
        out.write("    " + row + "\n")
    out.write("};\n\nconst size_t HiddenRangeCount = sizeof HiddenCharacters / sizeof HiddenCharacters[0];\n")
    out.write("\n}  // namespace velokin\n")


if __name__ == "__main__":
    main()
