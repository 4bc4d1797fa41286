#!/usr/bin/env python3
"""Writes assets/catalog.json: every asset key with its file, kind and SHA-256.

The key of a file is its name without extension; the kind follows its folder. Run it after
adding or changing content; CI checks that the committed catalog is current (--check).
"""
import hashlib
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "assets"
KINDS = {
    "config": "json",
    "scenes": "scene",
    "templates": "template",
    "ui": "json",
    "anim": "animator",
    "sounds": "sound",
    "textures": "texture",
    "fonts": "font",
    "models": "model",
}
SKIP = {"catalog.json"}


def build():
    assets = {}
    for folder, kind in KINDS.items():
        base = ROOT / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if not path.is_file() or path.name in SKIP or path.name.startswith("."):
                continue
            if path.suffix == ".txt":  # a licence beside the content it covers, not an asset
                continue
            key = path.stem
            if key in assets:
                sys.exit(f"duplicate asset key {key}: {assets[key]['file']} and {path.relative_to(ROOT)}")
            assets[key] = {
                "file": path.relative_to(ROOT).as_posix(),
                "kind": kind,
                "sha256": hashlib.sha256(path.read_bytes()).hexdigest(),
            }
    return {"version": 1, "assets": dict(sorted(assets.items()))}


def main():
    text = json.dumps(build(), indent=1, ensure_ascii=False) + "\n"
    target = ROOT / "catalog.json"
    if "--check" in sys.argv:
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            sys.exit("assets/catalog.json is out of date: run tools/gen_catalog.py")
        return
    target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
