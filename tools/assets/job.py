"""One unit of work of the asset build, and the way it calls other programs."""

import subprocess
from dataclasses import dataclass
from pathlib import Path
from typing import Callable


class AssetError(Exception):
    """A source that cannot be rendered. The message is meant for whoever edits it."""


@dataclass(frozen=True)
class Job:
    source: Path
    outputs: tuple[str, ...]
    # Everything that decides the outputs' bytes: the job runs again when this changes.
    recipe: str
    # Writes the outputs into the given folder, which is empty and also serves as scratch space.
    render: Callable[[Path], None]


def run(*command, stdin: bytes = b"") -> bytes:
    """Runs a program and returns what it printed."""
    done = subprocess.run([str(word) for word in command], input=stdin, capture_output=True, check=False)
    if done.returncode != 0:
        raise AssetError(f"{command[0]}: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout
