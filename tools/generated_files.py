"""Writes a generator's output files, or with --check only compares them with what is committed.

Every asset generator under tools/ ends the same way: ctest runs it with --check, which must fail
(naming the stale files) when a committed output differs from what the script would write now.
"""
import pathlib
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent


def write_or_check(files, script, argv=None):
    """files: {path: text or bytes}. Writes each (making its folder), or with --check in argv
    exits with an error naming the files that are out of date."""
    argv = sys.argv if argv is None else argv
    check = "--check" in argv
    stale = []
    for path, data in files.items():
        path = pathlib.Path(path)
        raw = data.encode("utf-8") if isinstance(data, str) else data
        if check:
            if not path.exists() or path.read_bytes() != raw:
                stale.append(path.resolve().relative_to(REPO).as_posix())
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(raw)
    if stale:
        sys.exit("out of date (%s): run tools/%s" % (", ".join(stale[:5]), script))
