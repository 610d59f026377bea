"""Reads the numbers of a place table in places/*.h, so that the replay writers aim at the places
the scenes use without copying them.

    import places
    spa = places.read("spa.h")
    spa["kGroom"]["points"]      # [(313, 758), (368, 734), ...]
    spa["kToolPlaces"]           # [(168, 420), ...]

A table is `inline constexpr TYPE NAME{ .field = VALUE, ... };` (its fields by name) or
`inline constexpr TYPE NAME[...] = {VALUE, ...};` (a list). A VALUE is a number, a string, a
brace list of numbers (read as a tuple of two for a point) or a brace list of such lists; a
field that holds a picture ({"file", {x, y}}) reads as (file, (x, y)).
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = re.compile(r"inline\s+constexpr\s+[\w:<>, ]+?\s+(k\w+)\s*(\[[^\]]*\])?\s*=?\s*\{", re.S)
TOKEN = re.compile(r'\s*(?:(//[^\n]*)|("[^"]*")|(\.\w+\s*=)|([-+]?\d+(?:\.\d+)?f?)|(nullptr)|([{},]))')


def _parse(text, i):
    """The value starting at text[i] and the index after it."""
    items, fields = [], {}
    name = None
    while True:
        m = TOKEN.match(text, i)
        if not m:
            raise ValueError(f"places: cannot read {text[i:i + 40]!r}")
        i = m.end()
        comment, string, field, number, null, brace = m.groups()
        if comment:
            continue
        if field:
            name = field[1:-1].strip()
            continue
        if brace == "}":
            break
        if brace == ",":
            continue
        if brace == "{":
            value, i = _parse(text, i)
        elif string:
            value = string[1:-1]
        elif null:
            value = None
        else:
            value = float(number.rstrip("f"))
            value = int(value) if value.is_integer() else value
        if name is not None:
            fields[name] = value
            name = None
        else:
            items.append(value)
    if fields:
        return fields, i
    # std::array's double braces ({{...}}) read as the list inside them.
    if len(items) == 1 and isinstance(items[0], list) and items[0] and isinstance(items[0][0], (tuple, list)):
        return items[0], i
    if len(items) == 2 and all(isinstance(v, (int, float)) for v in items):
        return tuple(items), i
    if len(items) == 2 and isinstance(items[0], str) and isinstance(items[1], tuple):
        return (items[0], items[1]), i
    return items, i


def read(header):
    """Every table of places/<header> (or of the header at a path), by its name."""
    path = header if isinstance(header, pathlib.Path) else ROOT / "places" / header
    text = path.read_text()
    tables = {}
    for m in TABLE.finditer(text):
        value, _ = _parse(text, m.end())
        tables[m.group(1)] = value
    return tables


if __name__ == "__main__":
    import pprint
    import sys
    pprint.pprint(read(sys.argv[1]))
