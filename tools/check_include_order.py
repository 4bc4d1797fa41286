#!/usr/bin/env python3
"""Fails when an include in engine/ or game/ runs up the layer order.

Both trees are stacks of folders, lowest first. A file may include its own folder and any
folder of a lower level; it may not include a folder of its own level (siblings stay apart) or
of a higher one. The engine never includes the game; the game may include any engine module.
The libraries a folder's CMakeLists.txt links (engine_<module>, game_<folder>) keep the same
rule, so no symbol can be taken from above through a forward declaration either.

    python3 tools/check_include_order.py [--root DIR]

Every breach is printed as "file:line: <folder> includes <folder> ..." and the exit status is 1;
a clean tree prints one summary line and exits 0. The levels below are the ones
docs/architecture.md describes; a new folder must be given its level here before it may include
or be included.
"""
import argparse
import pathlib
import re
import sys

ENGINE_LEVELS = {
    "scene": 0,
    "assets": 1,
    "anim": 2, "audio": 2, "camera": 2, "fx": 2, "physics": 2, "platform": 2, "render": 2, "ui": 2,
    "view": 3,
}

GAME_LEVELS = {
    "core": 0,
    "config": 1,
    "save": 2,
    "audio_fx": 3, "host": 3, "net": 3,
    "ui": 4,
    "race": 5,
    "hazards": 6, "contest": 6,
    "screens": 7,
}

TREES = {"engine": ENGINE_LEVELS, "game": GAME_LEVELS}

# Known breaches that another change is already removing, as (including file, included header
# or linked library), relative to the root. Each one must say why it may stay for now.
# Known exceptions, as (file, include or linked library); none today.
ALLOWED: set = set()

SOURCE_SUFFIXES = {".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp", ".cxx"}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
MODULE_CALL = re.compile(r"mc_module\s*\(([^)]*)\)", re.S)
LIBRARY = re.compile(r"\b(engine|game)_(\w+)")


def breach(tree, folder, target, verb="includes"):
    """The reason an include of `target` (a path) from `tree`/`folder` is not allowed, or None."""
    parts = target.split("/")
    if ".." in parts:
        return f"{tree}/{folder} names a header relatively; write its path from the source root"
    if len(parts) < 3 or parts[0] not in TREES:
        return None
    to_tree, to_folder = parts[0], parts[1]
    if tree == "engine" and to_tree == "game":
        return f"engine/{folder} {verb} game/{to_folder}: the engine never {verb} the game"
    if tree != to_tree:
        return None
    if to_folder == folder:
        return None
    levels = TREES[tree]
    if to_folder not in levels:
        return f"{tree}/{folder} {verb} {tree}/{to_folder}, a folder with no level in the order"
    here, there = levels[folder], levels[to_folder]
    if there == here:
        return (f"{tree}/{folder} {verb} {tree}/{to_folder}: both are on level {here}, "
                f"and folders of one level never {verb[:-1]} each other")
    if there > here:
        return (f"{tree}/{folder} {verb} {tree}/{to_folder}: level {there} is above level {here}; "
                "call up through a hook the higher folder fills")
    return None


def check(root):
    """Every breach under root as (path, line number, message), in path order."""
    found = []
    for tree, levels in TREES.items():
        base = root / tree
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(root)
            if len(rel.parts) < 3:
                continue  # files beside the folders belong to no level
            folder = rel.parts[1]
            if folder not in levels:
                found.append((rel.as_posix(), 0, f"{tree}/{folder} has no level in the order"))
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    if (rel.as_posix(), target) in ALLOWED:
                        continue
                    why = breach(tree, folder, target)
                    if why:
                        found.append((rel.as_posix(), number, f"{why} (#include \"{target}\")"))
        for path in sorted(base.glob("*/CMakeLists.txt")):
            found.extend(check_links(root, tree, path))
    found.sort(key=lambda f: (f[0], f[1]))
    return found


def check_links(root, tree, path):
    """The libraries a folder's mc_module call links that break the order, like includes."""
    rel = path.relative_to(root).as_posix()
    folder = path.parent.name
    if folder not in TREES[tree]:
        return []  # reported once for its sources
    text = path.read_text(encoding="utf-8", errors="replace")
    found = []
    for call in MODULE_CALL.finditer(text):
        libraries = list(LIBRARY.finditer(call.group(1)))
        for lib in libraries[1:]:  # the first names the module itself
            name = lib.group(0)
            if (rel, name) in ALLOWED:
                continue
            why = breach(tree, folder, f"{lib.group(1)}/{lib.group(2)}/CMakeLists.txt", "links")
            if why:
                number = text.count("\n", 0, call.start(1) + lib.start()) + 1
                found.append((rel, number, f"{why} ({name})"))
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent,
                        help="source tree holding engine/ and game/ (default: this checkout)")
    args = parser.parse_args(argv)
    root = args.root.resolve()
    if not (root / "engine").is_dir() and not (root / "game").is_dir():
        print(f"{root}: neither engine/ nor game/ is there", file=sys.stderr)
        return 2
    found = check(root)
    for path, number, message in found:
        print(f"{path}:{number}: {message}" if number else f"{path}: {message}")
    if found:
        print(f"{len(found)} include(s) or link(s) break the layer order", file=sys.stderr)
        return 1
    print("includes and links follow the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
