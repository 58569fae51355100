"""Writes generated files under the repository, or checks that the committed ones match."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def write_or_check(files, argv, script):
    """Writes `files` (path -> bytes); with --check in argv only reports the stale ones.
    Returns the exit status: 1 when a checked file is out of date."""
    check = "--check" in argv
    stale = []
    for path, data in sorted(files.items()):
        full = os.path.join(ROOT, path)
        if check:
            try:
                with open(full, "rb") as f:
                    if f.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)
    for path in stale:
        print(f"out of date: {path} (run tools/demo/{script})", file=sys.stderr)
    return 1 if stale else 0
