#!/usr/bin/python3
"""Renders the sources under assets/ into the flat folder that the game loads. See docs/assets.md."""

import argparse
import hashlib
import json
import os
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import fonts
import particles
import pictures
import skeletons
import sounds
from job import AssetError, Job

KINDS = (pictures, skeletons, particles, sounds, fonts)
LEDGER = ".ledger.json"


def plan(sources: Path) -> list[tuple[Job, str]]:
    """Every job with its fingerprint. A change to a kind's own code renders that kind again."""
    planned, makers = [], {}
    for kind in KINDS:
        code = Path(kind.__file__).read_text()
        for job in kind.jobs(sources):
            for name in job.outputs:
                if name in makers:
                    raise AssetError(f"{name} is made by both {makers[name]} and {job.source}")
                makers[name] = job.source
            planned.append((job, hashlib.sha256((code + job.recipe).encode()).hexdigest()))
    return planned


def render(job: Job, output: Path) -> str | None:
    """Renders beside the output folder's files and moves the results in. Returns what went wrong, if anything."""
    try:
        with tempfile.TemporaryDirectory(dir=output, prefix=".") as scratch:
            job.render(Path(scratch))
            for name in job.outputs:
                os.replace(Path(scratch) / name, output / name)
    except (AssetError, OSError) as error:
        return f"{job.source}: {job.outputs[0]}: {error}"
    return None


def build(sources: Path, output: Path) -> list[str]:
    output.mkdir(parents=True, exist_ok=True)
    ledger_file = output / LEDGER
    ledger = json.loads(ledger_file.read_text()) if ledger_file.exists() else {}
    planned = plan(sources)

    wanted = {name: fingerprint for job, fingerprint in planned for name in job.outputs}
    for name in ledger.keys() - wanted.keys():
        (output / name).unlink(missing_ok=True)

    stale = [job for job, fingerprint in planned
             if any(ledger.get(name) != fingerprint or not (output / name).exists() for name in job.outputs)]
    with ThreadPoolExecutor(os.cpu_count()) as pool:
        errors = list(pool.map(lambda job: render(job, output), stale))

    for job, error in zip(stale, errors):
        if error:
            wanted.update(dict.fromkeys(job.outputs, "failed"))
    ledger_file.write_text(json.dumps(wanted, indent=0, sort_keys=True))
    print(f"assets: {errors.count(None)} rendered, {len(planned) - len(stale)} up to date")
    return [error for error in errors if error]


def main() -> int:
    root = Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, default=root / "assets")
    parser.add_argument("--output", type=Path, default=root / "build" / "assets")
    options = parser.parse_args()
    try:
        errors = build(options.sources.resolve(), options.output)
    except AssetError as error:
        errors = [str(error)]
    for error in errors:
        print(error, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
