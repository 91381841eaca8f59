"""`cmake --install` into a fresh prefix, and the installed game started from another folder: it finds its pictures
and sounds from its own place, opens the main menu without a missing file, and closes cleanly when asked to. The
desktop's entry names the installed program and its icon is there."""

import os
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

BUILD = Path(os.environ["AIRPORT_BUILD"])
CMAKE = os.environ.get("CMAKE", "cmake")


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = Path(cls.scratch.name)
        cls.prefix = cls.folder / "games prefix"  # a space on the way, as in many a home folder
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", cls.prefix], check=True, capture_output=True,
                       timeout=300)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_the_installed_game_runs_from_any_folder(self):
        program = self.prefix / "bin" / "airport"
        installed = self.prefix / "share" / "airport" / "assets"
        built = {path.name for path in (BUILD / "assets").iterdir() if not path.name.startswith(".")}
        self.assertEqual({path.name for path in installed.iterdir()}, built)

        elsewhere = self.folder / "elsewhere"
        elsewhere.mkdir()
        environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([program, "--data", elsewhere / "data", "--verbose", "--offline"], cwd=elsewhere,
                                env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        try:
            lines = []
            deadline = time.monotonic() + 60
            while "scene Splash" not in lines and time.monotonic() < deadline:
                line = game.stderr.readline()
                if not line:
                    break
                lines.append(line.strip())
            self.assertIn("scene Splash", lines, "\n".join(lines))
            time.sleep(2)  # the menu's first pictures and sounds load meanwhile
            game.send_signal(signal.SIGTERM)
            lines += game.stderr.read().splitlines()
            self.assertEqual(game.wait(timeout=30), 0)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
            game.stderr.close()
        self.assertIn(f"assets from {installed}", "\n".join(lines))
        self.assertEqual([line for line in lines if line.startswith("missing asset")], [])

    def test_the_desktop_finds_the_game_its_icon_and_the_licences(self):
        entry = self.prefix / "share" / "applications" / "airport.desktop"
        fields = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
        self.assertEqual(shlex.split(fields["Exec"]), [str(self.prefix / "bin" / "airport")])
        self.assertEqual(fields["Icon"], "airport")
        checked = subprocess.run([shutil.which("desktop-file-validate") or "desktop-file-validate", entry],
                                 capture_output=True, text=True, check=False)
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))

        licences = self.prefix / "share" / "doc" / "airport" / "licences"
        self.assertEqual(sorted(path.name for path in licences.iterdir()),
                         ["flite", "fonts-comic-neue", "fonts-quicksand", "musescore-general-soundfont-small"])

        icon = (self.prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "airport.png").read_bytes()
        self.assertEqual(icon[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", icon[16:24]), (256, 256))


if __name__ == "__main__":
    sys.exit(unittest.main())
