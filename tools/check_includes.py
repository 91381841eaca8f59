#!/usr/bin/python3
"""Holds the direction of the includes in src/ (docs/architecture.md): levels and menus -> frame -> popup, promo ->
shell -> engine. The navigator's source file is the one place that includes every scene; no level includes another;
nothing outside platform/ includes an SDL, curl or JNI header, and the game's own layers include nothing of
platform/. Prints each include that breaks the direction and exits 1; quiet and 0 when all is well.

    tools/check_includes.py [SRC]
"""

import re
import sys
from pathlib import Path

# The layers from the bottom up. A file may include its own part and any layer of a lower rank; parts of one rank
# (popup and promo, the level groups, the menus) do not include each other.
RANKS = {"engine": 0, "shell": 1, "popup": 2, "promo": 2, "frame": 3, "levels": 4, "menus": 4}

# The one file that knows every scene.
NAVIGATOR = "shell/screen_manager.cpp"

# What platform/ may stand on besides itself: the interfaces it fills, and the shell it hands the game's calls to.
PLATFORM_MAY_INCLUDE = {"engine", "shell"}

SYSTEM_HEADERS = re.compile(r"^(SDL|SDL2/|curl/|jni\.h|jni_md\.h)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def part_of(path):
    """The part that a path below src/ belongs to: "levels/desks", "menus", "platform/sdl", "shell", ..."""
    pieces = Path(path).parts
    if pieces[0] == "levels" and len(pieces) > 2:
        return "levels/" + pieces[1]
    if pieces[0] == "platform" and len(pieces) > 2:
        return "platform/" + pieces[1]
    if pieces[0] == "shell" and len(pieces) > 2:
        # The banner layer is the shell's own; the menus stand on the frame.
        return "menus" if pieces[1] == "menus" else "shell"
    return pieces[0]


def layer_of(part):
    return part.split("/")[0]


def verdict(source, header):
    """Why `source` (a path below src/) may not include `header` (as written, from src/), or None."""
    here, there = part_of(source), part_of(header)
    if here == there:
        return None
    mine, theirs = layer_of(here), layer_of(there)
    if mine == "platform":
        if theirs == "platform" or theirs in PLATFORM_MAY_INCLUDE:
            return None
        return f"platform/ stands on the engine and the shell alone, not on {theirs}"
    if theirs == "platform":
        return "the game's own layers include nothing of platform/"
    if source == NAVIGATOR:
        return None
    if theirs not in RANKS or mine not in RANKS:
        return f"{header} is in no layer that the check knows"
    if theirs == "levels" or (theirs == "menus" and mine != "menus"):
        if mine == "levels" and theirs == "levels":
            return "no level includes another"
        return "only the navigator's source file includes a scene"
    if RANKS[theirs] > RANKS[mine]:
        return f"{mine} is below {theirs}: levels and menus -> frame -> popup, promo -> shell -> engine"
    if RANKS[theirs] == RANKS[mine]:
        return f"{mine} and {theirs} stand side by side and do not include each other"
    return None


def problems(src):
    found = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        source = file.relative_to(src).as_posix()
        outside_platform = not source.startswith("platform/")
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, header = match.groups()
            if SYSTEM_HEADERS.match(header):
                if outside_platform:
                    found.append(f"{source}:{number}: includes {header}: nothing outside platform/ includes an SDL, "
                                 "curl or JNI header")
                continue
            if quote == "<" or "/" not in header:
                continue  # a library's header, or one beside the file
            why = verdict(source, header)
            if why:
                found.append(f"{source}:{number}: includes {header}: {why}")
    return found


def main(argv):
    src = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    found = problems(src)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
