"""The asset build's particle files: what a particles.toml makes, and what it refuses."""

import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools" / "assets"))

import particles  # noqa: E402
from job import AssetError  # noqa: E402

FIXTURES = HERE / "fixtures"


def made(sources: Path) -> dict[str, bytes]:
    """Every file that the particle jobs of a folder write, by name."""
    files = {}
    for job in particles.jobs(sources):
        with tempfile.TemporaryDirectory() as scratch:
            job.render(Path(scratch))
            for name in job.outputs:
                files[name] = (Path(scratch) / name).read_bytes()
    return files


def made_from(toml: str) -> dict[str, bytes]:
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "levels" / "desks" / particles.SOURCE
        source.parent.mkdir(parents=True)
        source.write_text(textwrap.dedent(toml))
        return made(Path(folder))


class ParticleFiles(unittest.TestCase):
    def test_each_table_makes_its_file_with_the_same_bytes_every_time(self):
        expected = {path.name: path.read_bytes() for path in (FIXTURES / "expected").glob("*.plist")}
        self.assertEqual(made(FIXTURES), expected)
        self.assertEqual(made(FIXTURES), expected)

    def test_the_bytes_follow_the_values_and_not_their_order(self):
        one = made_from('["a.plist"]\npictures = ["dot.png"]\nspeed = [1.25, 3]\nburst = 4\n')
        other = made_from('["a.plist"]\nburst = 4\nspeed = [1.25, 3]\npictures = ["dot.png"]\n')
        self.assertEqual(one, other)
        self.assertIn(b"<real>1.25</real>", one["a.plist"])
        self.assertIn(b"<integer>4</integer>", one["a.plist"])
        self.assertNotEqual(one, made_from('["a.plist"]\npictures = ["dot.png"]\nspeed = [1.5, 3]\nburst = 4\n'))

    def test_mistakes_are_errors_that_name_the_file_and_the_key(self):
        cases = {
            'pictures = ["dot.png"]\nlifetime = 2': "unknown key 'lifetime'",
            'pictures = ["dot.png"]\nburst = "many"': "'burst' should be",
            'pictures = ["dot.png"]\nlife = [1, 2, 3]': "'life' should be",
            'pictures = ["dot.png"]\ngravity = 9': "'gravity' should be",
            'pictures = ["dot.png"]\ntrail = 1': "'trail' should be",
            'pictures = ["dot.png"]\ncolors = ["red"]': "'colors' should be",
            'pictures = ["dot.png"]\nopacity = 1.5': "'opacity' should be",
            'pictures = ["dot.png"]\nrate = -3': "'rate' should be",
            'pictures = ["dot.png"]\nspeed = nan': "'speed' should be",
            'pictures = []': "'pictures' should be",
            "burst = 3": "'pictures' is missing",
            'pictures = ["dot.png"]\n["a.plist".inner]\nburst = 1': "unknown key 'inner'",
        }
        for body, message in cases.items():
            with self.subTest(body=body):
                with self.assertRaises(AssetError) as raised:
                    made_from(f'["a.plist"]\n{body}\n')
                self.assertIn("levels/desks/particles.toml: a.plist: " + message, str(raised.exception))

    def test_a_table_must_name_a_plist_and_the_file_must_be_toml(self):
        for toml, message in (('["a.json"]\npictures = ["dot.png"]', "[a.json]"),
                              ('["../a.plist"]\npictures = ["dot.png"]', "[../a.plist]"),
                              ('["a.plist"\npictures = ["dot.png"]', "particles.toml: ")):
            with self.subTest(toml=toml):
                with self.assertRaises(AssetError) as raised:
                    made_from(toml)
                self.assertIn(message, str(raised.exception))


if __name__ == "__main__":
    unittest.main()
