#!/usr/bin/env python3
"""asyncify_remove.py NM FIXED-LIST --c LIBRARY... --cxx LIBRARY... --others LIBRARY...

Prints the functions Asyncify need not instrument (emcc's
-sASYNCIFY_REMOVE=@file), one a line: the lines of FIXED-LIST (patterns,
'*' a wildcard; '#' starts a comment), every function defined in the C
libraries given (their names are the program's names of them; a static one
may carry a ".N" suffix, so each is a pattern where that matches nothing else), and every function the C++ libraries define
themselves (not templates or inline functions they share with other code,
which other code may call with callbacks that wait).

The program sets its stack aside only in the page's wait and while a font
piece is fetched. The libraries named here are ones that call no code
above them (no callbacks, no virtual calls into other layers), so no such
wait can lie beneath any of their functions; a name that one of the other
libraries linked also defines is left out."""
import re
import subprocess
import sys


def symbols(nm, library, demangle, skip_members=None):
    args = [nm, "--defined-only"] + (["-C"] if demangle else []) + [library]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    found = set()
    member = ""
    for line in out.splitlines():
        if line.endswith(":"):
            member = line[:-1]
            continue
        if skip_members and re.match(skip_members, member):
            continue
        m = re.match(r"^[0-9a-fA-F]+ ([TtW]) (.+)$", line)
        if m:
            found.add((m.group(1), m.group(2)))
    return found


def main():
    nm, fixed = sys.argv[1], sys.argv[2]
    groups = {"--c": [], "--cxx": [], "--others": []}
    group = None
    for arg in sys.argv[3:]:
        if arg in groups:
            group = groups[arg]
        else:
            group.append(arg)
    c_libraries, cxx_libraries = groups["--c"], groups["--cxx"]
    elsewhere = set()
    for library in groups["--others"]:
        elsewhere |= {name for kind, name in symbols(nm, library, False)}
        elsewhere |= {name for kind, name in symbols(nm, library, True)}
    names = []
    with open(fixed, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.append(line)
    # A C library's compressing half (libjpeg's jc*.c) is not linked.
    c_names = set()
    for library in c_libraries:
        c_names |= {name for kind, name in symbols(nm, library, False, r"jc")}
    # The linker names a second static function of a name "name.1": a
    # pattern takes both, where no other code's name begins so.
    patterns = []
    for name in sorted(c_names - elsewhere):
        if any(other.startswith(name) for other in elsewhere):
            names.append(name)
        elif not any(name.startswith(p) for p in patterns):
            patterns.append(name)
            names.append(name + "*")
    for library in cxx_libraries:
        for kind, name in sorted(symbols(nm, library, True)):
            if kind != "W" and not name.startswith("std::") and "(" in name and name not in elsewhere:
                names.append(name)
    seen = set()
    for name in names:
        if name not in seen:
            seen.add(name)
            print(name)


if __name__ == "__main__":
    main()
