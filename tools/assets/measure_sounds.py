#!/usr/bin/python3
"""Listens to every built sound as the game will play it and says which clips, clicks, is silent or is out of line
with the others in loudness. See docs/sounds.md.

Each file is decoded as the game's decoder does (an MP3 without its encoder's padding), then measured:

- the peak, and how many samples reach full scale: a sound that gets there crackles;
- its ends: a sound must start and end at rest, which also keeps its seam clean when the game plays it over and
  over; a loop (`loop = true`) must instead meet itself at its seam, and its first sample may stand no further above
  the steps that follow it than a click inside may; nowhere inside may one sample jump far above what is around it on
  both sides;
- silence: all of it, or dead air before it starts, since a tap that sounds late feels broken;
- loudness, as a listener hears it: the loudest 400 ms, weighted the way the ear weighs frequencies (a K-weighting),
  against the others of the game.
"""

import argparse
import array
import math
import shutil
import statistics
import subprocess
import sys
import tempfile
import tomllib
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

import sounds

# The limits of what a sound of the game may do.
CLIPPING = -0.1  # dBFS: a peak at or above this has hit full scale, in the file or in the decoder
AT_REST = -40.0  # dBFS: where a one-shot's first and last samples must lie
LATE = 0.015  # seconds of near-silence before a one-shot starts that the ear notices as a delay
QUIET = -60.0  # dBFS: what counts as silence at the start, as the build trims it
SILENT = -45.0  # dBFS: a sound whose peak stays below this says nothing
CLICK = 22.0  # dB: how far a millisecond's largest step may stand above the usual steps on both sides around it
SEAM = 4.0  # times: how far the step across a loop's seam may exceed the usual steps on either side of it
IN_LINE = 5.0  # dB: how far a sound's loudness may lie from the others', after its own gain
CLICK_WINDOW = 0.001  # seconds: the blocks in which steps are compared
CLICK_CONTEXT = 10  # blocks on each side, the nearest left out, since a step spreads a little


@dataclass
class Intent:
    """What the sources say a sound is meant to be."""

    kind: str = "synth"  # tune, voice or synth
    loop: bool = False
    gain: float = 0.0  # dB below the others, on purpose


@dataclass
class Measure:
    name: str
    intent: Intent
    seconds: float = 0.0
    peak: float = -math.inf  # dBFS
    full_scale: int = 0  # samples at full scale
    first: float = -math.inf  # dBFS of the first and last samples
    last: float = -math.inf
    seam: float = 0.0  # the step across a loop's seam over the usual steps beside it
    seam_step: float = 0.0  # that step itself
    opening: float = 0.0  # dB: how far a loop's first sample, a step up from silence, stands above the steps after it
    click: float = 0.0  # dB: the most that a millisecond's steps stand out from both sides
    click_at: float = 0.0  # seconds
    lead: float = 0.0  # seconds of near-silence at the start
    loudness: float = -math.inf  # LUFS, the loudest 400 ms
    expected: float | None = None  # LUFS: the loudness it should have, from the others
    faults: list[str] = field(default_factory=list)


def intents(sources: Path) -> dict[str, Intent]:
    """Each sound's kind, loop and gain, from the sounds.toml files."""
    found = {}
    for path in sorted(sources.rglob("sounds.toml")):
        for name, table in tomllib.loads(path.read_text()).items():
            kind = next((kind for kind in ("tune", "voice", "synth") if kind in table), "synth")
            loop = bool(table.get("loop"))
            found[name] = Intent(kind, loop, float(table.get("gain", 0)))
    return found


def decode(path: Path, scratch: Path) -> tuple[int, list[array.array], Path]:
    """The samples per channel, between -1 and 1, as the game hears them, and the file that holds them."""
    if path.suffix == ".mp3":
        wav = scratch / (path.stem + ".wav")
        run("lame", "--decode", "--quiet", path, wav)
        path = wav
    raw = run("sox", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-")
    rate = int(float(run("sox", "--i", "-r", path)))
    channels = int(run("sox", "--i", "-c", path))
    samples = array.array("f")
    samples.frombytes(raw)
    return rate, [samples[channel::channels] for channel in range(channels)], path


def measure(path: Path, intent: Intent) -> Measure:
    result = Measure(path.name, intent)
    with tempfile.TemporaryDirectory() as folder:
        scratch = Path(folder)
        rate, channels, decoded = decode(path, scratch)
        result.loudness = sounds.loudness(decoded)
    mono = channels[0] if len(channels) == 1 else array.array("f", (sum(both) / len(both) for both in zip(*channels)))
    length = len(mono)
    result.seconds = length / rate
    if length == 0:
        result.faults.append("is empty")
        return result

    loudest = max(max(abs(value) for value in channel) for channel in channels)
    result.peak = db(loudest)
    limit = 10 ** (CLIPPING / 20)
    result.full_scale = sum(1 for channel in channels for value in channel if abs(value) >= limit)
    result.first = db(max(abs(channel[0]) for channel in channels))
    result.last = db(max(abs(channel[-1]) for channel in channels))
    quiet = 10 ** (QUIET / 20)
    start = next((i for i, value in enumerate(mono) if abs(value) > quiet), length)
    result.lead = start / rate
    result.click, click_block = _click(mono, rate)
    result.click_at = click_block * CLICK_WINDOW
    if intent.loop:
        result.seam = _seam(mono, rate)
        result.seam_step = abs(mono[0] - mono[-1])
        result.opening = _opening(mono, rate)
    return result


def _click(mono: array.array, rate: int) -> tuple[float, int]:
    """How far the largest step of the millisecond that stands out most lies above the usual steps on both sides around
    it, and where. A step of the waveform that nothing around it leads up to is what the ear hears as a click."""
    size = max(1, round(rate * CLICK_WINDOW))
    steps = [abs(b - a) for a, b in zip(mono, mono[1:])]
    largest = [max(steps[i:i + size]) for i in range(0, len(steps), size)]
    energies = [sum(step * step for step in steps[i:i + size]) / len(steps[i:i + size])
                for i in range(0, len(steps), size)]
    floor = 10 ** (AT_REST / 20)  # a step smaller than a sample at rest cannot click
    worst, where = 0.0, 0
    for i, step in enumerate(largest):
        if step < floor:
            continue
        before = energies[max(0, i - 1 - CLICK_CONTEXT):max(0, i - 1)]
        after = energies[i + 2:i + 2 + CLICK_CONTEXT]
        if not before or not after:
            continue  # the ends have their own test
        around = math.sqrt(max(sum(before) / len(before), sum(after) / len(after), floor * floor * 1e-4))
        standing = 20 * math.log10(step / around)
        if standing > worst:
            worst, where = standing, i
    return worst, where


def _opening(mono: array.array, rate: int) -> float:
    """How far the step from silence to the first sample stands above the root-mean-square step of the 10 ms after."""
    span = mono[:max(2, round(rate * CLICK_WINDOW * CLICK_CONTEXT))]
    steps = [b - a for a, b in zip(span, span[1:])]
    usual = math.sqrt(sum(step * step for step in steps) / len(steps))
    floor = 10 ** (AT_REST / 20)
    return 20 * math.log10(abs(mono[0]) / max(usual, floor * 1e-2)) if abs(mono[0]) >= floor else 0.0


def _seam(mono: array.array, rate: int) -> float:
    """The step from the last sample to the first over the root-mean-square step within 5 ms on either side."""
    span = max(2, round(rate * 0.005))
    beside = list(mono[-span:]) + list(mono[:span])
    steps = [b - a for a, b in zip(beside, beside[1:])]
    across = abs(mono[0] - mono[-1])
    usual = math.sqrt(sum(step * step for step in steps) / len(steps))
    return across / max(usual, 1e-6)


def judge(measures: list[Measure]) -> None:
    """Adds each sound's faults. Loudness is judged against the median of the effects and voices that are not loops,
    less the sound's own gain."""
    heard = [m.loudness for m in measures if not m.intent.loop and m.intent.kind != "tune" and m.peak > SILENT]
    reference = statistics.median(heard) if heard else None
    for m in measures:
        if m.peak <= SILENT:
            m.faults.append(f"is silent: its peak is {m.peak:.1f} dBFS")
            continue
        if m.peak >= CLIPPING or m.full_scale:
            m.faults.append(f"clips: its peak is {m.peak:.2f} dBFS, {m.full_scale} samples at full scale")
        if m.intent.loop:
            if m.seam > SEAM and m.seam_step > 10 ** (AT_REST / 20):
                m.faults.append(f"clicks at its seam: the step there is {m.seam:.1f} times the steps beside it")
            if m.opening > CLICK:
                m.faults.append(f"clicks as it starts: its first sample stands {m.opening:.0f} dB above the steps "
                                "after it")
        else:
            if m.first > AT_REST:
                m.faults.append(f"clicks as it starts: its first sample is at {m.first:.1f} dBFS")
            if m.last > AT_REST:
                m.faults.append(f"clicks as it ends: its last sample is at {m.last:.1f} dBFS")
            if m.lead > LATE:
                m.faults.append(f"starts late: {1000 * m.lead:.0f} ms of silence come first")
        if m.click > CLICK:
            m.faults.append(f"clicks at {m.click_at:.3f} s: a step {m.click:.0f} dB above the sound around it")
        if reference is not None:
            m.expected = reference + m.intent.gain
            if abs(m.loudness - m.expected) > IN_LINE:
                m.faults.append(f"is out of line: {m.loudness:.1f} LUFS where the others give {m.expected:.1f}")


def report(measures: list[Measure]) -> str:
    lines = [f"{'sound':28} {'kind':6} {'s':>5} {'peak':>6} {'first':>6} {'last':>6} {'lead':>5} {'seam':>5} "
             f"{'click':>5} {'LUFS':>6} {'want':>6}  verdict"]
    for m in measures:
        kind = m.intent.kind + ("*" if m.intent.loop else "")
        want = f"{m.expected:6.1f}" if m.expected is not None else f"{'':6}"
        seam = f"{m.seam:5.1f}" if m.intent.loop else f"{'':5}"
        verdict = "; ".join(m.faults) or "ok"
        lines.append(f"{m.name:28} {kind:6} {m.seconds:5.2f} {m.peak:6.1f} {m.first:6.1f} {m.last:6.1f} "
                     f"{1000 * m.lead:5.0f} {seam} {m.click:5.1f} {m.loudness:6.1f} {want}  {verdict}")
    faulty = sum(1 for m in measures if m.faults)
    loud = [m.loudness for m in measures if m.expected is not None and m.peak > SILENT]
    spread = f", loudness from {min(loud):.1f} to {max(loud):.1f} LUFS" if loud else ""
    lines.append(f"{len(measures)} sounds, {faulty} with faults{spread} (* loops; lead in ms; seam in times)")
    return "\n".join(lines)


def db(value: float) -> float:
    return 20 * math.log10(value) if value > 0 else -math.inf


class Unheard(Exception):
    """A sound that could not be listened to, or a program for it that is missing."""


def run(*command) -> bytes:
    program = str(command[0])
    if not shutil.which(program):
        raise Unheard(f"{program} is not installed: it comes with the Debian package {sounds.PACKAGES[program]}")
    done = subprocess.run([str(word) for word in command], capture_output=True, check=False)
    if done.returncode != 0:
        raise Unheard(f"{program} failed on {command[-2]}: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def measure_all(assets: Path, sources: Path) -> list[Measure]:
    known = intents(sources)
    paths = sorted(path for path in assets.iterdir() if path.suffix in (".mp3", ".wav") and path.name in known)
    with ProcessPoolExecutor() as pool:
        measures = list(pool.map(measure, paths, [known[path.name] for path in paths]))
    judge(measures)
    return measures


def main() -> int:
    root = Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", maxsplit=1)[0])
    parser.add_argument("--assets", type=Path, default=root / "build" / "assets", help="the built sounds")
    parser.add_argument("--sources", type=Path, default=root / "assets", help="the sounds.toml files")
    parser.add_argument("--check", action="store_true", help="exit 1 when a sound is missing or has a fault")
    options = parser.parse_args()
    try:
        measures = measure_all(options.assets, options.sources)
    except (Unheard, sounds.AssetError, OSError, tomllib.TOMLDecodeError) as error:
        print(f"the sounds cannot be measured: {error}", file=sys.stderr)
        return 2
    print(report(measures))
    missing = sorted(intents(options.sources).keys() - {m.name for m in measures})
    if missing:
        print(f"not built: {', '.join(missing)}")
    return 1 if options.check and (missing or any(m.faults for m in measures)) else 0


if __name__ == "__main__":
    sys.exit(main())
