"""Pictures: every <svg> element whose id ends in .png, on any sheet, becomes that file."""

from pathlib import Path
from typing import Iterator

from drawing import open_sheet, standalone
from job import Job, run


def rasterise(svg: str) -> bytes:
    return run("rsvg-convert", "--format=png", stdin=svg.encode())


def _job(source: Path, name: str, svg: str) -> Job:
    return Job(source, (name,), svg, lambda folder: (folder / name).write_bytes(rasterise(svg)))


def jobs(sources: Path) -> Iterator[Job]:
    for path in sorted(sources.rglob("*.svg")):
        sheet = open_sheet(path)
        for picture in sheet.root.iter("svg"):
            if picture.get("id", "").endswith(".png"):
                for values in sheet.repeats(picture, {}):
                    name = sheet.fill_in(picture.get("id"), values)
                    yield _job(path, name, standalone(sources, sheet, picture, values))
