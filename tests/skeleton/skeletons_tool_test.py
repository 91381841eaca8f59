"""The asset build's skeletons: each part lands on the page and in the setup pose where it was drawn, and a mistake
names its file and its part."""

import json
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools" / "assets"))

import skeletons  # noqa: E402
from job import AssetError  # noqa: E402

# A body with a dot drawn over it, and shut eyes on a hidden layer. At 1.5 pixels a point every edge is a whole pixel.
DRAWING = """<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <g id="body">
    <rect x="10" y="20" width="30" height="40" fill="#ff0000"/>
    <rect id="dot" x="20" y="30" width="10" height="10" fill="#0000ff"/>
  </g>
  <g style="display:none"><rect id="shut" x="0" y="0" width="10" height="10" fill="#00ff00"/></g>
  <g id="empty"/>
</svg>"""

RIG = """
[[bones]]
name = "root"
pivot = [50, 100]

[[bones]]
name = "arm"
parent = "root"
pivot = [25, 20]

[[slots]]
name = "body"
bone = "root"

[[slots]]
name = "dot"
bone = "arm"

[animations.Blink]
bones.arm.move = [[0, 0, 0], [1, 2, 5, "out"]]
slots.dot.picture = [[1, "shut"], [1.1, "dot"]]
"""


def build(rig: str, drawing: str = DRAWING, base: str | None = None) -> dict[str, bytes]:
    """The files that the rig Test.rig.toml makes, by name; `base` is shared.toml beside it."""
    with tempfile.TemporaryDirectory() as folder:
        sources = Path(folder)
        if base is not None:
            (sources / "shared.toml").write_text(textwrap.dedent(base))
        (sources / "style.css").write_text("")
        (sources / "filters.svg").write_text('<svg xmlns="http://www.w3.org/2000/svg"/>')
        (sources / "Test.svg").write_text(drawing)
        (sources / "Test.rig.toml").write_text(textwrap.dedent(rig))
        files = {}
        for job in skeletons.jobs(sources):
            output = sources / "out"
            output.mkdir()
            job.render(output)
            files.update({name: (output / name).read_bytes() for name in job.outputs})
        return files


class Skeletons(unittest.TestCase):
    def test_parts_land_where_they_were_drawn(self):
        files = build(RIG)
        atlas = json.loads(files["Test.atlas"])
        self.assertEqual(atlas["page"], "Test.png")
        pictures = atlas["pictures"]
        # place in the setup pose (from the middle of the lower edge, y up) and size in pixels
        expected = {"body": (-40, 40, 45, 60), "dot": (-30, 60, 15, 15), "shut": (-50, 90, 15, 15)}
        for name, (left, bottom, width, height) in expected.items():
            got = pictures[name]
            self.assertEqual((got["left"], got["bottom"], got["width"], got["height"]), (left, bottom, width, height),
                             name)

        width, height, rows = skeletons.read_png(files["Test.png"])
        colours = {"body": b"\xff\x00\x00\xff", "dot": b"\x00\x00\xff\xff", "shut": b"\x00\xff\x00\xff"}
        for name, colour in colours.items():
            at = pictures[name]
            for row in rows[at["y"]:at["y"] + at["height"]]:
                # the whole picture is its own colour: the dot drawn over the body is a picture of its own
                self.assertEqual(bytes(row[at["x"] * 4:(at["x"] + at["width"]) * 4]), colour * at["width"], name)
        # and nothing else is on the page
        covered = {(x, y) for at in pictures.values()
                   for y in range(at["y"], at["y"] + at["height"]) for x in range(at["x"], at["x"] + at["width"])}
        stray = [(x, y) for y in range(height) for x in range(width) if rows[y][x * 4 + 3] and (x, y) not in covered]
        self.assertEqual(stray, [])

    def test_the_skeleton_counts_from_the_origin_with_y_up(self):
        skeleton = json.loads(build(RIG)["Test.json"])
        self.assertEqual(skeleton["bones"][1], {"name": "arm", "parent": "root", "x": -25, "y": 80})
        self.assertEqual(skeleton["slots"], [{"name": "body", "bone": "root", "picture": "body"},
                                             {"name": "dot", "bone": "arm", "picture": "dot"}])
        blink = skeleton["animations"]["Blink"]
        self.assertEqual(blink["duration"], 1.1)
        self.assertEqual(blink["bones"]["arm"]["move"], [[0, 0, 0], [1, 2, -5, "out"]])  # down in the drawing

    def test_the_same_sources_give_the_same_bytes(self):
        self.assertEqual(build(RIG), build(RIG))

    def test_a_rig_lays_its_own_tables_over_its_base(self):
        child = """
        base = "shared.toml"

        [[bones]]
        name = "arm"
        pivot = [30, 20]

        [[bones]]
        name = "tail"
        parent = "root"
        pivot = [50, 90]

        [animations.Blink]
        slots.dot.picture = [[2, "shut"]]
        """
        skeleton = json.loads(build(child, base=RIG)["Test.json"])
        self.assertEqual([bone["name"] for bone in skeleton["bones"]], ["root", "arm", "tail"])
        # the arm keeps its parent and its place in the list, and moves
        self.assertEqual(skeleton["bones"][1], {"name": "arm", "parent": "root", "x": -20, "y": 80})
        blink = skeleton["animations"]["Blink"]
        self.assertEqual(blink["slots"]["dot"]["picture"], [[2, "shut"]])  # the rig's own track
        self.assertEqual(blink["bones"]["arm"]["move"], [[0, 0, 0], [1, 2, -5, "out"]])  # the base's
        for case, (rig, shared, words) in {
            "no such base": ('base = "gone.toml"\n', RIG, ["Test.rig.toml", "base", "gone.toml"]),
            "a base of a base": ('base = "shared.toml"\n', 'base = "other.toml"\n' + RIG, ["may not have a base"]),
        }.items():
            with self.subTest(case), self.assertRaises(AssetError) as raised:
                build(rig, base=shared)
            for word in words:
                self.assertIn(word, str(raised.exception), case)

    def test_mistakes_name_the_file_and_the_part(self):
        cases = {
            "a part that is not drawn": (RIG.replace('name = "dot"\nbone', 'name = "dot"\npart = "ghost"\nbone'),
                                         ["Test.rig.toml", "slot dot", "no part ghost"]),
            "a part that draws nothing": (RIG.replace('[1.1, "dot"]', '[1.1, "empty"]'), ["part empty draws nothing"]),
            "a parent listed after": (RIG.replace('parent = "root"', 'parent = "hand"'), ["bone arm", "hand"]),
            "an unknown bone": (RIG + 'bones.leg.rotate = [[0, 1]]\n', ["animation Blink, bone leg"]),
            "a bad easing": (RIG.replace('"out"', '"wobbly"'), ["animation Blink, bone arm, move", "wobbly"]),
            "keys out of order": (RIG.replace("[1.1,", "[0.5,"), ["slot dot, picture", "0.5"]),
            "a misspelt key": (RIG.replace("pivot = [25, 20]", "pivit = [25, 20]"), ["bone arm", "pivit"]),
            "not TOML": (RIG + "[[bones\n", ["Test.rig.toml"]),
        }
        for case, (rig, words) in cases.items():
            with self.subTest(case), self.assertRaises(AssetError) as raised:
                build(rig)
            for word in words:
                self.assertIn(word, str(raised.exception), case)


if __name__ == "__main__":
    unittest.main()
