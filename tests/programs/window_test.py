"""The real desktop program in a real X window, played with real mouse clicks: the main menu's play button, then the
map's first level button, and the level starts. Xvfb gives the window a screen of its own, and xdotool moves the
pointer and clicks as a hand on a mouse would. Where to click is not written down here: airport-replay plays the same
road at the same window size first and tells where the two buttons stand. Both start with the map's first-visit tour
marked as seen, so that the clicks need not sit through it."""

import json
import os
import queue
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

PROGRAM = os.environ["AIRPORT_PROGRAM"]
REPLAY = os.environ["AIRPORT_REPLAY"]
WIDTH, HEIGHT = 960, 540  # not the game's design size, so that every place is scaled
# Seconds for each step at most. The game's clock drops the time of a slow frame, so on a machine busy with other
# tests, where a software-drawn window may manage a few frames a second, the intro takes minutes of real time.
PATIENCE = 300
SEEN_TOUR = '{"isScrollTime": 2}'


def fresh_data(folder: str) -> str:
    """A data folder as a player's who has seen the map's tour twice, so that the map takes touches at once."""
    (Path(folder) / "settings.json").write_text(SEEN_TOUR)
    return folder


def road() -> tuple[tuple[int, int], tuple[int, int], str]:
    """Where the play button and the map's first level button stand, and the scene that the level button opens, from
    airport-replay in a conversation: one command out, one answer in."""
    with tempfile.TemporaryDirectory() as data:
        driver = subprocess.Popen([REPLAY, "--size", f"{WIDTH}x{HEIGHT}", "--data", fresh_data(data), "--offline"],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

        def say(command: str) -> dict:
            driver.stdin.write(command + "\n")
            driver.stdin.flush()
            return json.loads(driver.stdout.readline())

        def tap(node: dict) -> None:
            x, y, width, height = node["box"]
            say(f"tap {x + width / 2} {y + height / 2}")

        try:
            say("wait 30")  # the intro, until play has popped up
            play = next(node for node in say("nodes")["nodes"] if node["name"] == "play.png" and node["shown"])
            tap(play)
            say("wait 3")  # onto the map
            buttons = [node for node in say("nodes")["nodes"] if node["shown"] and node["name"].startswith("BT_Level_")
                       and node["name"].removeprefix("BT_Level_").removesuffix(".png").isdigit()]
            first = min(buttons, key=lambda node: node["box"][0])
            tap(first)
            level = say("wait 3")["scene"]
        finally:
            driver.stdin.close()
            driver.wait(timeout=PATIENCE)
            driver.stdout.close()
    return window_point(play), window_point(first), level


def window_point(node: dict) -> tuple[int, int]:
    """The middle of a node in the window's pixels, counted from the upper left; the game counts from the lower left."""
    x, y, width, height = node["box"]
    return round(x + width / 2), round(HEIGHT - (y + height / 2))


class Lines:
    """The program's log, line by line, as it comes."""

    def __init__(self, stream):
        self.seen: list[str] = []
        self.coming: queue.Queue = queue.Queue()
        self.reader = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self.reader.start()

    def _read(self, stream):
        with stream:
            for line in stream:
                self.coming.put(line.rstrip("\n"))

    def has(self, wanted: str) -> bool:
        self.drain()
        return wanted in self.seen

    def drain(self):
        while not self.coming.empty():
            self.seen.append(self.coming.get())


def start_screen() -> tuple[subprocess.Popen, str]:
    """Xvfb on the first free display, which it names on a pipe once it takes clients."""
    reading, writing = os.pipe()
    screen = subprocess.Popen(["Xvfb", "-displayfd", str(writing), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
                               "-nolisten", "tcp"], pass_fds=[writing], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(writing)
    number = b""
    deadline = time.monotonic() + 30
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        if select.select([reading], [], [], 1)[0]:
            chunk = os.read(reading, 16)
            if not chunk:
                break
            number += chunk
    os.close(reading)
    if not number.strip():
        screen.kill()
        raise AssertionError("Xvfb named no display")
    return screen, f":{number.decode().strip()}"


def stop(process: subprocess.Popen):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Window(unittest.TestCase):
    def test_real_clicks_lead_from_the_main_menu_into_a_level(self):
        play, level, level_scene = road()
        screen, display = start_screen()
        self.addCleanup(stop, screen)
        environment = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        environment.pop("SDL_VIDEODRIVER", None)
        data = tempfile.TemporaryDirectory()
        self.addCleanup(data.cleanup)
        game = subprocess.Popen([PROGRAM, "--size", f"{WIDTH}x{HEIGHT}", "--data", fresh_data(data.name), "--verbose",
                                 "--offline"], cwd=data.name, env=environment, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.addCleanup(stop, game)
        log = Lines(game.stderr)

        def xdotool(*words) -> str:
            return subprocess.run(["xdotool", *map(str, words)], env=environment, capture_output=True, text=True,
                                  timeout=PATIENCE, check=True).stdout

        window = xdotool("search", "--sync", "--name", "^Airport$").split()[0]
        self.assertEqual(xdotool("getwindowgeometry", window).split()[-1], f"{WIDTH}x{HEIGHT}")

        def click_until(point: tuple[int, int], line: str):
            """Clicks once a second until the log says that the scene has come: a button takes no click while its
            screen is still opening, and the game's clock keeps its own pace in a window that draws slowly."""
            deadline = time.monotonic() + PATIENCE
            while not log.has(line):
                self.assertIsNone(game.poll(), "the game ended:\n" + "\n".join(log.seen[-20:]))
                self.assertLess(time.monotonic(), deadline,
                                f"no '{line}' after clicking at {point}; the log ends:\n" + "\n".join(log.seen[-30:]))
                xdotool("mousemove", "--window", window, *point, "click", "1")
                time.sleep(1)

        deadline = time.monotonic() + PATIENCE
        while not log.has("scene Splash"):
            self.assertLess(time.monotonic(), deadline, "the main menu never started")
            time.sleep(0.2)
        click_until(play, "scene LevelSelect")
        click_until(level, f"scene {level_scene}")

        stop(game)
        self.assertEqual(game.returncode, 0, "the game closes cleanly when asked to")
        log.reader.join(timeout=10)
        log.drain()
        scenes = [line.removeprefix("scene ") for line in log.seen if line.startswith("scene ")]
        self.assertEqual(scenes, ["Splash", "LevelSelect", level_scene])
        self.assertEqual([line for line in log.seen if line.startswith("missing asset")], [])


if __name__ == "__main__":
    sys.exit(unittest.main())
