#!/usr/bin/env python3
"""Writes every character the game can draw: printable ASCII and every other character inside
a string literal of the game's code (its texts in both languages live in shell/texts.cpp; a
few marks and words are written in place)."""
import pathlib
import re
import sys

source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
chars = {chr(c) for c in range(0x20, 0x7F)}
literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
for folder in ("shell", "data", "enemies", "render", "frontend", "play", "dev", "app"):
    for path in sorted((source / folder).glob("*.[ch]*")):
        for text in literal.findall(path.read_text(encoding="utf-8")):
            chars.update(c for c in text if ord(c) > 0x7F)
out.write_text("".join(sorted(chars)), encoding="utf-8")
