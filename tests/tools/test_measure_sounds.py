"""The sound check, run on small sounds made for it with sox: each fault that it must hear, a clean sound beside each
that it must let pass, and its answer on the command line."""

import array
import math
import subprocess
import sys
import tempfile
import unittest
import wave
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "assets"))

import measure_sounds  # noqa: E402

# Each sound: how sox makes it, its table in the sources, and the fault the check must find in it ("" for none).
# The clean ones are soft tones of about one loudness, which sets the line that the others are held to.
SOUNDS = {
    "tone_a.wav": ("synth 0.5 sine 440 fade q 0.01 0.5 0.2 gain -n -15", "", ""),
    "tone_b.wav": ("synth 0.5 sine 523 fade q 0.01 0.5 0.2 gain -n -15", "", ""),
    "tone_c.wav": ("synth 0.5 sine 659 fade q 0.01 0.5 0.2 gain -n -15", "", ""),
    # Through the encoder, which pads the start: the game's decoder drops that padding, and so must the check.
    "tone_d.mp3": ("synth 0.5 sine 587 fade q 0.01 0.5 0.2 gain -n -15", "", ""),
    "hum.wav": ("synth 1 sine 110 gain -n -15", "loop = true", ""),
    "quiet_on_purpose.wav": ("synth 0.5 sine 440 fade q 0.01 0.5 0.2 gain -n -35", "gain = -20.0", ""),
    # A blip too short to be loud, that reaches full scale.
    "clipped.wav": ("synth 0.03 sine 440 fade q 0.01 0.03 0.01 gain -n 0", "", "clips"),
    "hard_start.wav": ("synth 0.4 sine 200 0 25 fade q 0 0.4 0.2 gain -n -15", "", "clicks as it starts"),
    "hard_end.wav": ("synth 0.40125 sine 200 fade q 0.01 0 0 gain -n -15", "", "clicks as it ends"),
    "silent.wav": ("synth 0.4 sine 440 fade q 0.01 0.4 0.2 gain -n -50", "", "is silent"),
    "late.wav": ("synth 0.3 sine 440 fade q 0.01 0.3 0.2 gain -n -15 pad 0.1", "", "starts late"),
    "too_soft.wav": ("synth 0.5 sine 440 fade q 0.01 0.5 0.2 gain -n -32", "", "out of line"),
    "too_loud.wav": ("synth 0.5 pinknoise fade q 0.01 0.5 0.2 gain -n -1", "", "out of line"),
    "loop_seam.wav": ("synth 1 sine 112.25 gain -n -15", "loop = true", "clicks at its seam"),
}
# A loop that meets itself well but starts at its crest: 100 whole waves of a cosine.
CREST = [round(5800 * math.cos(2 * math.pi * 100 * n / 44100)) for n in range(44100)]
# A soft tone that a layer starting at its crest cuts into, half way: a click inside the sound.
LAYERED = ("synth 0.6 sine 150 fade q 0.01 0.6 0.1 gain -n -15", "synth 0.2 sine 440 0 25 vol 0.1 pad 0.2",
           "clicks at")


def make(folder: Path) -> tuple[Path, Path]:
    assets, sources = folder / "assets", folder / "sources"
    assets.mkdir()
    sources.mkdir()
    tables = []
    for name, (effects, table, _) in SOUNDS.items():
        wav = assets / (Path(name).stem + ".wav")
        subprocess.run(["sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", wav, *effects.split()], check=True,
                       capture_output=True)
        if name.endswith(".mp3"):
            subprocess.run(["lame", "--quiet", "-V", "4", wav, assets / name], check=True)
            wav.unlink()
        tables.append(f'["{name}"]\nsynth = []\n{table}\n')
    layers = [folder / "under.wav", folder / "over.wav"]
    for layer, effects in zip(layers, LAYERED[:2]):
        subprocess.run(["sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", layer, *effects.split()], check=True)
    subprocess.run(["sox", "-R", "-m", "-v", "1", layers[0], "-v", "1", layers[1], assets / "layered.wav"], check=True)
    tables.append('["layered.wav"]\nsynth = []\n')
    with wave.open(str(assets / "loop_crest.wav"), "wb") as crest:
        crest.setnchannels(1)
        crest.setsampwidth(2)
        crest.setframerate(44100)
        crest.writeframes(array.array("h", CREST).tobytes())
    tables.append('["loop_crest.wav"]\nsynth = []\nloop = true\n')
    (sources / "sounds.toml").write_text("\n".join(tables))
    return assets, sources


class Hearing(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.assets, cls.sources = make(Path(cls.folder.name))
        cls.measures = {m.name: m for m in measure_sounds.measure_all(cls.assets, cls.sources)}

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_each_fault_is_heard_and_nothing_else(self):
        wanted = {name: fault for name, (_, _, fault) in SOUNDS.items()} | {"layered.wav": LAYERED[2],
                                                                           "loop_crest.wav": "clicks as it starts"}
        self.assertEqual(self.measures.keys(), wanted.keys())
        for name, fault in wanted.items():
            with self.subTest(name):
                faults = self.measures[name].faults
                if fault:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(fault, faults[0])
                else:
                    self.assertEqual(faults, [])

    def test_the_report_names_every_sound_and_tallies_the_faults(self):
        report = measure_sounds.report(list(self.measures.values()))
        for name in self.measures:
            self.assertIn(name, report)
        faulty = sum(1 for _, _, fault in SOUNDS.values() if fault) + 2
        self.assertIn(f"{len(self.measures)} sounds, {faulty} with faults", report)

    def test_the_check_fails_on_a_fault_or_a_sound_not_built(self):
        tool = Path(measure_sounds.__file__)

        def check(sources: Path) -> int:
            return subprocess.run([sys.executable, "-B", tool, "--check", "--assets", self.assets, "--sources",
                                   sources], capture_output=True, check=False).returncode

        self.assertEqual(check(self.sources), 1)
        with tempfile.TemporaryDirectory() as folder:
            clean = Path(folder)
            (clean / "sounds.toml").write_text("".join(f'["{name}"]\nsynth = []\n' for name in (
                "tone_a.wav", "tone_b.wav", "tone_c.wav", "tone_d.mp3")))
            self.assertEqual(check(clean), 0)
            (clean / "sounds.toml").write_text((clean / "sounds.toml").read_text() + '["never_built.mp3"]\n')
            self.assertEqual(check(clean), 1)


if __name__ == "__main__":
    unittest.main()
