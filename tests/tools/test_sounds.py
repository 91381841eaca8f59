"""The sound build, run for real on tiny sources: lengths, levels, clean ends and seams, repeatable bytes, and errors
that name their file."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "assets"))

import build  # noqa: E402
import sounds  # noqa: E402
from job import AssetError  # noqa: E402

# Two bars of 4/4 at 120 crotchets a minute: exactly 4 seconds. The first bar rests, and the chord of the second rings
# on past the end, so whatever sounds at the start of the loop is that chord coming round again.
LOOP = """X:1
M:4/4
L:1/8
Q:1/4=120
K:C
V:1
%%MIDI program 0
z8 | [ceg]8 |
V:2
%%MIDI program 32
z8 | C,8 |
"""

CHIME = """X:1
M:4/4
L:1/8
Q:1/4=160
K:G
%%MIDI program 14
g2 d2 B4 |
"""

SOUNDS = """
["music.mp3"]
tune = "loop.abc"
loop = true

["music.wav"]
tune = "loop.abc"
loop = true

["chime.mp3"]
tune = "chime.abc"
fade = [0.005, 0.3]

["great.mp3"]
voice = "Great job!"

["thud.wav"]
synth = [
  "synth 0.3 brownnoise lowpass 300 fade q 0.003 0.3 0.27",
  "synth 0.2 sine 90:45 fade q 0.002 0.2 0.18",
]

["tap.wav"]
synth = ["synth 0.08 sine 900:600 fade q 0.002 0.08 0.06"]

["hum.wav"]
synth = ["synth 1.5 sine 220 vol 0.5 fade q 0.1 1.5 0.3"]

["soft_hum.wav"]
synth = ["synth 1.5 sine 220 vol 0.5 fade q 0.1 1.5 0.3"]
gain = -6.0

# Starts where it ends, halfway up its ramp; kept to the sample, as a loop is.
["buzz.wav"]
synth = ["synth 1 sawtooth 100 0 50 lowpass 700"]
loop = true
"""


def make_sources(folder: Path, files: dict[str, str]) -> Path:
    home = folder / "sources" / "desks"
    home.mkdir(parents=True)
    for name, text in files.items():
        (home / name).write_text(text)
    return folder / "sources"


def errors_of(sources: Path, output: Path) -> list[str]:
    try:
        return build.build(sources, output)
    except AssetError as error:
        return [str(error)]


def seconds(path: Path) -> float:
    return float(subprocess.run(["sox", "--i", "-D", path], capture_output=True, check=True, text=True).stdout)


def peak_db(path: Path) -> float:
    stats = subprocess.run(["sox", path, "-n", "stats"], capture_output=True, check=True, text=True).stderr
    return float(re.search(r"^Pk lev dB\s+(-?[\d.]+)", stats, re.MULTILINE)[1])


def samples_of(path: Path) -> list[int]:
    """The first channel of a 16-bit WAV file."""
    with wave.open(str(path)) as sound:
        frames = sound.readframes(sound.getnframes())
        width = 2 * sound.getnchannels()
    return [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), width)]


def gapless_length(path: Path) -> int:
    """The samples that a gapless decoder plays from an MP3: all frames less the encoder's delay and padding, as the
    encoder's info header gives them."""
    data = path.read_bytes()
    info = max(data.find(b"Xing"), data.find(b"Info"))
    frames = int.from_bytes(data[info + 8:info + 12], "big")
    delay_and_padding = data[data.find(b"LAME") + 21:][:3]
    delay = delay_and_padding[0] << 4 | delay_and_padding[1] >> 4
    padding = (delay_and_padding[1] & 0x0F) << 8 | delay_and_padding[2]
    return frames * 1152 - delay - padding


class Rendering(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp())
        sources = make_sources(cls.folder, {"sounds.toml": SOUNDS, "loop.abc": LOOP, "chime.abc": CHIME})
        cls.first, cls.second = cls.folder / "first", cls.folder / "second"
        cls.errors = build.build(sources, cls.first) + build.build(sources, cls.second)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_every_kind_renders_to_its_length(self):
        self.assertEqual(self.errors, [])
        # An MP3 file reads a little longer than it plays: the encoder's delay and padding.
        for name, shortest, longest in [("music.wav", 4.0, 4.0), ("chime.mp3", 0.9, 2.5), ("great.mp3", 0.4, 1.5),
                                        ("thud.wav", 0.25, 0.3)]:
            with self.subTest(name):
                self.assertGreaterEqual(seconds(self.first / name), shortest)
                self.assertLessEqual(seconds(self.first / name), longest)

    def test_a_loop_lasts_its_bars_to_the_sample_and_meets_itself_smoothly(self):
        self.assertEqual(gapless_length(self.first / "music.mp3"), 4 * 44100)
        samples = samples_of(self.first / "music.wav")
        self.assertEqual(len(samples), 4 * 44100)
        # The chord rings across the seam, so the last sample leads into the first like any two neighbours.
        steps = sorted(abs(b - a) for a, b in zip(samples, samples[1:]))
        self.assertLessEqual(abs(samples[0] - samples[-1]), steps[len(steps) * 99 // 100])
        self.assertGreater(max(map(abs, samples[:4410])), 100)

    def test_levels_peak_just_below_full_scale_and_ends_are_quiet(self):
        for name in ("music.mp3", "chime.mp3", "great.mp3", "thud.wav"):
            with self.subTest(name):
                self.assertLess(peak_db(self.first / name), -0.5)
                self.assertGreater(peak_db(self.first / name), -8)
        thud = samples_of(self.first / "thud.wav")
        self.assertLess(max(map(abs, thud[:3] + thud[-3:])), 200)

    def test_every_sound_is_as_loud_as_the_next_unless_its_peak_or_its_gain_says_otherwise(self):
        for name in ("chime.mp3", "great.mp3", "tap.wav", "hum.wav", "soft_hum.wav", "thud.wav"):
            with self.subTest(name):
                wanted = sounds.LOUDNESS + (-6 if name == "soft_hum.wav" else 0)
                heard = sounds.loudness(self.first / name)
                if peak_db(self.first / name) < sounds.PEAK - 0.1:
                    self.assertAlmostEqual(heard, wanted, delta=1.0)
                else:
                    self.assertLess(heard, wanted + 1.0)  # a peaky sound stops at the peak, below the others

    def test_a_loop_of_layers_keeps_its_length_and_its_ends(self):
        buzz = samples_of(self.first / "buzz.wav")
        self.assertEqual(len(buzz), 44100)
        steps = sorted(abs(b - a) for a, b in zip(buzz, buzz[1:]))
        self.assertLessEqual(abs(buzz[0] - buzz[-1]), steps[len(steps) * 99 // 100])

    def test_rendering_again_gives_the_same_bytes(self):
        for name in ("music.mp3", "music.wav", "chime.mp3", "great.mp3", "thud.wav", "buzz.wav"):
            with self.subTest(name):
                self.assertEqual((self.first / name).read_bytes(), (self.second / name).read_bytes())


class Errors(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)

    def assert_named(self, message: str, name: str, cause: str, folder: Path | None = None):
        self.assertIn(str((folder or self.folder) / "sources" / "desks" / "sounds.toml"), message)
        self.assertIn(name, message)
        self.assertIn(cause, message)

    def test_a_failed_render_names_its_file_and_the_others_still_render(self):
        sounds = """
            ["short.mp3"]
            tune = "short.abc"
            loop = true
            ["broken.mp3"]
            tune = "broken.abc"
            ["absent.mp3"]
            tune = "absent.abc"
            ["typo.mp3"]
            synth = ["synth 0.1 sine 440 lowpas 300"]
            ["loud.mp3"]
            synth = ["synth 0.1 sine 440 vol 3"]
            ["silent.wav"]
            synth = ["synth 0.1 sine 440 vol 0"]
            ["fine.wav"]
            synth = ["synth 0.1 sine 440"]
        """
        sources = make_sources(self.folder, {
            "sounds.toml": sounds,
            "short.abc": "X:1\nM:4/4\nL:1/4\nQ:1/4=240\nK:C\nCDEF|G\n",
            "broken.abc": "X:1\nM:4/4\nL:1/8\nK:C\nCDE] (((|\n",
        })
        errors = errors_of(sources, self.folder / "out")
        causes = {"short.mp3": "whole number of bars", "broken.mp3": "broken.abc: Error", "absent.mp3": "absent.abc",
                  "typo.mp3": "sox failed", "loud.mp3": "clipped", "silent.wav": "silent"}
        self.assertEqual(len(errors), len(causes))
        for name, cause in causes.items():
            with self.subTest(name):
                self.assert_named(next(error for error in errors if f": {name}: " in error), name, cause)
        self.assertTrue((self.folder / "out" / "fine.wav").exists())

    def test_a_missing_program_is_named_with_its_package(self):
        sources = make_sources(self.folder, {"sounds.toml": '["praise.mp3"]\nvoice = "Hooray"\n'})
        without_flite = self.folder / "bin"
        without_flite.mkdir()
        for program in ("sox", "lame"):
            (without_flite / program).symlink_to(shutil.which(program))
        with mock.patch.dict(os.environ, {"PATH": str(without_flite)}):
            errors = errors_of(sources, self.folder / "out")
        self.assertEqual(len(errors), 1)
        self.assert_named(errors[0], "praise.mp3", "flite is not installed: it comes with the Debian package flite")

    def test_a_table_that_cannot_be_read_is_refused_before_anything_renders(self):
        cases = [
            ('["a.mp3"]\nvoice = "Hi"\nfades = [0, 1]\n', "a.mp3", "knows no key 'fades'"),
            ('["a.mp3"]\nvoice = "Hi"\nsynth = ["synth 1 sine 440"]\n', "a.mp3", "one of tune, voice, synth"),
            ('["a.ogg"]\nvoice = "Hi"\n', "a.ogg", "ends in .mp3 or .wav"),
            ('["a.mp3"]\nvoice = "Hi"\nfade = 0.1\n', "a.mp3", "'fade' must be a list"),
            ('["a.mp3"]\ntune = "x.abc"\nloop = true\nfade = [0, 1]\n', "a.mp3", "a loop has no fades"),
            ('["a.mp3"]\nvoice = "Hi"\ngain = 3\n', "a.mp3", "only turns a sound down"),
            ('["a.mp3"]\nvoice = "Hi"\nloop = true\n', "a.mp3", "a voice knows no key 'loop'"),
            ('["a.mp3"]\nsynth = ["synth 1 sine 99"]\nloop = true\nlength = 1\n', "a.mp3", "a loop has no fades"),
            ('["a.mp3"\nvoice = "Hi"\n', "", "line 1"),
        ]
        for toml, name, cause in cases:
            with self.subTest(toml):
                folder = Path(tempfile.mkdtemp(dir=self.folder))
                errors = errors_of(make_sources(folder, {"sounds.toml": toml}), folder / "out")
                self.assertEqual(len(errors), 1)
                self.assert_named(errors[0], name, cause, folder)
                self.assertFalse(name and (folder / "out" / name).exists())


if __name__ == "__main__":
    unittest.main()
