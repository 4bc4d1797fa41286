#!/usr/bin/env python3
"""Writes the game's text tables from tools/texts.py: assets/config/Texts_zh.json (Chinese, as
shipped) and assets/config/Texts_en.json (English), each a JSON object of key to text. Run it
after changing a text, then tools/gen_catalog.py; --check compares the committed files with
what it would write, and fails naming every key the code (Texts::Get, Texts::Format) or a
template (LocalizedText) asks for that the table lacks.
"""
import json
import pathlib
import re
import sys

from generated_files import write_or_check
from texts import TEXTS

REPO = pathlib.Path(__file__).resolve().parent.parent
CONFIG = REPO / "assets" / "config"
CALL = re.compile(r"Texts::(?:Get|Format)\(([^;]*?)\)[;,)\s]")
KEY = re.compile(r'"([a-z_]+\.[a-z_0-9.]+)"')


def table(column):
    return (json.dumps({k: v[column] for k, v in TEXTS.items()}, ensure_ascii=False, indent=1) + "\n").encode()


def outputs():
    return {CONFIG / "Texts_zh.json": table(0), CONFIG / "Texts_en.json": table(1)}


def keys_asked():
    """(where, key) of every key the code and the templates name."""
    found = []
    for folder in ("game", "app"):
        for path in sorted((REPO / folder).rglob("*.cpp")):
            for call in CALL.finditer(path.read_text(encoding="utf-8")):
                found += [(path.relative_to(REPO).as_posix(), k) for k in KEY.findall(call.group(1))]

    def walk(where, node):
        if isinstance(node, dict):
            if node.get("type") == "LocalizedText":
                found.append((where, node.get("fields", {}).get("key", "")))
            for v in node.values():
                walk(where, v)
        elif isinstance(node, list):
            for v in node:
                walk(where, v)
    for path in sorted((REPO / "assets").rglob("*.json")):
        walk(path.relative_to(REPO).as_posix(), json.loads(path.read_text(encoding="utf-8")))
    return found


def main():
    missing = [f"{where}: {key}" for where, key in keys_asked() if key not in TEXTS]
    if missing:
        sys.exit("keys the text table lacks (add them to tools/texts.py):\n  " + "\n  ".join(missing))
    write_or_check(outputs(), "gen_texts.py")


if __name__ == "__main__":
    main()
