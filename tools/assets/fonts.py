"""Fonts: fonts.toml says which installed font stands behind each of the game's font files."""

import shutil
import tomllib
from pathlib import Path
from typing import Iterator

from job import AssetError, Job, run


def _job(source: Path, name: str, family: str) -> Job:
    def render(folder: Path):
        files = sorted(run("fc-list", "--format=%{file}\n", family).decode().splitlines())
        if not files:
            raise AssetError(f"the font {family} is not installed")
        shutil.copyfile(files[0], folder / name)

    return Job(source, (name,), family, render)


def jobs(sources: Path) -> Iterator[Job]:
    for path in sorted(sources.rglob("fonts.toml")):
        for name, family in tomllib.loads(path.read_text()).items():
            yield _job(path, name, family)
