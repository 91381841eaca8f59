"""A new player's first road, played by touches alone through airport-replay on the real game and its assets:
the intro, Play, the map's tour, passport control with its four passengers, the fireworks, the level-complete
board and back to the map. Run at each screen size that the game must play at."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

REPLAY = os.environ["AIRPORT_REPLAY"]
SIZES = [size for size in os.environ.get("AIRPORT_ROAD_SIZES", "1024x768 1920x1080").split()]


class Replay:
    """airport-replay in a conversation: one command out, one answer in."""

    def __init__(self, size: str, seed: int, data: str):
        self.process = subprocess.Popen(
            [REPLAY, "--size", size, "--seed", str(seed), "--data", data, "--offline"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.events: list[dict] = []

    def say(self, command: str) -> dict:
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise AssertionError(f"airport-replay ended at: {command}")
        answer = json.loads(line)
        self.events += answer["events"]
        return answer

    def nodes(self) -> list[dict]:
        return self.say("nodes")["nodes"]

    def shown(self, name: str) -> list[dict]:
        """The nodes now on screen that show this picture, topmost last."""
        return [node for node in self.nodes() if node["name"] == name and node["shown"] and node["opacity"] > 0]

    def tap(self, node: dict) -> dict:
        x, y, width, height = node["box"]
        return self.say(f"tap {x + width / 2:.1f} {y + height / 2:.1f}")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)


class FirstRoad(unittest.TestCase):
    def play(self, size: str, seed: int):
        with tempfile.TemporaryDirectory() as data:
            game = Replay(size, seed, data)
            try:
                self.assertEqual(game.say("wait 0.1")["scene"], "Splash")
                game.say("wait 20")  # the loading overlay and the intro
                game.tap(game.shown("play.png")[-1])
                self.assertEqual(game.say("wait 2")["scene"], "LevelSelect")

                game.say("wait 10")  # the first visit's tour of the map
                game.tap(game.shown("BT_Level_3.png")[-1])
                self.assertEqual(game.say("wait 2")["scene"], "Passport")

                queue = [node["tag"] for node in game.nodes() if node["name"].endswith("_Standing_Animation.json")]
                game.tap(game.shown("Visa_BG_rightdoor.png")[-1])
                game.say("wait 25")  # the doors open, four passengers queue, the first reaches the desk
                for passenger in range(4):
                    wanted = next(node["name"] for node in game.nodes() if node["shown"] and
                                  node["name"].startswith("Visa_Passport_") and node["box"][2] > 0)
                    number = wanted.removeprefix("Visa_Passport_").removesuffix(".png")
                    wrong = next(n for n in "1234" if n != number)
                    game.tap(game.shown(f"Visa_Stamp_{wrong}.png")[-1])
                    game.say("wait 1")
                    game.tap(game.shown(f"Visa_Stamp_{number}.png")[-1])
                    game.say("wait 16")

                board = game.shown("Alert_levelup.png")
                self.assertTrue(board, "the level-complete board shows")
                game.say("wait 3")
                game.tap(game.shown("BT_Menu.png")[-1])
                self.assertEqual(game.say("wait 2")["scene"], "LevelSelect")
            finally:
                game.close()

        scenes = [event["name"] for event in game.events if event["kind"] == "scene"]
        self.assertEqual(scenes, ["Splash", "LevelSelect", "Passport", "LevelSelect"])
        effects = [event["name"] for event in game.events if event["kind"] == "effect"]
        self.assertEqual(effects.count("stamp_sfx.mp3"), 4)
        self.assertEqual(effects.count("win_contest_music.mp3"), 1)
        self.assertGreaterEqual(effects.count("cheer.mp3"), 4)
        missing = [event["name"] for event in game.events if event["kind"] == "missing"]
        self.assertEqual(missing, [])
        return tuple(queue)

    def test_the_first_road_at_every_size_and_in_both_queue_orders(self):
        for size in SIZES:
            queues = set()
            for seed in (1, 2, 3):
                with self.subTest(size=size, seed=seed):
                    queues.add(self.play(size, seed))
            self.assertEqual(len(queues), 2, f"both queue orders at {size}")


if __name__ == "__main__":
    sys.exit(unittest.main())
