#!/usr/bin/env python3
"""Finds the painter of a placeholder picture from its file name.

    python3 tools/which_painter.py HM_Mehandi7.png "Makeup bg.jpg"
    HM_Mehandi7.png  500x640  henna: paintHenna, art/mehandi.cpp  (assets/manifests/mehandi.txt:28)
    python3 tools/which_painter.py --check     # every kind in the manifests has its painter

The manifests' rows name pictures with brace groups ({1..10}, {01..12}, {on,off}) as the engine
reads them; the painters are the rows of art/placeholder_art.cpp. Exit status 1 when a name is
in no manifest, or (--check) when a kind has no painter.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
GENERIC = {"card", "background", "button", "lock", "disc", "particle"}
ROW = re.compile(r'PAINTER\("(\w+)", (\w+), "([\w.]+)"\)')
GROUP = re.compile(r"\{([^{}]*)\}")


def expand(name):
    """Every name a manifest name stands for, in the engine's order."""
    m = GROUP.search(name)
    if not m:
        return [name]
    inside = m.group(1)
    if ".." in inside:
        a, b = inside.split("..", 1)
        lo, hi = int(a), int(b)
        width = max(len(a), len(b)) if (len(a) > 1 and a[0] == "0") or (len(b) > 1 and b[0] == "0") else 0
        step = 1 if lo <= hi else -1
        options = [str(v).zfill(width) for v in range(lo, hi + step, step)]
    else:
        options = inside.split(",")
    return [n for o in options for n in expand(name[:m.start()] + o + name[m.end():])]


def manifest_files(folder=None, depth=0):
    """The manifests in the order the engine reads them: manifest*.txt of a folder (every *.txt of a
    folder named manifests) by name, then its sub-folders by name."""
    folder = folder or ROOT / "assets"
    if depth > 8:
        return []
    entries = sorted(folder.iterdir())
    listed = depth > 0 and folder.name == "manifests"
    files = [f for f in entries if f.is_file() and f.suffix == ".txt" and (listed or f.name.startswith("manifest"))]
    for sub in (d for d in entries if d.is_dir()):
        files += manifest_files(sub, depth + 1)
    return files


def tokens(line):
    """The blank-separated tokens of a row, a quoted token whole, up to a token starting with #."""
    out, i = [], 0
    while True:
        while i < len(line) and line[i] in " \t\r":
            i += 1
        if i >= len(line) or line[i] == "#":
            return out
        if line[i] == '"':
            close = line.find('"', i + 1)
            if close < 0:
                return out
            out.append(line[i + 1:close])
            i = close + 1
        else:
            start = i
            while i < len(line) and line[i] not in " \t\r":
                i += 1
            out.append(line[start:i])


def rows():
    """(name, size, kind, where) of every picture of the manifests; a later row wins."""
    for path in manifest_files():
        for number, line in enumerate(path.read_text().splitlines(), 1):
            row = tokens(line)
            if len(row) < 2:
                continue
            kind = row[2] if len(row) > 2 else "card"
            where = f"{path.relative_to(ROOT)}:{number}"
            for each in expand(row[0]):
                yield each, row[1], kind, where


def painters():
    text = (ROOT / "art" / "placeholder_art.cpp").read_text()
    return {kind: (painter, file) for kind, painter, file in ROW.findall(text)}


def describe(kind, table):
    if kind in GENERIC:
        return f"{kind}: painted by the engine, engine/assets/placeholder.cpp"
    if kind in table:
        painter, file = table[kind]
        return f"{kind}: {painter}, art/{file}"
    return f"{kind}: no painter (drawn as a card, with a warning)"


def main(args):
    table = painters()
    if args == ["--check"]:
        missing = sorted({(kind, where) for _, _, kind, where in rows() if kind not in GENERIC and kind not in table})
        for kind, where in missing:
            print(f"{where}: kind '{kind}' has no painter in art/placeholder_art.cpp")
        return 1 if missing else 0
    if not args or any(a.startswith("--") for a in args):
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    found = {}
    for name, size, kind, where in rows():
        found[name] = (size, kind, where)
    status = 0
    for name in args:
        if name not in found:
            print(f"{name}: in no manifest (assets/manifest.txt, assets/manifests/); a picture without a row "
                  "is loaded from its file or shown as the missing-picture checker")
            status = 1
            continue
        size, kind, where = found[name]
        print(f"{name}  {size}  {describe(kind, table)}  ({where})")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
