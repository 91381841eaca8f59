"""Turns a piece of an SVG sheet into a self-contained SVG.

The renderer draws nothing for parts in other folders or for CSS variables, and says nothing about it. So parts,
variables, tables and loops are all resolved here, where a mistake can be reported.
"""

import csv
import functools
import hashlib
import math
import re
import xml.etree.ElementTree as ET
from pathlib import Path
from typing import Iterator

from job import AssetError

EXPRESSION = re.compile(r"\{\{(.+?)\}\}")
VARIABLE = re.compile(r"var\((--[\w-]+)(?:,\s*([^()]*))?\)")
DECLARATION = re.compile(r"(--[\w-]+)\s*:\s*([^;]*);?")
REFERENCE = re.compile(r"url\(([^)#]*#[^)]+)\)")
CONTROLS = ("data-table", "data-for", "data-if")
UNDRAWN = ("defs", "symbol", "style", "title", "desc", "clipPath", "mask", "filter", "pattern", "linearGradient",
           "radialGradient")
FUNCTIONS = {
    "__builtins__": {}, "range": range, "min": min, "max": max, "abs": abs, "round": round, "int": int, "len": len,
    "enumerate": enumerate, "zip": zip, "sqrt": math.sqrt,
    "sin": lambda degrees: math.sin(math.radians(degrees)),
    "cos": lambda degrees: math.cos(math.radians(degrees)),
}


class Sheet:
    """One SVG source file."""

    def __init__(self, path: Path):
        self.path = path
        try:
            self.root = ET.parse(path).getroot()
        except (ET.ParseError, OSError) as error:
            raise AssetError(f"{path}: {error}") from error
        for element in self.root.iter():
            element.tag = element.tag.rpartition("}")[2]
        self.parts = {element.get("id"): element for element in self.root.iter() if element.get("id")}
        self.style = "".join(style.text or "" for style in self.root.iter("style"))

    def find(self, address: str) -> tuple["Sheet", ET.Element]:
        """The part at "#id" or "other.svg#id", and the sheet it is on."""
        file, _, name = address.partition("#")
        sheet = open_sheet((self.path.parent / file).resolve()) if file else self
        if name not in sheet.parts:
            raise AssetError(f"{self.path}: there is no part {address}")
        return sheet, sheet.parts[name]

    def evaluate(self, expression: str, values: dict):
        try:
            return eval(expression.strip(), FUNCTIONS | values)
        except Exception as error:
            raise AssetError(f"{self.path}: {expression}: {error}") from error

    def fill_in(self, text: str, values: dict) -> str:
        """The text with its {{expressions}} and var(--variables) replaced."""

        def expression(match):
            value = self.evaluate(match[1], values)
            return f"{round(value, 3):g}" if isinstance(value, float) else str(value)

        def variable(match):
            value = values.get(match[1], match[2])
            if value is None:
                raise AssetError(f"{self.path}: {match[1]} has no value")
            return value

        text = EXPRESSION.sub(expression, text)
        while VARIABLE.search(text):
            text = VARIABLE.sub(variable, text)
        return text

    def repeats(self, element: ET.Element, values: dict) -> Iterator[dict]:
        """The values of each copy that the element's data-table, data-for and data-if ask for."""
        table = element.get("data-table")
        for row in read_table((self.path.parent / table).resolve()) if table else [{}]:
            for step in self._steps(element.get("data-for"), values | row):
                copy = values | row | step
                if "data-if" not in element.attrib or self.evaluate(element.get("data-if"), copy):
                    yield copy

    def _steps(self, loop: str | None, values: dict) -> list[dict]:
        if not loop:
            return [{}]
        names = re.findall(r"\w+", loop.partition(" in ")[0])
        members = ", ".join(f"'{name}': {name}" for name in names)
        return self.evaluate(f"[{{{members}}} for {loop}]", values)


@functools.cache
def open_sheet(path: Path) -> Sheet:
    return Sheet(path)


@functools.cache
def read_table(path: Path) -> list[dict]:
    """The rows of a tab-separated table, each with its number from 1 as n unless the table has such a column."""

    def cell(text: str):
        if re.fullmatch(r"-?\d+", text):
            return int(text)
        return float(text) if re.fullmatch(r"-?\d*\.\d+", text) else text

    try:
        rows = csv.DictReader(path.read_text().splitlines(), delimiter="\t", restval="")
    except OSError as error:
        raise AssetError(str(error)) from error
    return [{"n": n} | {column: cell(text) for column, text in row.items()} for n, row in enumerate(rows, 1)]


class _Flattener:
    """Copies elements with all that they refer to, gathering the definitions and styles that the copies need."""

    def __init__(self):
        self.definitions: dict[str, ET.Element] = {}
        self.styles: dict[Path, str] = {}

    def copy(self, sheet: Sheet, element: ET.Element, values: dict) -> ET.Element:
        self.styles[sheet.path] = sheet.style
        declared = DECLARATION.findall(element.get("style", ""))
        values = values | {name: sheet.fill_in(value.strip(), values) for name, value in declared}

        result = ET.Element("g" if element.tag == "symbol" else element.tag)
        for name, text in element.attrib.items():
            if name != "id" and name not in CONTROLS:
                text = sheet.fill_in(DECLARATION.sub("", text) if name == "style" else text, values)
                result.set(name, REFERENCE.sub(lambda match: self._define(sheet, match[1], values), text))
        if element.tag in ("text", "tspan"):
            result.text = sheet.fill_in(element.text or "", values)
            result.tail = element.tail if element.tag == "tspan" else None

        if element.tag == "use":
            self._inline(sheet, result, values)
        for child in element:
            if child.tag not in UNDRAWN:
                result.extend([self.copy(sheet, child, each) for each in sheet.repeats(child, values)])
        return result

    def _inline(self, sheet: Sheet, use: ET.Element, values: dict):
        home, part = sheet.find(use.attrib.pop("href", ""))
        shift = f"translate({use.attrib.pop('x', 0)} {use.attrib.pop('y', 0)})"
        use.tag = "g"
        use.set("transform", f"{use.get('transform', '')} {shift}".strip())
        if part.tag == "svg":  # a whole picture: its place on its own sheet does not matter here
            use.append(self.copy(home, part, values))
            use[0].attrib.update(x="0", y="0")
        else:
            use.extend([self.copy(home, part, each) for each in home.repeats(part, values)])

    def _define(self, sheet: Sheet, address: str, values: dict) -> str:
        definition = self.copy(*sheet.find(address), values)
        if definition.tag == "clipPath":
            definition[:] = list(_shapes(definition, ""))
        name = "d" + hashlib.sha256(ET.tostring(definition)).hexdigest()[:12]
        definition.set("id", name)
        self.definitions[name] = definition
        return f"url(#{name})"


def _shapes(group: ET.Element, transform: str) -> Iterator[ET.Element]:
    """A clip path may hold no groups: yields the group's shapes, each carrying the transforms above it."""
    for child in group:
        child.set("transform", f"{transform} {child.get('transform', '')}".strip() or "scale(1)")
        yield from _shapes(child, child.get("transform")) if child.tag == "g" else [child]


def standalone(sources: Path, sheet: Sheet, picture: ET.Element, values: dict) -> str:
    """The text of an SVG file that shows `picture`, an <svg> element whose references are read from `sheet`."""
    flattener = _Flattener()
    root = flattener.copy(sheet, picture, values)
    for place in ("x", "y"):
        root.attrib.pop(place, None)
    root.set("xmlns", "http://www.w3.org/2000/svg")

    definitions = ET.Element("defs")
    ET.SubElement(definitions, "style").text = (sources / "style.css").read_text() + "".join(flattener.styles.values())
    definitions.extend(open_sheet(sources / "filters.svg").root.iter("filter"))
    definitions.extend(flattener.definitions.values())
    root.insert(0, definitions)
    return ET.tostring(root, encoding="unicode")
