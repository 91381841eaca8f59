"""Particle files: every table of a particles.toml becomes the property list that it names. See docs/particles.md."""

import math
import plistlib
import re
import tomllib
from pathlib import Path
from typing import Iterator

from job import AssetError, Job

SOURCE = "particles.toml"


def _number(value) -> bool:
    return isinstance(value, (int, float)) and not isinstance(value, bool) and math.isfinite(value)


def _numbers(value, count: int) -> bool:
    return isinstance(value, list) and len(value) == count and all(_number(item) for item in value)


def _range(value) -> bool:
    return _number(value) or _numbers(value, 2)


def _pictures(value) -> bool:
    return isinstance(value, list) and len(value) > 0 and all(isinstance(name, str) and name for name in value)


def _colours(value) -> bool:
    return isinstance(value, list) and all(isinstance(text, str) and re.fullmatch(r"#[0-9a-fA-F]{6}", text)
                                           for text in value)


def _share(value) -> bool:
    return _number(value) and 0 <= value <= 1


def _not_negative(value) -> bool:
    return _number(value) and value >= 0


def _boolean(value) -> bool:
    return isinstance(value, bool)


# Each key with what it must be, in the words of the error message.
KEYS = {
    "pictures": (_pictures, "a non-empty array of file names"),
    "colors": (_colours, 'an array of "#rrggbb" colours'),
    "burst": (_not_negative, "a number, 0 or more"),
    "rate": (_not_negative, "a number, 0 or more"),
    "duration": (_not_negative, "a number, 0 or more"),
    "warmUp": (_not_negative, "a number, 0 or more"),
    "area": (lambda value: _numbers(value, 2), "an array of two numbers"),
    "life": (_range, "a number or an array of two"),
    "angle": (_range, "a number or an array of two"),
    "speed": (_range, "a number or an array of two"),
    "gravity": (lambda value: _numbers(value, 2), "an array of two numbers"),
    "drag": (_not_negative, "a number, 0 or more"),
    "size": (_range, "a number or an array of two"),
    "growth": (_not_negative, "a number, 0 or more"),
    "rotation": (_range, "a number or an array of two"),
    "spin": (_range, "a number or an array of two"),
    "aligned": (_boolean, "true or false"),
    "opacity": (_share, "a number from 0 to 1"),
    "fadeIn": (_share, "a number from 0 to 1"),
    "fadeOut": (_share, "a number from 0 to 1"),
    "additive": (_boolean, "true or false"),
    "trail": (_boolean, "true or false"),
}


def render(where: str, name: str, table) -> bytes:
    """The property list of one table, the same bytes every time; `where` names the source in errors."""
    if not name.endswith(".plist") or "/" in name or "\\" in name:
        raise AssetError(f"{where}: [{name}]: a table's name is the file that it makes, ending in .plist")
    if not isinstance(table, dict):
        raise AssetError(f"{where}: {name}: should be a table")
    for key, value in table.items():
        if key not in KEYS:
            raise AssetError(f"{where}: {name}: unknown key '{key}'")
        valid, wanted = KEYS[key]
        if not valid(value):
            raise AssetError(f"{where}: {name}: '{key}' should be {wanted}")
    if "pictures" not in table:
        raise AssetError(f"{where}: {name}: 'pictures' is missing")
    # Whole numbers stay integers; plistlib writes a real by its shortest exact form, and keys sorted. The game's
    # reader needs no document type.
    written = plistlib.dumps(table, fmt=plistlib.FMT_XML, sort_keys=True)
    return re.sub(rb"<!DOCTYPE[^>]*>\n", b"", written, count=1)


def _job(where: str, source: Path, name: str, table) -> Job:
    content = render(where, name, table)
    return Job(source, (name,), content.decode(), lambda folder: (folder / name).write_bytes(content))


def jobs(sources: Path) -> Iterator[Job]:
    for path in sorted(sources.rglob(SOURCE)):
        where = str(path.relative_to(sources))
        try:
            tables = tomllib.loads(path.read_text())
        except (tomllib.TOMLDecodeError, UnicodeDecodeError, OSError) as error:
            raise AssetError(f"{where}: {error}") from error
        for name, table in tables.items():
            yield _job(where, path, name, table)
