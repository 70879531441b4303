#!/usr/bin/env python3
"""Prints the characters the first paint of the web version needs from the
Song face: printable ASCII and every other character written in the given
source files (the forms' descriptions, their hints, the edit menu), one
line, for pyftsubset's --text-file."""
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        chars.update(c for c in f.read() if ord(c) >= 0x80)
sys.stdout.write("".join(sorted(chars)) + "\n")
