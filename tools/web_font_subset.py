#!/usr/bin/env python3
"""Writes the web build's font: the game font cut down to the characters the game can show.

The full CJK font is 5 MB, a third of what a phone would download. The game's texts are in its
content (assets/) and its code (engine/, game/, app/), so the subset holds every character
found there, with printable ASCII, Latin-1 and the CJK punctuation beside them. A player's
typed name in characters outside the set draws as the font's missing-glyph box.

Usage: web_font_subset.py FONT OUT   (needs pyftsubset, Debian's fonttools)
"""
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = [("assets", {".json"}), ("engine", {".cpp", ".h"}), ("game", {".cpp", ".h"}), ("app", {".cpp", ".h", ".js", ".html"})]


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    chars |= {chr(c) for c in range(0x3000, 0x3040)} | {chr(c) for c in range(0xFF00, 0xFFF0)}
    chars |= set("…—–·•‘’“”←→↑↓★☆✓✕×÷")
    for folder, suffixes in SOURCES:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in suffixes and path.is_file():
                chars |= set(path.read_text(encoding="utf-8", errors="ignore"))
    return sorted(c for c in chars if ord(c) >= 0x20)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    font, out = sys.argv[1], sys.argv[2]
    unicodes = ",".join("U+%04X" % ord(c) for c in characters())
    subprocess.run(["pyftsubset", font, "--font-number=0", "--unicodes=" + unicodes, "--output-file=" + out,
                    "--layout-features=*", "--notdef-outline"], check=True)


if __name__ == "__main__":
    main()
