"""Skeletons: each Name.rig.toml, with the drawing beside it, becomes Name.json, Name.atlas and Name.png.

The drawing shows the character in its setup pose; its groups with ids are the parts. Each part is rendered alone on
the drawing's canvas, trimmed to its drawn pixels and packed into one page, so it lands exactly where it was drawn.
See docs/skeletons.md.
"""

import argparse
import json
import math
import struct
import sys
import tomllib
import xml.etree.ElementTree as ET
import zlib
from dataclasses import dataclass
from pathlib import Path
from typing import Iterator

from drawing import Sheet, open_sheet, standalone
from job import AssetError, Job, run

SUFFIX = ".rig.toml"
DENSITY = 1.5
PADDING = 2  # transparent pixels around each picture on the page, so that filtering never borrows a neighbour's
EASINGS = ("smooth", "linear", "in", "out", "step")
# How many numbers a key of each track holds after its time.
BONE_TRACKS = {"rotate": 1, "move": 2, "scale": 2}
SLOT_TRACKS = {"opacity": 1, "picture": 0}


@dataclass
class Part:
    name: str
    svg: str  # the part alone on the drawing's canvas


@dataclass
class Rig:
    path: Path
    name: str
    density: float
    origin: tuple[float, float]
    view: tuple[float, float, float, float]  # the drawing's viewBox: left, top, width, height
    skeleton: dict
    parts: list[Part]


# --- Reading the rig ---


def _fail(rig: Path, where: str, message: str):
    raise AssetError(f"{rig}: {where}: {message}")


def _point(rig: Path, where: str, value) -> tuple[float, float]:
    if not (isinstance(value, list) and len(value) == 2 and all(isinstance(v, (int, float)) for v in value)):
        _fail(rig, where, f"wants two numbers, not {value!r}")
    return float(value[0]), float(value[1])


def _only(rig: Path, where: str, table: dict, known: tuple[str, ...]):
    """A misspelt key would be quietly ignored otherwise."""
    unknown = sorted(table.keys() - set(known))
    if unknown:
        _fail(rig, where, f"has no {', '.join(unknown)}: it may have {', '.join(known)}")


def _number(value: float):
    """A number as the files show it: whole numbers without a point, the rest to four places."""
    value = round(value, 4)
    return int(value) if value == int(value) else value


def _keys(rig: Path, where: str, keys, numbers: int, flip_y: bool = False) -> list:
    """A track's keys in the game's form. Moves count y down in the rig, as the drawing does, and up in the game."""
    if not isinstance(keys, list) or not keys:
        _fail(rig, where, "wants a list of keys such as [[0, 10], [0.5, -10]]")
    result, last = [], -math.inf
    for key in keys:
        if not isinstance(key, list) or len(key) < 2 or not isinstance(key[0], (int, float)):
            _fail(rig, where, f"a key is [seconds, values..., easing], not {key!r}")
        time, rest = key[0], key[1:]
        if time < last:
            _fail(rig, where, f"the key at {time} s comes after one at {last} s")
        last = time
        if numbers == 0:  # a picture
            if len(rest) != 1 or not isinstance(rest[0], str):
                _fail(rig, where, f"a picture key is [seconds, \"part\"], not {key!r}")
            result.append([_number(time), rest[0]])
            continue
        easing = rest[numbers:]
        values = rest[:numbers]
        if len(values) != numbers or not all(isinstance(v, (int, float)) for v in values) or len(easing) > 1 or (
                easing and easing[0] not in EASINGS):
            _fail(rig, where, f"a key is [seconds, {numbers} number(s), easing ({', '.join(EASINGS)})], not {key!r}")
        if flip_y:
            values = [values[0], -values[1]]
        result.append([_number(time)] + [_number(v) for v in values] + easing)
    return result


def _animations(rig: Path, table, bones: set[str], slots: set[str]) -> tuple[dict, set[str]]:
    """The animations in the game's form, and the pictures that their keys show."""
    result, shown = {}, set()
    if not isinstance(table, dict):
        _fail(rig, "animations", "wants a table of animations")
    for name, animation in table.items():
        where = f"animation {name}"
        if not isinstance(animation, dict):
            _fail(rig, where, "wants a table")
        _only(rig, where, animation, ("duration", "bones", "slots"))
        out = {}
        tracks_of = {"bones": (bones, BONE_TRACKS), "slots": (slots, SLOT_TRACKS)}
        for group, (known, kinds) in tracks_of.items():
            if not isinstance(animation.get(group, {}), dict):
                _fail(rig, f"{where}, {group}", "wants a table such as bones.head.rotate = [[0, 0], [1, 5]]")
            for target, tracks in animation.get(group, {}).items():
                place = f"{where}, {group[:-1]} {target}"
                if target not in known:
                    _fail(rig, place, f"there is no {group[:-1]} {target}")
                if not isinstance(tracks, dict):
                    _fail(rig, place, "wants a table of tracks")
                for kind, keys in tracks.items():
                    if kind not in kinds:
                        _fail(rig, place, f"has no track {kind}: it may have {', '.join(kinds)}")
                    converted = _keys(rig, f"{place}, {kind}", keys, kinds[kind], flip_y=kind == "move")
                    out.setdefault(group, {}).setdefault(target, {})[kind] = converted
                    if kind == "picture":
                        shown.update(key[1] for key in converted if key[1])
        ends = [keys[-1][0] for group in out.values() for tracks in group.values() for keys in tracks.values()]
        duration = animation.get("duration", max(ends, default=0))
        if not isinstance(duration, (int, float)) or duration < 0:
            _fail(rig, where, f"duration wants seconds, not {duration!r}")
        result[name] = {"duration": _number(duration)} | out
    return result, shown


def _view(sheet: Sheet) -> tuple[float, float, float, float]:
    root = sheet.root
    try:
        if root.get("viewBox"):
            left, top, width, height = (float(word) for word in root.get("viewBox").replace(",", " ").split())
        else:
            left, top = 0.0, 0.0
            width, height = (float(root.get(side, "").removesuffix("px")) for side in ("width", "height"))
    except ValueError as error:
        raise AssetError(f"{sheet.path}: the drawing needs a viewBox, or a width and height in points") from error
    return left, top, width, height


def _read_toml(path: Path) -> dict:
    try:
        return tomllib.loads(path.read_text())
    except (tomllib.TOMLDecodeError, OSError) as error:
        raise AssetError(f"{path}: {error}") from error


def _by_name(base: list, own: list) -> list:
    """The base's bones or slots in their order, each updated by the rig's entry of the same name; new ones follow."""
    merged = [dict(entry) if isinstance(entry, dict) else entry for entry in base]
    places = {entry.get("name"): entry for entry in merged if isinstance(entry, dict)}
    for entry in own:
        if isinstance(entry, dict) and entry.get("name") in places:
            places[entry["name"]].update(entry)
        else:
            merged.append(entry)
    return merged


def _laid_over(base: dict, own: dict) -> dict:
    """Tables merged key by key, the rig's own values winning: an animation's tracks, a bone's pivot."""
    merged = dict(base)
    for key, value in own.items():
        if isinstance(value, dict) and isinstance(base.get(key), dict):
            merged[key] = _laid_over(base[key], value)
        elif key in ("bones", "slots") and isinstance(value, list) and isinstance(base.get(key), list):
            merged[key] = _by_name(base[key], value)
        else:
            merged[key] = value
    return merged


def read_rig(path: Path) -> tuple[dict, Path]:
    table = _read_toml(path)
    if "base" in table:  # characters that share a skeleton share its bones, slots and animations
        base = table.pop("base")
        if not isinstance(base, str) or not (path.parent / base).is_file():
            _fail(path, "base", f"wants the name of a TOML file beside the rig, not {base!r}")
        shared = _read_toml(path.parent / base)
        if "base" in shared:
            _fail(path, "base", f"{base} may not have a base of its own")
        table = _laid_over(shared, table)
    name = path.name.removesuffix(SUFFIX)
    return table, path.parent / table.get("drawing", f"{name}.svg")


def load(sources: Path, path: Path) -> Rig:
    table, drawing = read_rig(path)
    name = path.name.removesuffix(SUFFIX)
    _only(path, "the rig", table, ("drawing", "density", "origin", "bones", "slots", "animations"))
    if not drawing.exists():
        _fail(path, "drawing", f"there is no {drawing.name} beside the rig")
    sheet = open_sheet(drawing.resolve())
    view = _view(sheet)
    density = table.get("density", DENSITY)
    if not isinstance(density, (int, float)) or density <= 0:
        _fail(path, "density", f"wants pixels per point, not {density!r}")
    origin = (_point(path, "origin", table["origin"]) if "origin" in table
              else (view[0] + view[2] / 2, view[1] + view[3]))

    def place(point):  # from the drawing's space (y down) to the setup pose's (y up, from the origin)
        return {"x": _number(point[0] - origin[0]), "y": _number(origin[1] - point[1])}

    bones, known_bones = [], set()
    for bone in table.get("bones", []):
        bone_name = bone.get("name") if isinstance(bone, dict) else None
        if not isinstance(bone_name, str) or not bone_name or bone_name in known_bones:
            _fail(path, "bones", f"each bone needs a name of its own, not {bone!r}")
        where = f"bone {bone_name}"
        _only(path, where, bone, ("name", "parent", "pivot"))
        out = {"name": bone_name}
        if "parent" in bone:
            if bone["parent"] not in known_bones:
                _fail(path, where, f"its parent {bone['parent']} must be a bone listed before it")
            out["parent"] = bone["parent"]
        bones.append(out | place(_point(path, f"{where}, pivot", bone.get("pivot"))))
        known_bones.add(bone_name)
    if not bones:
        _fail(path, "bones", "a skeleton needs at least one bone")

    slots, known_slots, pictures = [], set(), {}
    for slot in table.get("slots", []):
        slot_name = slot.get("name") if isinstance(slot, dict) else None
        if not isinstance(slot_name, str) or not slot_name or slot_name in known_slots:
            _fail(path, "slots", f"each slot needs a name of its own, not {slot!r}")
        _only(path, f"slot {slot_name}", slot, ("name", "bone", "part"))
        if slot.get("bone") not in known_bones:
            _fail(path, f"slot {slot_name}", f"there is no bone {slot.get('bone')}")
        part = slot.get("part", slot_name)
        if not isinstance(part, str):
            _fail(path, f"slot {slot_name}", f"part wants the id of a group of the drawing, not {part!r}")
        slots.append({"name": slot_name, "bone": slot["bone"], "picture": part})
        known_slots.add(slot_name)
        if part:
            pictures.setdefault(part, f"slot {slot_name}")

    animations, shown = _animations(path, table.get("animations", {}), known_bones, known_slots)
    for part in sorted(shown):
        pictures.setdefault(part, "an animation")

    skeleton = {"bones": bones, "slots": slots, "animations": animations}
    parts = [Part(part, _alone(sources, sheet, view, density, part, set(pictures), f"{path}: {user}"))
             for part, user in sorted(pictures.items())]
    return Rig(path, name, float(density), origin, view, skeleton, parts)


# --- Drawing each part alone ---


def _shown(element: ET.Element) -> dict:
    """The element's attributes without its id and without whatever hides it: a part on a hidden layer still counts."""
    attributes = {key: value for key, value in element.attrib.items() if key not in ("id", "display")}
    if "style" in attributes:
        kept = [rule for rule in attributes["style"].split(";") if rule.partition(":")[0].strip() != "display"]
        attributes["style"] = ";".join(kept)
    return attributes


def _without(element: ET.Element, parts: set[str]) -> ET.Element:
    """A copy of the element that leaves out the other parts drawn inside it, such as eyes inside a head."""
    copy = ET.Element(element.tag, element.attrib)
    copy.text, copy.tail = element.text, element.tail
    copy.extend(_without(child, parts) for child in element if child.get("id") not in parts)
    return copy


def _alone(sources: Path, sheet: Sheet, view, density: float, part: str, parts: set[str], user: str) -> str:
    if part not in sheet.parts:
        raise AssetError(f"{user}: there is no part {part} in {sheet.path.name}")
    parents = {child: parent for parent in sheet.root.iter() for child in parent}
    chain, element = [], sheet.parts[part]
    while element is not sheet.root:
        if element not in parents:
            raise AssetError(f"{user}: part {part} is not drawn in {sheet.path.name}")
        chain.append(element)
        element = parents[element]

    left, top, width, height = view
    pixels = (math.ceil(width * density - 1e-6), math.ceil(height * density - 1e-6))
    canvas = ET.Element("svg", {"width": str(pixels[0]), "height": str(pixels[1]),
                                "viewBox": f"{left:g} {top:g} {pixels[0] / density:g} {pixels[1] / density:g}"})
    inside = canvas
    for element in reversed(chain[1:]):  # the groups around the part keep their transforms and styles
        inside = ET.SubElement(inside, "g", _shown(element))
    own = _without(sheet.parts[part], parts - {part})
    own.attrib = _shown(own)
    inside.append(own)
    return standalone(sources, sheet, canvas, {})


# --- Pixels ---


def read_png(data: bytes) -> tuple[int, int, list[bytearray]]:
    """The rows of an 8-bit RGBA PNG, as rsvg-convert writes them."""
    position, chunks, width, height = 8, [], 0, 0
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind, body = data[position + 4:position + 8], data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if (depth, colour, interlace) != (8, 6, 0):
                raise AssetError("rsvg-convert wrote a PNG that is not plain 8-bit RGBA")
        elif kind == b"IDAT":
            chunks.append(body)
    raw, stride = zlib.decompress(b"".join(chunks)), width * 4
    rows, prior = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(4, stride):
                line[i] = (line[i] + line[i - 4]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prior[i]) & 255
        elif kind == 3:
            for i in range(stride):
                line[i] = (line[i] + ((line[i - 4] if i >= 4 else 0) + prior[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                a, b, c = (line[i - 4], prior[i], prior[i - 4]) if i >= 4 else (0, prior[i], 0)
                guess = a + b - c
                pa, pb, pc = abs(guess - a), abs(guess - b), abs(guess - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prior = line
    return width, height, rows


def write_png(width: int, height: int, rows: list[bytearray]) -> bytes:
    def chunk(kind: bytes, body: bytes) -> bytes:
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


@dataclass
class Cut:
    name: str
    left: int  # the trimmed picture's place on the canvas, in pixels from its upper left
    top: int
    rows: list[bytes]

    @property
    def width(self) -> int:
        return len(self.rows[0]) // 4

    @property
    def height(self) -> int:
        return len(self.rows)


def _cut(part: Part) -> Cut:
    _, _, rows = read_png(run("rsvg-convert", "--format=png", stdin=part.svg.encode()))
    drawn = [y for y, row in enumerate(rows) if any(row[3::4])]
    if not drawn:
        raise AssetError(f"part {part.name} draws nothing")
    columns = [x for x in range(len(rows[0]) // 4) if any(rows[y][x * 4 + 3] for y in drawn)]
    left, right, top, bottom = columns[0], columns[-1] + 1, drawn[0], drawn[-1] + 1
    return Cut(part.name, left, top, [bytes(row[left * 4:right * 4]) for row in rows[top:bottom]])


def _pack(cuts: list[Cut]) -> tuple[int, int, dict[str, tuple[int, int]]]:
    """Shelves of pictures, tallest first, on a page about as wide as it is high."""
    area = sum((cut.width + PADDING) * (cut.height + PADDING) for cut in cuts)
    width = max(max(cut.width for cut in cuts) + 2 * PADDING, math.ceil(math.sqrt(area)))
    places, x, y, shelf = {}, PADDING, PADDING, 0
    for cut in sorted(cuts, key=lambda cut: (-cut.height, -cut.width, cut.name)):
        if x + cut.width + PADDING > width:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        places[cut.name] = (x, y)
        x, shelf = x + cut.width + PADDING, max(shelf, cut.height)
    return width, y + shelf + PADDING, places


def render(rig: Rig, folder: Path):
    cuts = [_cut(part) for part in rig.parts]
    if not cuts:
        raise AssetError("the rig shows no part")
    width, height, places = _pack(cuts)
    page = [bytearray(width * 4) for _ in range(height)]
    left, top, _, _ = rig.view
    pictures = {}
    for cut in cuts:
        x, y = places[cut.name]
        for row, pixels in enumerate(cut.rows):
            page[y + row][x * 4:(x + cut.width) * 4] = pixels
        pictures[cut.name] = {
            "x": x, "y": y, "width": cut.width, "height": cut.height,
            "left": _number(left + cut.left / rig.density - rig.origin[0]),
            "bottom": _number(rig.origin[1] - (top + (cut.top + cut.height) / rig.density)),
        }
    atlas = {"page": f"{rig.name}.png", "density": _number(rig.density), "pictures": dict(sorted(pictures.items()))}
    (folder / f"{rig.name}.png").write_bytes(write_png(width, height, page))
    (folder / f"{rig.name}.atlas").write_text(json.dumps(atlas, indent=1) + "\n")
    (folder / f"{rig.name}.json").write_text(json.dumps(rig.skeleton, indent=1) + "\n")


def _job(rig: Rig) -> Job:
    recipe = json.dumps([rig.density, rig.origin, rig.view, rig.skeleton, [(p.name, p.svg) for p in rig.parts]])
    outputs = (f"{rig.name}.json", f"{rig.name}.atlas", f"{rig.name}.png")
    return Job(rig.path, outputs, recipe, lambda folder: render(rig, folder))


def jobs(sources: Path) -> Iterator[Job]:
    for path in sorted(sources.rglob(f"*{SUFFIX}")):
        yield _job(load(sources, path))


def main() -> int:
    """Builds the skeletons of one folder alone, as the tests do with their own character."""
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, required=True)
    parser.add_argument("--output", type=Path, required=True)
    options = parser.parse_args()
    options.output.mkdir(parents=True, exist_ok=True)
    try:
        planned = list(jobs(options.sources.resolve()))
    except AssetError as error:
        print(error, file=sys.stderr)
        return 1
    failed = False
    for job in planned:
        try:
            job.render(options.output)
        except (AssetError, OSError) as error:
            print(f"{job.source}: {error}", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
