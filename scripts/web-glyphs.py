#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII, the characters of the content's JSON and those in
the string literals of the game's and the front-end's C++ sources (the fonts of the phone build keep only these)."""
import json
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
chars = {chr(c) for c in range(0x20, 0x7F)}
chars |= set("，。！？：；、（）《》“”‘’…—·×－＋％￥　")


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


for path in sorted((root / "content").rglob("*.json")):
    for text in strings(json.loads(path.read_text(encoding="utf-8"))):
        chars |= set(text)

literal = re.compile(r'"(?:[^"\\\n]|\\.)*"')
skip = {"tests", "fuzz", "bench", "content", "scripts", "docs", "cmake"}
for path in sorted(root.rglob("*")):
    rel = path.relative_to(root).parts
    if path.suffix not in (".cpp", ".h") or rel[0] in skip or rel[0].startswith("build"):
        continue
    for match in literal.finditer(path.read_text(encoding="utf-8", errors="replace")):
        chars |= set(match.group(0))

chars = {c for c in chars if c.isprintable() or c in "\u200d\ufe0f"}
sys.stdout.write("".join(sorted(chars)))
