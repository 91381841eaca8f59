"""Sounds: each table of a sounds.toml is one file of the game, named by its key. See docs/sounds.md.

A sound starts as a tune (ABC, played through a General MIDI soundfont), a spoken phrase or sox's own synthesis. All
three are then shaped the same way: trimmed, faded, brought to one loudness and encoded.
"""

import array
import json
import math
import re
import shlex
import shutil
import struct
import subprocess
import tomllib
from dataclasses import dataclass
from pathlib import Path
from typing import Iterator

from job import AssetError, Job

SOUNDFONT = Path("/usr/share/sounds/sf3/MuseScore_General_Lite.sf3")
# The Debian package behind each program, for the message when one is missing.
PACKAGES = {"abc2midi": "abcmidi", "fluidsynth": "fluidsynth", "sox": "sox", "lame": "lame", "flite": "flite"}
VOICE = ("-voice", "slt", "--setf", "int_f0_target_mean=240", "--setf", "int_f0_target_stddev=90")
# Fixed settings and no ID3 tag, so that the same source gives the same bytes. The LAME header stays: it tells the
# decoder how much padding to drop, which is what lets a tune loop without a gap.
ENCODER = ("lame", "--quiet", "--noreplaygain", "-q", "2", "-V", "4")

LOUDNESS = -14.0  # LUFS over its loudest 400 ms: every sound is brought to this, less its own gain...
PEAK = -1.0  # dBFS: ...unless its peak would then pass this
# The ear's weighting of frequencies for loudness (K-weighting): a high shelf of +4 dB from about 1.7 kHz, and a cut
# below 38 Hz. With a window of four blocks of 100 ms.
EAR = ("treble", "4", "1681.97", "0.7072q", "highpass", "-2", "38.14", "0.5003q")
BLOCK = 0.1
SILENCE = "-60d"  # what counts as silence at either end
KINDS = ("tune", "voice", "synth")
# What each key of a table must hold.
FIELDS = {
    "tune": str, "number": int, "loop": bool, "voice": str, "synth": list,
    "rate": int, "channels": int, "fade": list, "gain": float, "effects": str, "length": float,
}
TUNE_ONLY = ("number",)
FADES = {"tune": (0.005, 0.05), "voice": (0.01, 0.08), "synth": (0.005, 0.05)}


@dataclass(frozen=True)
class Sound:
    source: Path  # the sounds.toml
    name: str
    kind: str
    table: dict

    def option(self, key: str, otherwise=None):
        return self.table.get(key, otherwise)

    @property
    def loop(self) -> bool:
        return self.option("loop", False)

    @property
    def rate(self) -> int:
        return self.option("rate", 44100)

    @property
    def abc(self) -> Path:
        return self.source.parent / self.table["tune"]


def jobs(sources: Path) -> Iterator[Job]:
    for path in sorted(sources.rglob("sounds.toml")):
        try:
            tables = tomllib.loads(path.read_text())
        except (tomllib.TOMLDecodeError, OSError) as error:
            raise AssetError(f"{path}: {error}") from error
        for name, table in tables.items():
            sound = _checked(path, name, table)
            yield Job(path, (name,), _recipe(sound), lambda folder, sound=sound: render(sound, folder))


def _checked(path: Path, name: str, table) -> Sound:
    def fail(problem: str):
        raise AssetError(f"{path}: {name}: {problem}")

    if not isinstance(table, dict):
        fail("needs a table of its own: [\"name\"] with keys below it")
    if "/" in name or Path(name).suffix not in (".mp3", ".wav"):
        fail("the name of a sound is a file name that ends in .mp3 or .wav")
    kinds = [kind for kind in KINDS if kind in table]
    if len(kinds) != 1:
        fail(f"says what it is made from with one of {', '.join(KINDS)}")
    kind = kinds[0]
    for key, value in table.items():
        if key not in FIELDS or (key in TUNE_ONLY and kind != "tune") or (key == "loop" and kind == "voice"):
            fail(f"a {kind} knows no key '{key}'")
        if not _fits(value, FIELDS[key]):
            fail(f"'{key}' must be a {FIELDS[key].__name__}")
    if kind == "synth" and (not table["synth"] or not all(isinstance(chain, str) for chain in table["synth"])):
        fail("'synth' is a list of sox effect chains, each a string")
    if "fade" in table and (len(table["fade"]) != 2 or not all(_fits(time, float) for time in table["fade"])):
        fail("'fade' is [fade-in, fade-out] in seconds")
    if table.get("loop") and ("fade" in table or "length" in table):
        fail("a loop has no fades and no length: it lasts as long as its bars or its layers")
    if table.get("gain", 0) > 0:
        fail("'gain' only turns a sound down, in dB below the others")
    if table.get("channels", 1) not in (1, 2):
        fail("'channels' is 1 or 2")
    return Sound(path, name, kind, table)


def _fits(value, wanted: type) -> bool:
    if wanted is float:
        return isinstance(value, (int, float)) and not isinstance(value, bool)
    if wanted is int:
        return isinstance(value, int) and not isinstance(value, bool)
    return isinstance(value, wanted)


def _recipe(sound: Sound) -> str:
    recipe = json.dumps(sound.table, sort_keys=True)
    if sound.kind == "tune" and sound.abc.is_file():
        recipe += sound.abc.read_text()
    return recipe


def render(sound: Sound, folder: Path):
    made = {"tune": _play_tune, "voice": _speak, "synth": _synthesise}[sound.kind](sound, folder)
    shaped = _shape(sound, made, folder)
    if sound.name.endswith(".wav"):
        _level(shaped, folder / sound.name, sound.option("gain", 0))
    else:
        _level(shaped, folder / "levelled.wav", sound.option("gain", 0))
        _call(*ENCODER, folder / "levelled.wav", folder / sound.name)


# --- Where a sound comes from ---

def _play_tune(sound: Sound, folder: Path) -> Path:
    abc, midi, played = sound.abc, folder / "tune.mid", folder / "played.wav"
    if not abc.is_file():
        raise AssetError(f"there is no tune {abc.name} beside it")
    number = sound.option("number")
    if number is None and len(re.findall(r"^X:", abc.read_text(), re.MULTILINE)) > 1:
        raise AssetError(f"{abc.name} holds several tunes: say which with 'number'")
    printed = _call("abc2midi", abc, *([str(number)] if number is not None else []), "-o", midi)
    errors = [line for line in printed.splitlines() if line.startswith("Error")]
    if errors or not midi.exists():
        raise AssetError(f"{abc.name}: {'; '.join(errors) or 'no tune came out'}")
    if not SOUNDFONT.exists():
        raise AssetError(f"the soundfont {SOUNDFONT} is missing: install musescore-general-soundfont-small")
    _call("fluidsynth", "-n", "-i", "-q", "-r", sound.rate, "-O", "float", "-F", played, SOUNDFONT, midi)
    if not sound.loop:
        return played

    # The notes that ring past the end of a loop belong at its start, where the tune comes round again.
    samples = round(_loop_seconds(midi, abc.name) * sound.rate)
    ringing = _samples(played) > samples
    looped = folder / "looped.wav"
    if ringing:
        _call("sox", "-R", played, folder / "tail.wav", "trim", f"{samples}s")
        _call("sox", "-R", "-m", played, folder / "tail.wav", looped, "trim", "0", f"{samples}s")
    else:
        _call("sox", "-R", played, looped, "pad", "0", f"{samples}s", "trim", "0", f"{samples}s")
    return looped


def _speak(sound: Sound, folder: Path) -> Path:
    spoken = folder / "spoken.wav"
    _call("flite", *VOICE, "-t", sound.table["voice"], "-o", spoken)
    return spoken


def _synthesise(sound: Sound, folder: Path) -> Path:
    """Each chain makes one layer from nothing; the layers start together and are mixed at equal weight."""
    layers = []
    for number, chain in enumerate(sound.table["synth"]):
        layer = folder / f"layer{number}.wav"
        _call("sox", "-R", "-n", "-r", sound.rate, "-c", "1", layer, *shlex.split(chain))
        layers.append(layer)
    if len(layers) == 1:
        return layers[0]
    mixed = folder / "mixed.wav"
    _call("sox", "-R", "-m", *layers, mixed)
    return mixed


# --- What every sound goes through ---

def _shape(sound: Sound, made: Path, folder: Path) -> Path:
    """Rate, channels, the table's own effects, and clean ends: silence trimmed and short fades, unless it loops."""
    shaped = folder / "shaped.wav"
    effects = ["rate", "-v", sound.rate, "channels", sound.option("channels", 2 if sound.kind == "tune" else 1)]
    if sound.kind == "voice":
        effects += ["highpass", "90", "treble", "+3"]  # a little brighter, and no rumble
    effects += shlex.split(sound.option("effects", ""))
    if sound.loop:
        samples = _samples(made)
        effects += ["trim", "0", f"{samples}s"]  # the table's effects may not move the seam
    else:
        fade_in, fade_out = sound.option("fade", FADES[sound.kind])
        effects += ["silence", "1", "0.001", SILENCE]
        if "length" in sound.table:
            effects += ["trim", "0", sound.table["length"]]
        effects += ["reverse", "silence", "1", "0.001", SILENCE, "fade", "h", fade_out, "reverse", "fade", "h", fade_in]
    _call("sox", "-R", made, "-e", "floating-point", "-b", "32", shaped, "gain", "-6", *effects)
    return shaped


def _level(shaped: Path, out: Path, gain: float):
    """Brings the sound to LOUDNESS plus the table's own gain, as the ear hears it, so that a short tap, a long hum, a
    voice and the music sound alike; a sound whose peak would then pass PEAK stops there."""
    peak = _stat(_call("sox", shaped, "-n", "stats"), "Pk lev dB")
    heard = loudness(shaped)
    if peak is None or heard == -math.inf:
        raise AssetError("the sound came out silent")
    change = min(PEAK - peak, LOUDNESS + gain - heard)
    _call("sox", "-R", shaped, "-b", "16", out, "gain", f"{change:.2f}")


def loudness(sound: Path) -> float:
    """The loudness of a sound file's loudest 400 ms in LUFS: the mean square of its K-weighted channels, added up. A
    sound shorter than that counts as if silence followed it, since the ear takes a short sound as a softer one."""
    channels = int(_call("sox", "--i", "-c", sound))
    size = round(float(_call("sox", "--i", "-r", sound)) * BLOCK)
    samples = array.array("f")
    samples.frombytes(_run("sox", sound, "-t", "raw", "-e", "floating-point", "-b", "32", "-", *EAR))
    blocks = [sum(value * value for value in samples[start:start + size * channels]) / size
              for start in range(0, len(samples), size * channels)] or [0.0]
    loudest = max(sum(blocks[i:i + 4]) / 4 for i in range(max(1, len(blocks) - 3)))
    return -0.691 + 10 * math.log10(loudest) if loudest > 0 else -math.inf


def _samples(sound: Path) -> int:
    return int(re.match(r"\d+", _call("sox", "--i", "-s", sound))[0])


def _stat(levels: str, name: str) -> float | None:
    found = re.search(rf"^{re.escape(name)}\s+(-?[\d.]+)", levels, re.MULTILINE)
    return float(found[1]) if found else None


def _loop_seconds(midi: Path, tune: str) -> float:
    """The time from the start of the tune to its last bar line, which must also be where it ends."""
    ticks, per_quarter, tempos, bar = _read_midi(midi)
    bars = ticks / bar
    if round(bars) < 1 or abs(bars - round(bars)) > 0.05:
        raise AssetError(f"{tune} lasts {bars:.2f} bars: a loop lasts a whole number of bars")
    end = round(bars) * bar
    seconds, tick, tempo = 0.0, 0, 500000
    for at, next_tempo in sorted(tempos) + [(end, None)]:
        at = min(at, end)
        seconds += (at - tick) * tempo / per_quarter / 1e6
        tick, tempo = at, next_tempo
    return seconds


def _read_midi(midi: Path) -> tuple[int, int, list[tuple[int, int]], float]:
    """The MIDI file's end in ticks, ticks per quarter note, tempo changes (tick, microseconds a quarter) and the
    length of a bar in ticks from its (first) time signature."""
    data = midi.read_bytes()
    _, tracks, per_quarter = struct.unpack(">HHH", data[8:14])
    end, tempos, bar, at = 0, [], None, 14
    for _ in range(tracks):
        length = struct.unpack(">I", data[at + 4:at + 8])[0]
        track, at = data[at + 8:at + 8 + length], at + 8 + length
        tick, i, status = 0, 0, 0
        while i < len(track):
            delta, i = _number(track, i)
            tick += delta
            if track[i] == 0xFF:
                meta, (size, i) = track[i + 1], _number(track, i + 2)
                body, i = track[i:i + size], i + size
                if meta == 0x51:
                    tempos.append((tick, int.from_bytes(body, "big")))
                elif meta == 0x58 and bar is None:
                    bar = body[0] * 4 / 2 ** body[1] * per_quarter
            elif track[i] in (0xF0, 0xF7):
                size, i = _number(track, i + 1)
                i += size
            else:
                if track[i] & 0x80:
                    status, i = track[i], i + 1
                i += 1 if status >> 4 in (0xC, 0xD) else 2
        end = max(end, tick)
    return end, per_quarter, tempos, bar or 4.0 * per_quarter


def _number(data: bytes, i: int) -> tuple[int, int]:
    """A MIDI variable-length number and the place after it."""
    value = 0
    while True:
        value = (value << 7) | (data[i] & 0x7F)
        i += 1
        if data[i - 1] < 0x80:
            return value, i


def _run(program: str, *arguments) -> bytes:
    """Runs a program for what it writes on its standard output."""
    if not shutil.which(program):
        raise AssetError(f"{program} is not installed: it comes with the Debian package {PACKAGES[program]}")
    done = subprocess.run([program, *map(str, arguments)], capture_output=True, check=False)
    if done.returncode != 0:
        raise AssetError(f"{program} failed: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def _call(program: str, *arguments) -> str:
    """Runs a program and returns what it printed on either stream. sox's warning that it clipped counts as a
    failure, since a clipped sound crackles."""
    if not shutil.which(program):
        raise AssetError(f"{program} is not installed: it comes with the Debian package {PACKAGES[program]}")
    done = subprocess.run([program, *map(str, arguments)], capture_output=True, check=False)
    printed = (done.stdout + done.stderr).decode(errors="replace")
    said = "; ".join(line.strip() for line in printed.splitlines() if line.strip())
    if done.returncode != 0:
        raise AssetError(f"{program} failed: {said}")
    if program == "sox" and "clipped" in printed:
        raise AssetError(f"sox clipped the sound, so turn a layer or an effect down: {said}")
    return printed
