#!/usr/bin/env python3
"""Checks the Android activity's Java source against the game's bridge.

  check_activity.py --activity FILE.java --bridge-table PROGRAM --library BINARY [--nm NM]

The bridge's side comes from PROGRAM (tests/game/shell/print_bridge_methods.cpp): the activity's
class path, the static methods the bridge looks up ("host NAME SIGNATURE") and the callbacks the
library exports ("native NAME SIGNATURE"). The library's exported names come from `nm -D` on
BINARY (the game's shared library, or a program that exports the game's symbols).

The activity must
  - be the class the bridge names (its package and class name),
  - have every host method as `public static`, not native, with the bridge's signature,
  - declare as `native` exactly the bridge's callbacks, static, with their signatures,
and the library must export, under the Java Native Interface's short names for that class,
exactly the activity's native methods. Each mismatch is one line; the status is 1 if any.
"""

import argparse
import re
import subprocess
import sys

PRIMITIVES = {
    "void": "V", "boolean": "Z", "byte": "B", "char": "C", "short": "S",
    "int": "I", "long": "J", "float": "F", "double": "D",
}
# Simple names a Java file may use without an import (java.lang), as far as an activity would.
JAVA_LANG = {"String", "Object", "Integer", "Boolean", "Float", "Double", "Long", "Runnable",
             "Thread", "CharSequence", "Class", "Exception", "Throwable"}
MODIFIERS = {"public", "protected", "private", "static", "final", "native", "synchronized",
             "abstract", "strictfp", "default"}


def strip_comments_and_strings(text):
    """The text with comments removed and string and character literals emptied, so that neither
    can hold something that looks like a declaration or a brace."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif text.startswith('"""', i):
            j = text.find('"""', i + 3)
            i = n if j < 0 else j + 3
            out.append('""')
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def split_top_level(params):
    """Splits a parameter list at commas outside <...>."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(params):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(params[start:i])
            start = i + 1
    parts.append(params[start:])
    return [p.strip() for p in parts if p.strip()]


def descriptor(java_type, imports):
    """The JNI descriptor of a Java type as written in the source."""
    t = re.sub(r"<.*>", "", java_type).strip()  # generics are erased
    dims = 0
    if t.endswith("..."):
        t, dims = t[:-3].strip(), 1
    while t.endswith("[]"):
        t, dims = t[:-2].strip(), dims + 1
    if t in PRIMITIVES:
        base = PRIMITIVES[t]
    elif "." in t:
        base = "L" + t.replace(".", "/") + ";"
    elif t in imports:
        base = "L" + imports[t] + ";"
    elif t in JAVA_LANG:
        base = "Ljava/lang/" + t + ";"
    else:
        base = "L?" + t + ";"  # a type the check cannot resolve never matches a signature
    return "[" * dims + base


class Method:
    def __init__(self, name, modifiers, signature):
        self.name = name
        self.modifiers = modifiers
        self.signature = signature

    def __repr__(self):
        return "%s %s%s" % (" ".join(sorted(self.modifiers)), self.name, self.signature)


DECLARATION = re.compile(
    r"(?P<mods>(?:\b(?:%s)\s+)*)(?:<[^>]*>\s*)?(?P<ret>[\w.$]+(?:\s*<[^;{}()]*>)?(?:\s*\[\s*\])*)\s+"
    r"(?P<name>[A-Za-z_$][\w$]*)\s*\((?P<params>[^()]*)\)\s*(?:throws\s+[\w.$,\s]+)?(?P<end>[{;])"
    % "|".join(MODIFIERS))


def parse_activity(text):
    """The class path ("a/b/Name") and the methods of the first top-level class, as Methods."""
    code = strip_comments_and_strings(text)
    code = re.sub(r"@[\w.]+(\s*\([^()]*\))?", " ", code)  # annotations
    package = re.search(r"^\s*package\s+([\w.]+)\s*;", code, re.M)
    imports = {}
    for m in re.finditer(r"^\s*import\s+([\w.]+)\s*;", code, re.M):
        full = m.group(1)
        imports[full.rsplit(".", 1)[-1]] = full.replace(".", "/")
    cls = re.search(r"\bclass\s+([A-Za-z_$][\w$]*)", code)
    if not cls:
        return None, []
    class_path = ((package.group(1).replace(".", "/") + "/") if package else "") + cls.group(1)
    body_start = code.index("{", cls.end())
    # Brace depth at each position: members of the class sit at depth 1.
    depth_at = []
    depth = 0
    for c in code:
        depth_at.append(depth)
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
    methods = []
    for m in DECLARATION.finditer(code, body_start + 1):
        if depth_at[m.start("name")] != 1:
            continue
        mods = set(m.group("mods").split())
        if m.group("ret") in MODIFIERS or m.group("ret") in ("new", "return", "else"):
            continue
        params = []
        for p in split_top_level(m.group("params")):
            words = [w for w in re.sub(r"\bfinal\b", " ", p).split()]
            if len(words) < 2:
                params = None
                break
            params.append(descriptor(" ".join(words[:-1]), imports))
        if params is None:
            continue
        signature = "(" + "".join(params) + ")" + descriptor(m.group("ret"), imports)
        methods.append(Method(m.group("name"), mods, signature))
    return class_path, methods


def jni_escape(text):
    """The Java Native Interface's escapes for a class path or method name in a short name."""
    out = []
    for c in text:
        if c == "/":
            out.append("_")
        elif c == "_":
            out.append("_1")
        elif c == ";":
            out.append("_2")
        elif c == "[":
            out.append("_3")
        elif c.isascii() and c.isalnum():
            out.append(c)
        else:
            out.append("_0%04x" % ord(c))
    return "".join(out)


def native_symbol(class_path, method):
    return "Java_" + jni_escape(class_path) + "_" + jni_escape(method)


def parse_bridge_table(text):
    """(class path, [(name, signature)] host methods, [(name, signature)] native callbacks)."""
    class_path, hosts, natives = None, [], []
    for line in text.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "class" and len(words) == 2:
            class_path = words[1]
        elif words[0] in ("host", "native") and len(words) == 3:
            (hosts if words[0] == "host" else natives).append((words[1], words[2]))
        else:
            raise ValueError("unexpected line in the bridge table: %r" % line)
    return class_path, hosts, natives


def check(activity_text, table_text, exported):
    """The mismatches between the activity, the bridge's table and the exported names."""
    problems = []
    class_path, hosts, natives = parse_bridge_table(table_text)
    found_class, methods = parse_activity(activity_text)
    if found_class != class_path:
        problems.append("the activity is %s; the bridge calls %s" % (found_class, class_path))
    by_name = {}
    for m in methods:
        by_name.setdefault(m.name, []).append(m)

    for name, signature in hosts:
        candidates = [m for m in by_name.get(name, []) if "native" not in m.modifiers]
        if not candidates:
            problems.append("host method %s%s: the activity has no such method" % (name, signature))
            continue
        if not any(m.signature == signature for m in candidates):
            problems.append("host method %s: the bridge looks up %s, the activity has %s" %
                            (name, signature, ", ".join(m.signature for m in candidates)))
            continue
        m = next(m for m in candidates if m.signature == signature)
        missing = {"public", "static"} - m.modifiers
        if missing:
            problems.append("host method %s%s must be %s" % (name, signature, " ".join(sorted(missing))))

    declared = [m for m in methods if "native" in m.modifiers]
    table = dict(natives)
    for m in declared:
        if m.name not in table:
            problems.append("native method %s%s is declared but not one of the game's callbacks" %
                            (m.name, m.signature))
        elif m.signature != table[m.name]:
            problems.append("native method %s: the activity declares %s, the game takes %s" %
                            (m.name, m.signature, table[m.name]))
        if "static" not in m.modifiers:
            problems.append("native method %s must be static" % m.name)
        if len(by_name[m.name]) > 1:
            problems.append("native method %s is overloaded; its short exported name would be ambiguous" % m.name)
    declared_names = {m.name for m in declared}
    for name, signature in natives:
        if name not in declared_names:
            problems.append("callback %s%s: the activity declares no such native method" % (name, signature))

    if class_path:
        prefix = native_symbol(class_path, "")
        exported_natives = {s for s in exported if s.startswith(prefix)}
        for m in declared:
            if native_symbol(class_path, m.name) not in exported_natives:
                problems.append("native method %s: the library exports no %s" %
                                (m.name, native_symbol(class_path, m.name)))
        expected = {native_symbol(class_path, m.name) for m in declared}
        for symbol in sorted(exported_natives - expected):
            problems.append("the library exports %s, which the activity does not declare" % symbol)
    return problems


def exported_symbols(nm, binary):
    out = subprocess.run([nm, "-D", "--defined-only", binary], check=True, capture_output=True, text=True)
    symbols = set()
    for line in out.stdout.splitlines():
        words = line.split()
        if len(words) >= 3 and words[1] in "TtWi":
            symbols.add(words[2].split("@")[0])
    return symbols


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--activity", required=True)
    parser.add_argument("--bridge-table", required=True, help="the program that prints the bridge's table")
    parser.add_argument("--library", required=True, help="the binary whose exported names are checked")
    parser.add_argument("--nm", default="nm")
    args = parser.parse_args()
    with open(args.activity, encoding="utf-8") as f:
        activity = f.read()
    table = subprocess.run([args.bridge_table], check=True, capture_output=True, text=True).stdout
    problems = check(activity, table, exported_symbols(args.nm, args.library))
    for p in problems:
        print("%s: %s" % (args.activity, p))
    if not problems:
        print("the activity matches the bridge's %d host methods and %d callbacks" %
              (len(parse_bridge_table(table)[1]), len(parse_bridge_table(table)[2])))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
