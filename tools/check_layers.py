#!/usr/bin/env python3
"""Checks that the source folders form layers: a folder includes only folders below it.

    python3 tools/check_layers.py        # prints each offending include, exit status 1 if any

The layers, from the bottom up, are LAYERS below; folders on one line are side by side and
include none of each other. Tests, benchmarks and fuzz targets stand above everything.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Bottom first. Each entry is a list of folders on the same level.
LAYERS = [
    # The engine's modules: the frame clock (timers and the action manager), saved keys and input
    # need only the base; the scene graph owns and drives everything below it; the concrete
    # actions and particles act on nodes; replays drive a director and an application; the
    # platform's backends run the application, with or without a replay.
    ["engine/base"],
    ["engine/scheduler", "engine/store", "engine/events"],
    ["engine/render"],
    ["engine/assets"],
    ["engine/audio"],
    ["engine/scene"],
    ["engine/actions", "engine/particles"],
    ["engine/application"],
    ["engine/replay"],
    ["engine/platform"],
    ["places"],
    ["demo", "art"],
    ["game"],
    ["bridge"],
    ["ui"],
    ["screens"],
    ["levels/frame"],
    ["levels/kit"],
    ["levels/aiburobhat", "levels/care", "levels/ceremony", "levels/dressup"],
    ["registry"],
    ["shell"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path: str):
    """The layer folder a file (or an included path) belongs to, or None outside the layers."""
    best = None
    for level, folders in enumerate(LAYERS):
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > len(best[0]):
                    best = (folder, level)
    return best


def main() -> int:
    problems = []
    for file in sorted(ROOT.rglob("*")):
        if file.suffix not in (".h", ".cpp") or any(p.startswith("build") for p in file.relative_to(ROOT).parts):
            continue
        rel = file.relative_to(ROOT).as_posix()
        own = folder_of(rel)
        if own is None:
            continue
        for included in INCLUDE.findall(file.read_text(errors="replace")):
            other = folder_of(included)
            if other is None or other[0] == own[0]:
                continue
            if other[1] >= own[1]:
                where = "beside" if other[1] == own[1] else "above"
                problems.append(f"{rel}: includes {included}, which is in {other[0]}, {where} {own[0]}")
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} includes break the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
