"""Every level the map offers, entered and left by touches alone through airport-replay: from launch through the main
menu onto the map, then each level button in turn (a locked one through its video offer, watched to the end), into
the level, and home to the map again through the menu bar. Run at each screen size that the game must play at."""

import os
import sys
import tempfile
import unittest

from first_road_test import Replay, SIZES

# The map's levels by number, and the scene that each one opens. Level 8's button lies out of sight above the strip
# and opens nothing: first aid is reached from the cabin.
LEVELS = {
    1: "Simulation",
    2: "Cooking",
    3: "Passport",
    4: "TicketMaking",
    5: "Security",
    6: "Cleaning",
    7: "LostFound",
    9: "TowerManagement",
    10: "Makeup",
}


def centre(node: dict) -> tuple[float, float]:
    x, y, width, height = node["box"]
    return x + width / 2, y + height / 2


class EveryLevel(unittest.TestCase):
    def setUp(self):
        self.data = tempfile.TemporaryDirectory()
        self.size = None

    def tearDown(self):
        self.data.cleanup()

    def level_button(self, game: Replay, level: int) -> dict:
        """The level's button on the strip; level 5 lights up and dims, so its picture changes."""
        names = {f"BT_Level_{level}.png"} | ({"BT_Level_5_1.png"} if level == 5 else set())
        found = [node for node in game.nodes() if node["name"] in names and node["shown"]]
        self.assertTrue(found, f"the map shows the button of level {level}")
        return found[-1]

    def bring_into_view(self, game: Replay, level: int, width: float) -> dict:
        """Slides the strip, as a finger would, until the level's button stands well inside the screen."""
        for _ in range(15):
            button = self.level_button(game, level)
            x, y = centre(button)
            if 0.15 * width <= x <= 0.85 * width:
                return button
            shift = max(-0.6 * width, min(0.6 * width, width / 2 - x))
            start = width / 2 - shift / 2
            game.say(f"drag {start:.1f} {y:.1f} {start + shift:.1f} {y:.1f} 30")
            game.say("wait 2")  # the strip glides and comes to rest
        self.fail(f"the button of level {level} cannot be brought into view")

    def watch_the_video(self, game: Replay) -> None:
        """The video offer of a locked level: the child asks for the video and watches it; the lock opens and the offer
        goes away by itself."""
        offer = game.shown("BT_video_ad.png")
        self.assertTrue(offer, "a locked level offers its video")
        answer = game.tap(offer[-1])
        self.assertIn("loadAdcolony_Reward", [event["name"] for event in answer["events"] if event["kind"] == "java"])
        game.say("java myCppFunction")  # the video has been watched to its end
        game.say("wait 0.5")
        self.assertFalse(game.shown("Alert_video_ad.png"), "the offer closes once the lock is open")

    def go_home(self, game: Replay) -> None:
        """Out of a level by its menu bar: the menu button opens the bar, the home button leads to the map."""
        for _ in range(20):
            if game.say("state")["input"]:
                break
            game.say("wait 1")  # the level's opening, with its input off
        game.tap(game.shown("BT_Menu.png")[-1])
        game.say("wait 1")
        game.tap(game.shown("BT_Home.png")[-1])
        self.assertEqual(game.say("wait 2")["scene"], "LevelSelect")
        game.say("wait 1")

    def play(self, size: str):
        width = float(size.split("x")[0])
        game = Replay(size, 1, self.data.name)
        try:
            game.say("online")  # a video can be had only online
            game.say("wait 20")  # the loading overlay and the intro
            game.tap(game.shown("play.png")[-1])
            self.assertEqual(game.say("wait 2")["scene"], "LevelSelect")
            game.say("wait 12")  # the first visit's tour of the map

            for level, scene in LEVELS.items():
                with self.subTest(size=size, level=level):
                    game.tap(self.bring_into_view(game, level, width))
                    answer = game.say("wait 0.5")
                    if answer["scene"] == "LevelSelect" and game.shown("Alert_video_ad.png"):
                        self.watch_the_video(game)
                        game.tap(self.bring_into_view(game, level, width))
                    self.assertEqual(game.say("wait 3")["scene"], scene)
                    self.go_home(game)
        finally:
            game.close()

        entered = [event["name"] for event in game.events if event["kind"] == "scene"]
        self.assertEqual(entered[:2], ["Splash", "LevelSelect"])
        self.assertEqual([name for name in entered[2:] if name != "LevelSelect"], list(LEVELS.values()))
        missing = [event["name"] for event in game.events if event["kind"] == "missing"]
        self.assertEqual(missing, [])

    def test_every_level_from_the_map_and_back_at_every_size(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.data.cleanup()
                self.data = tempfile.TemporaryDirectory()
                self.play(size)


if __name__ == "__main__":
    sys.exit(unittest.main())
