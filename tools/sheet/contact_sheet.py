#!/usr/bin/env python3
"""The contact sheet: every scene, popup and recipe of the game caught in the middle of play, side by side on one
picture, so that one look tells whether they are all one game by one hand.

Each shot is played on airport-replay by touches alone, from the moment its scene opens, in a process of its own with
a fresh writable folder; the shots are then laid out in a grid by ImageMagick's montage, each under its name. A
reference picture given with --beside comes first, at the same size as the shots.

    tools/sheet/contact_sheet.py                                # build/sheet.png at 1024x768
    tools/sheet/contact_sheet.py --size 1920x1080 --beside look.png --out wide.png
    tools/sheet/contact_sheet.py --only cockpit,wires --keep shots/   # some shots, each kept as a file
    tools/sheet/contact_sheet.py --web                          # the promotion's screens too, from a service of its own

A shot finds what it touches by the picture that it shows (the `nodes` answer), so it follows the layout at every
screen size. A shot that cannot find what it wants stops with the name of the shot and of the picture.

The poster, the new-game icon and the more-games list come from the web service, so they are taken only with --web:
the script then answers as that service does (docs/web-service.md), over HTTPS on loopback with a certificate made for
the run, and sends pictures drawn from the game's promotion art (service.svg and games.tsv beside this file)."""

import argparse
import concurrent.futures
import http.server
import json
import shutil
import ssl
import subprocess
import sys
import tempfile
import threading
from collections.abc import Callable
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "assets"))


class Stuck(Exception):
    """A shot did not find on screen what it was going to touch."""


class Game:
    """airport-replay in a conversation: one command out, one answer in."""

    def __init__(self, replay: str, size: str, seed: int, data: str, online: bool, web: "PromoService | None" = None):
        command = [replay, "--size", size, "--seed", str(seed), "--data", data]
        if not online:
            command.append("--offline")
        if web is not None:
            command += ["--web-host", web.host, "--ca-file", str(web.certificate)]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        self.width, self.height = (float(n) for n in size.split("x"))
        self.missing: list[str] = []

    def say(self, command: str) -> dict:
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise Stuck(f"airport-replay ended at: {command}")
        answer = json.loads(line)
        self.missing += [event["name"] for event in answer["events"] if event["kind"] == "missing"]
        return answer

    def close(self) -> None:
        self.process.stdin.close()
        self.process.wait(timeout=60)

    # --- What is on screen ---

    def shown(self, name: str) -> list[dict]:
        """The nodes now on screen that show this picture, topmost last."""
        return [node for node in self.say("nodes")["nodes"]
                if node["name"] == name and node["shown"] and node["opacity"] > 0]

    def find(self, name: str, which: int = -1) -> dict:
        found = self.shown(name)
        if not found:
            raise Stuck(f"{name} is not on screen")
        return found[which]

    def every(self, name: str) -> list[dict]:
        """Every node that shows this picture, hidden ones too, in drawing order."""
        return [node for node in self.say("nodes")["nodes"] if node["name"] == name]

    def starting(self, prefix: str) -> list[dict]:
        return [node for node in self.say("nodes")["nodes"]
                if node["name"].startswith(prefix) and node["shown"] and node["opacity"] > 0]

    @staticmethod
    def centre(node: dict) -> tuple[float, float]:
        x, y, width, height = node["box"]
        return x + width / 2, y + height / 2

    def design(self, x: float, y: float) -> tuple[float, float]:
        """A point of the 1024 x 768 design, stretched over the screen as full-screen pictures are."""
        return x * self.width / 1024, y * self.height / 768

    # --- What a finger does ---

    def wait(self, seconds: float) -> dict:
        return self.say(f"wait {seconds}")

    def tap(self, what: dict | tuple[float, float]) -> dict:
        x, y = self.centre(what) if isinstance(what, dict) else what
        return self.say(f"tap {x:.1f} {y:.1f}")

    def drag(self, what: dict | tuple[float, float], to: dict | tuple[float, float], steps: int = 12) -> dict:
        x1, y1 = self.centre(what) if isinstance(what, dict) else what
        x2, y2 = self.centre(to) if isinstance(to, dict) else to
        return self.say(f"drag {x1:.1f} {y1:.1f} {x2:.1f} {y2:.1f} {steps}")

    def hold(self, what: dict | tuple[float, float], to: dict | tuple[float, float], steps: int = 12) -> None:
        """A drag whose finger stays down at its end, for a picture of something carried."""
        x, y = self.centre(what) if isinstance(what, dict) else what
        self.say(f"down {x:.1f} {y:.1f}")
        self.slide((x, y), to, steps)

    def slide(self, start: tuple[float, float], to: dict | tuple[float, float], steps: int = 12) -> None:
        """The finger that is down moves on, one step a frame."""
        x1, y1 = start
        x2, y2 = self.centre(to) if isinstance(to, dict) else to
        for k in range(1, steps + 1):
            self.say(f"move {x1 + (x2 - x1) * k / steps:.1f} {y1 + (y2 - y1) * k / steps:.1f}")

    def until_input(self, seconds: float = 20) -> None:
        """Waits until the scene takes touches again: an opening, a walk or a popup's closing is over."""
        for _ in range(int(seconds * 4)):
            if self.say("state")["input"]:
                return
            self.wait(0.25)
        raise Stuck("the scene never took touches")

    def replies(self, rounds: int = 40) -> None:
        """Lets the web service's replies in, and those of the requests that they lead to, until none is asked for."""
        for _ in range(rounds):
            asked = [event for event in self.say("replies")["events"] if event["kind"] == "request"]
            asked += [event for event in self.wait(0.1)["events"] if event["kind"] == "request"]
            if not asked:
                return

    def await_node(self, wanted: Callable[[dict], bool], what: str, seconds: float = 20) -> dict:
        """Waits until a node on screen is as wanted, and gives the topmost such."""
        for _ in range(int(seconds * 4)):
            found = [node for node in self.say("nodes")["nodes"]
                     if node["shown"] and node["opacity"] > 0 and wanted(node)]
            if found:
                return found[-1]
            self.wait(0.25)
        raise Stuck(f"{what} never showed")


# --- The web service, for the promotion's screens ---

class PromoService:
    """The game's web service in small, on loopback: the three replies that docs/web-service.md describes and the
    pictures that they name, over HTTPS with a certificate made for this run alone. It lives as long as the script."""

    GAME_ID = 13
    STORE = "https://store.example.org/apps/"

    def __init__(self, folder: Path):
        self.certificate, key = folder / "certificate.pem", folder / "key.pem"
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                        "-days", "1", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
                        "-keyout", str(key), "-out", str(self.certificate)], check=True, capture_output=True)
        files: dict[str, tuple[str, bytes]] = {}

        class Answer(http.server.BaseHTTPRequestHandler):
            def do_GET(self) -> None:  # noqa: N802, the name that http.server calls
                if self.path not in files:
                    self.send_error(404)
                    return
                kind, body = files[self.path]
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *_) -> None:
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Answer)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.certificate, key)
        self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        self.host = f"localhost:{self.server.server_address[1]}"
        files.update(self.replies(f"https://{self.host}"))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @staticmethod
    def pictures() -> dict[str, bytes]:
        """service.svg's pictures, rendered as the game's own are."""
        from drawing import open_sheet, standalone  # the asset build's own renderer
        from pictures import rasterise

        sheet = open_sheet(Path(__file__).resolve().parent / "service.svg")
        rendered = {}
        for picture in sheet.root.iter("svg"):
            if picture.get("id", "").endswith(".png"):
                for values in sheet.repeats(picture, {}):
                    svg = standalone(ROOT / "assets", sheet, picture, values)
                    rendered[sheet.fill_in(picture.get("id"), values)] = rasterise(svg)
        return rendered

    def replies(self, base: str) -> dict[str, tuple[str, bytes]]:
        from drawing import read_table

        games = read_table(Path(__file__).resolve().parent / "games.tsv")
        link = {game["n"]: self.STORE + game["name"].lower().replace(" ", "-") for game in games}
        poster = {"bannerlandscape": f"{base}/posters/poster-landscape.png",
                  "bannerportrait": f"{base}/posters/poster-portrait.png", "ituneslink": link[1]}
        answers = {
            "banner": {f"banner{slot}": [poster] for slot in range(1, 6)},
            "moregames": {"moregame": [{"icon": f"{base}/icons/game{game['n']}.png", "ituneslink": link[game["n"]],
                                        "appname": game["name"]} for game in games]},
            "singlegame": {"singlegame": [{"icon": f"{base}/icons/new-game.png", "ituneslink": link[1]}]},
        }
        files = {f"/webservice/api/{name}/{self.GAME_ID}": ("application/json", json.dumps(answer).encode())
                 for name, answer in answers.items()}
        for name, picture in self.pictures().items():
            files[f"/{'posters' if name.startswith('poster') else 'icons'}/{name}"] = ("image/png", picture)
        return files

    def close(self) -> None:
        self.server.shutdown()
        self.server.server_close()


# --- The shots: each opens its scene and plays on to the moment worth a look ---

def loading(game: Game) -> None:
    game.say("open Splash")
    game.wait(5)  # the loading overlay, halfway


def main_menu(game: Game) -> None:
    game.say("open Splash")
    game.wait(21)  # the loading overlay and the intro


def level_map(game: Game) -> None:
    game.say("open LevelSelect")
    game.wait(5)  # the first visit's tour, halfway along the strip


def stamp_passport(game: Game) -> None:
    """Stamps the passport on the desk with the stamp whose emblem it shows, once it has settled there."""
    game.until_input()
    game.wait(1)
    wanted = next(node for node in game.starting("Visa_Passport_") if node["box"][2] > 0)
    number = wanted["name"].removeprefix("Visa_Passport_").removesuffix(".png")
    game.tap(game.find(f"Visa_Stamp_{number}.png"))


def open_passport_control(game: Game) -> None:
    game.say("open Passport")
    game.tap(game.find("Visa_BG_rightdoor.png"))
    game.wait(25)  # the doors open, the passengers queue, the first reaches the desk


def passport(game: Game) -> None:
    open_passport_control(game)
    stamp_passport(game)
    game.wait(2)  # the stamp has come down, and the passport sparkles


# The ticket desk's trays by the value that the cloud shows, 1 to 3, and the two slots of the ticket, in design
# points; the finger holds an icon 39 left of and 25 above its slot.
TICKET_TRAYS = {"Class": [(804, 284), (884, 284), (964, 284)], "Seat": [(219, 284), (139, 284), (59, 284)]}
TICKET_SLOTS = {"Class": (456 + 39, 242 - 25), "Seat": (456 + 39, 149 - 25)}


def tickets(game: Game) -> None:
    game.say("open TicketMaking")
    game.until_input()
    game.tap(game.design(899, 118))  # the pile of blank tickets
    game.wait(0.5)
    game.until_input()
    for part in ("Class", "Seat"):
        wish = next(node for node in game.starting(f"Ticket_{part}_"))
        value = int(wish["name"].removeprefix(f"Ticket_{part}_").removesuffix(".png"))
        tray, slot = game.design(*TICKET_TRAYS[part][value - 1]), game.design(*TICKET_SLOTS[part])
        if part == "Seat":
            game.hold(tray, ((tray[0] + slot[0]) / 2, (tray[1] + slot[1]) / 2 + 40), 10)
            return
        game.drag(tray, slot)
        game.wait(0.5)
        game.until_input()


def security(game: Game) -> None:
    game.say("open Security")
    game.until_input(30)
    game.tap(game.find("security_off_stand.png"))  # the scanner's switch
    game.wait(6)  # the passenger walks through, the bag shows what it holds


def cleaning(game: Game) -> None:
    game.say("open Cleaning")
    game.until_input()
    tray = game.find("cleaning_tray_front.png")
    bin_ = game.find("cleaning_dustbin_front.png")
    for toy in ("cleaning_toy1.png", "cleaning_toy4.png"):
        game.drag(game.find(toy), tray)
        game.wait(0.8)
    for garbage in ("cleaning_garbage3.png", "cleaning_garbage8.png"):
        game.drag(game.find(garbage), bin_)
        game.wait(0.8)
    game.hold(game.find("cleaning_toy2.png"), game.design(300, 150))


def lost_and_found(game: Game) -> None:
    game.say("open LostFound")
    game.until_input()
    wanted = game.await_node(lambda node: node["tag"] == 1001, "the lost thing in the cloud")
    game.hold(game.find(wanted["name"], 0), game.design(460, 330))


def first_aid(game: Game) -> None:
    game.say("open Hospital")
    game.until_input()
    game.hold(game.find("BT_Hospital_1.png"), game.design(510, 380))


def cockpit(game: Game) -> None:
    game.say("open Simulation")
    game.until_input()
    game.wait(1)


# The cockpit's tasks come in a fixed order; each shot plays the ones before it to their end.

def open_task(game: Game, panel: str | tuple[float, float]) -> None:
    game.until_input()
    game.tap(game.find(panel) if isinstance(panel, str) else game.design(*panel))
    game.wait(1.5)  # the board grows out of its panel


def close_task(game: Game) -> None:
    game.tap(game.find("BT_Right.png"))
    game.wait(2)


def flip_switches(game: Game, count: int = 8) -> None:
    for switch in game.shown("simulator_top_switch_off.png")[:count]:
        x, y = game.centre(switch)
        game.drag((x - 5, y - 5), (x, y), 2)


def place_tiles(game: Game, picture: str, count: int = 4) -> None:
    for number in range(1, count + 1):
        tile, place = game.every(picture % number)[:2]
        game.drag(tile, place)
        game.wait(0.3)


def push_knobs(game: Game, count: int = 4) -> None:
    bars = game.shown("simulator_sideBar.png")
    knobs = game.shown("simulator_sideBar_button.png")[-len(bars):]
    for bar, knob in list(zip(bars, knobs))[:count]:
        x, y, width, _ = bar["box"]
        end = (x + width * 0.98, game.centre(knob)[1])
        game.hold(knob, end, 8)
        game.say(f"move {end[0] + 4:.1f} {end[1]:.1f}")
        game.say("up")


def cockpit_up_to(game: Game, task: int) -> None:
    """The cockpit with its first `task` tasks done: switches, temperature, latitude, side bars."""
    game.say("open Simulation")
    steps = [
        (lambda: open_task(game, (512, 700)), flip_switches),
        (lambda: open_task(game, "simulator_temp_view.png"), lambda g: place_tiles(g, "simulator_temp_no%d.png")),
        (lambda: open_task(game, "simulator_latitude_view.png"),
         lambda g: place_tiles(g, "simulator_latitude_no%d.png")),
        (lambda: open_task(game, "simulator_sideBar_view1.png"), push_knobs),
    ]
    for opening, playing in steps[:task]:
        opening()
        playing(game)
        game.wait(0.5)
        close_task(game)


def switch_board(game: Game) -> None:
    cockpit_up_to(game, 0)
    open_task(game, (512, 700))
    flip_switches(game, 5)
    game.wait(0.4)


def temperature(game: Game) -> None:
    cockpit_up_to(game, 1)
    open_task(game, "simulator_temp_view.png")
    place_tiles(game, "simulator_temp_no%d.png", 2)
    tile = game.shown("simulator_temp_no3.png")[0]
    game.hold(tile, game.design(600, 250))


def latitude(game: Game) -> None:
    cockpit_up_to(game, 2)
    open_task(game, "simulator_latitude_view.png")
    place_tiles(game, "simulator_latitude_no%d.png", 1)
    game.wait(0.4)


def side_bars(game: Game) -> None:
    cockpit_up_to(game, 3)
    open_task(game, "simulator_sideBar_view1.png")
    push_knobs(game, 2)
    game.wait(0.4)


def wires(game: Game) -> None:
    cockpit_up_to(game, 4)
    game.until_input()
    # The towel wipes the two spots, the screwdriver takes out the two screws; then the wires open by themselves.
    towel = game.find("simulator_towel.png")
    game.say("down {:.1f} {:.1f}".format(*game.centre(towel)))
    for spot in ("simulator_window_dust1.png", "simulator_window_dust2.png"):
        x, y = game.centre(game.find(spot))
        for move in range(110):
            game.say(f"move {x + (3 if move % 2 else -3):.1f} {y:.1f}")
    game.say("up")
    game.wait(2)
    while screws := game.shown("simulator_screw1.png"):
        x, y = game.centre(screws[0])
        # The finger holds the screwdriver by its grip, 115 points above the tip.
        game.until_input()
        game.drag(game.find("simulator_screwDriver.png"), (x, y + 115 * game.height / 768), 8)
        game.wait(0.5)
    game.wait(3)
    boxes = game.every("detectSpr_img.png")[:6]  # each wire's start and socket, in turn
    starts, sockets = boxes[0::2], boxes[1::2]
    game.drag(starts[0], sockets[0])
    game.hold(starts[1], game.centre(sockets[1]), 10)


def tower(game: Game) -> None:
    game.say("open TowerManagement")
    game.until_input()
    game.wait(6)
    planes = [node for node in game.starting("tower_plane") if node["name"][len("tower_plane")].isdigit()]
    plane = min(planes, key=lambda node: abs(game.centre(node)[0] - game.width / 2))
    game.hold(plane, game.design(380, 560), 10)


def style(game: Game, scene: str, choices: tuple[tuple[str, int], ...]) -> None:
    """Picks a category, then its look with that number in the style panel on the right, for each choice."""
    game.say(f"open {scene}")
    game.until_input()
    for category, look in choices:
        game.tap(game.find(category))
        game.wait(1)
        thumbs = [node for node in game.say("nodes")["nodes"]
                  if node["shown"] and node["name"].endswith(f"thumb{look}.png") and node["box"][0] > game.width / 2]
        if thumbs:
            game.tap(thumbs[-1])
            game.wait(1)


def makeup(game: Game) -> None:
    style(game, "Makeup", (("makeup_btn_1.png", 3), ("makeup_btn_3.png", 2)))


def dress_up(game: Game) -> None:
    style(game, "Dressup", (("BT_Dressup_Item_1.png", 3), ("BT_Dressup_Item_3.png", 2)))


def photo(game: Game) -> None:
    dress_up(game)
    game.tap(game.find("BT_Camera.png"))
    game.wait(6)  # the flash, the photo screen, the photo spinning in


def galley(game: Game) -> None:
    game.say("open Cooking")
    game.wait(7)  # the attendant brings the order and leaves


def serving(game: Game) -> None:
    game.say("open Serving")
    game.until_input()
    game.wait(2)
    # The hand points at the wished item on the counter; the finger carries it up towards the passenger.
    x, _, _, _ = game.find("Indication_Hand.png")["box"]
    item = next(node for node in reversed(game.say("nodes")["nodes"])
                if node["shown"] and node["tag"] == 0 and node["box"][1] < game.height / 3
                and node["box"][0] <= x + 20 <= node["box"][0] + node["box"][2])
    game.hold(item, game.design(500, 330), 10)


# --- The popups that are not the cockpit's ---

def level_complete(game: Game) -> None:
    open_passport_control(game)
    for _ in range(4):
        stamp_passport(game)
        game.wait(16)  # the passenger cheers and walks on, and the next one comes to the desk
    game.wait(2.5)  # the board squashes in and its buttons come


def leave_level(game: Game) -> None:
    game.say("open Security")
    game.until_input(30)
    game.say("key")
    game.wait(1.5)


def quit_game(game: Game) -> None:
    main_menu(game)
    game.say("key")
    game.wait(1.5)


def video_offer(game: Game) -> None:
    game.say("online")  # a video is offered only online
    game.say("open LevelSelect")
    game.wait(14)  # the tour
    y = game.height / 2
    for _ in range(10):  # the strip slides, as a finger would push it, until a lock is well inside the screen
        locks = [node for node in game.starting("BT_Level_Locked_")
                 if 0.15 * game.width < game.centre(node)[0] < 0.85 * game.width and node["box"][1] < game.height]
        if locks:
            number = locks[0]["name"].removeprefix("BT_Level_Locked_").removesuffix(".png")
            game.tap(game.find(f"BT_Level_{number}.png"))
            game.wait(1.5)
            return
        game.drag((0.8 * game.width, y), (0.2 * game.width, y), 30)
        game.wait(2)
    raise Stuck("no locked level comes into view")


def social_links(game: Game) -> None:
    main_menu(game)
    game.tap(game.find("BT_info.png"))
    game.wait(1.5)


# --- The galley's food popup: the order decides which dishes may be made, and the seed decides the order ---

def food_popup(game: Game, button: str) -> None:
    game.say("open Cooking")
    game.wait(7)
    game.until_input()
    game.tap(game.find(button))
    game.wait(1.5)


def on_board(game: Game, board: str, width: float, x: float, y: float) -> tuple[float, float]:
    """A point of the food popup's board, counted in its own points from its lower left, on the screen."""
    left, bottom, shown_width, _ = game.find(board)["box"]
    scale = shown_width / width
    return left + x * scale, bottom + y * scale


def sandwich(game: Game) -> None:
    food_popup(game, "sandwich_btn.png")
    game.wait(1)
    # The knife's edge brought down on the cucumber, held by its handle; the cut then runs by itself.
    knife = [node for node in game.shown("knife.png") if node["tag"] == 0][-1]
    game.drag(knife, on_board(game, "alert-board.png", 980, 601 - 160, 387 - 220))
    game.wait(1.2)


def pasta(game: Game) -> None:
    food_popup(game, "pasta_btn.png")
    game.wait(1)
    bowl = game.find("pasta_bowl.png")
    for number in (1, 2):
        game.tap(game.find(f"pasta_thumb{number}.png"))
        game.wait(0.8)
        game.drag(game.find(f"pasta_item{number}.png"), bowl)
        game.wait(1.2)
    game.tap(game.find("pasta_thumb3.png"))
    game.wait(0.8)
    game.hold(game.find("pasta_item3.png"), game.centre(bowl), 6)


def juice(game: Game) -> None:
    food_popup(game, "juice_btn.png")
    game.wait(1)
    jug = game.find("shake_mixer_jug_top.png")
    for number in (1, 5, 3):
        fruit = game.centre(game.find(f"fruit_{number}.png"))
        game.say("down {:.1f} {:.1f}".format(*fruit))
        game.wait(0.25)  # the fruit hops into the hand
        if number == 3:
            game.slide(fruit, game.design(600, 420), 8)  # the third is on its way
            return
        game.slide(fruit, jug, 10)
        game.say("up")
        game.wait(1)


# --- The promotion, online against the script's own web service ---

def on_screen(game: Game, name: str) -> dict:
    """The topmost node of this picture that lies on the screen: the more-games list waits far off it while it loads."""
    def inside(node: dict) -> bool:
        x, y = game.centre(node)
        return node["box"][2] > 0 and 0 <= x <= game.width and 0 <= y <= game.height

    found = [node for node in game.shown(name) if inside(node)]
    if not found:
        raise Stuck(f"{name} is not on screen")
    return found[-1]


def promoted_menu(game: Game) -> None:
    """The main menu after its intro, when the web service's replies come in: the poster, the badge and the list."""
    main_menu(game)
    game.replies()


def poster(game: Game) -> None:
    promoted_menu(game)
    game.wait(1.5)  # the poster bounces in from below and settles


def close_poster(game: Game) -> None:
    game.tap(on_screen(game, "web_close.png"))
    game.wait(1.5)


def new_game_icon(game: Game) -> None:
    promoted_menu(game)
    close_poster(game)
    game.wait(1)  # the badge in the upper right corner, its rays turning


def more_games(game: Game) -> None:
    promoted_menu(game)
    close_poster(game)
    game.tap(on_screen(game, "BT_MoreApp1.png"))
    game.wait(1.5)  # the list's board comes in


# A shot: its title under the picture, how it is played, and the seed of the game's random choices. The seed picks
# the galley's order, and with it the dishes that may be made: 2 orders pasta and a sandwich, 5 juice and pasta.
Shot = tuple[str, Callable[[Game], None], int]

SHOTS: list[Shot] = [
    ("loading", loading, 1),
    ("main menu", main_menu, 1),
    ("level map", level_map, 1),
    ("passport control", passport, 1),
    ("ticket desk", tickets, 1),
    ("security", security, 1),
    ("cabin cleaning", cleaning, 1),
    ("lost and found", lost_and_found, 1),
    ("first aid", first_aid, 1),
    ("cockpit", cockpit, 1),
    ("switch board", switch_board, 1),
    ("temperature", temperature, 1),
    ("latitude", latitude, 1),
    ("side bars", side_bars, 1),
    ("wires", wires, 1),
    ("tower", tower, 1),
    ("make-up", makeup, 1),
    ("dress-up", dress_up, 1),
    ("photo", photo, 1),
    ("galley", galley, 2),
    ("sandwich", sandwich, 2),
    ("pasta", pasta, 2),
    ("juice", juice, 5),
    ("serving", serving, 1),
    ("level complete", level_complete, 1),
    ("leave the level", leave_level, 1),
    ("quit the game", quit_game, 1),
    ("video offer", video_offer, 1),
    ("social links", social_links, 1),
]

# The promotion's shots, taken with --web. A size given here is the shot's own: the upright poster is seen on an
# upright screen.
WEB_SHOTS: list[tuple[str, Callable[[Game], None], int, str | None]] = [
    ("poster", poster, 1, None),
    ("upright poster", poster, 1, "768x1024"),
    ("new-game icon", new_game_icon, 1, None),
    ("more games", more_games, 1, None),
]


def take(shot: Shot, replay: str, size: str, folder: Path, web: PromoService | None = None) -> Path:
    """Plays a shot in a game of its own and keeps its picture; with a web service, the game is online and asks it."""
    title, play, seed = shot
    picture = folder.resolve() / (title.replace(" ", "-") + ".png")
    with tempfile.TemporaryDirectory() as data:
        game = Game(replay, size, seed, data, online=web is not None, web=web)
        try:
            play(game)
            game.say(f"shot {picture}")
        except (Stuck, StopIteration, IndexError, ValueError) as stuck:
            raise Stuck(f"{title}: {stuck or 'something it looked for is not on screen'}") from None
        finally:
            game.close()
    if game.missing:
        print(f"{title}: missing {', '.join(sorted(set(game.missing)))}", file=sys.stderr)
    return picture


def font() -> str | None:
    """The game's own title font, for the names under the shots."""
    try:
        found = subprocess.run(["fc-match", "-f", "%{file}", "Quicksand:bold"], capture_output=True, text=True)
    except FileNotFoundError:
        return None
    return found.stdout.strip() or None


def lay_out(pictures: list[tuple[str, Path]], size: str, out: Path, columns: int) -> None:
    width, height = (int(n) for n in size.split("x"))
    scale = 480 / width
    tile = f"{round(width * scale)}x{round(height * scale)}"
    command = ["montage", "-background", "#fff8e7", "-fill", "#3b2a4f", "-pointsize", "18"]
    if (path := font()) is not None:
        command += ["-font", path]
    for title, picture in pictures:
        command += ["-label", title, str(picture)]
    command += ["-tile", f"{columns}x", "-geometry", f"{tile}+8+8", str(out)]
    subprocess.run(command, check=True)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--replay", default=str(ROOT / "build" / "airport-replay"), help="the airport-replay to drive")
    parser.add_argument("--size", default="1024x768", help="the screen size of every shot")
    parser.add_argument("--out", default=str(ROOT / "build" / "sheet.png"), help="the sheet to write")
    parser.add_argument("--beside", help="a reference picture to put first on the sheet")
    parser.add_argument("--only", help="the titles of the shots to take, with commas; all unless given")
    parser.add_argument("--keep", help="a folder to keep each shot in, as a file of its own")
    parser.add_argument("--columns", type=int, default=6)
    parser.add_argument("--jobs", type=int, default=4, help="shots played at the same time")
    parser.add_argument("--web", action="store_true",
                        help="serve the promotion from a web service of the script's own, and take its screens too")
    args = parser.parse_args()

    for tool, package in [("montage", "ImageMagick"), ("openssl", "OpenSSL")][:2 if args.web else 1]:
        if shutil.which(tool) is None:
            print(f"{tool} is missing: it comes with {package} (tools/debian-packages.txt)", file=sys.stderr)
            return 1
    # Each shot with its screen, and whether it asks the web service.
    shots = [((title, play, seed), args.size, False) for title, play, seed in SHOTS]
    if args.web:
        shots += [((title, play, seed), size or args.size, True) for title, play, seed, size in WEB_SHOTS]
    if args.only:
        wanted = {title.strip() for title in args.only.split(",")}
        known = {shot[0] for shot in SHOTS} | {shot[0] for shot in WEB_SHOTS}
        if unknown := wanted - known:
            print(f"no such shot: {', '.join(sorted(unknown))}", file=sys.stderr)
            return 2
        shots = [shot for shot in shots if shot[0][0] in wanted]
        if not shots:
            print("the promotion's shots are taken only with --web", file=sys.stderr)
            return 2

    with tempfile.TemporaryDirectory() as scratch:
        folder = Path(args.keep) if args.keep else Path(scratch)
        folder.mkdir(parents=True, exist_ok=True)
        web = PromoService(Path(scratch)) if args.web else None

        def shoot(planned: tuple[Shot, str, bool]) -> Path:
            shot, size, asks = planned
            return take(shot, args.replay, size, folder, web if asks else None)

        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            try:
                taken = list(pool.map(shoot, shots))
            except Stuck as stuck:
                print(stuck, file=sys.stderr)
                return 1
            finally:
                if web is not None:
                    web.close()
        pictures = [(shot[0][0], picture) for shot, picture in zip(shots, taken)]
        if args.beside:
            pictures.insert(0, (Path(args.beside).stem, Path(args.beside)))
        lay_out(pictures, args.size, Path(args.out), args.columns)
    print(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
