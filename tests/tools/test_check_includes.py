"""The include check, run on small trees made for it: a tree whose includes all point the right way passes, and each
kind of wrong include is found, named by its file and line."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import check_includes  # noqa: E402

# Every include of a tree whose direction holds.
GOOD = {
    "engine/node.h": ['"engine/geometry.h"', "<memory>"],
    "engine/node.cpp": ['"engine/node.h"', '"random.h"'],
    "shell/state.h": ['"engine/graphics.h"'],
    "shell/banner/my_ads.cpp": ['"shell/state.h"'],
    "popup/praise.cpp": ['"shell/banner/my_ads.h"', '"engine/node.h"'],
    "promo/ring_alert.cpp": ['"shell/state.h"'],
    "frame/scene_frame.cpp": ['"popup/praise.h"', '"promo/ring_alert.h"', '"shell/state.h"'],
    "levels/desks/passport.cpp": ['"levels/desks/passport.h"', '"frame/scene_frame.h"', '"popup/praise.h"'],
    "shell/menus/splash.cpp": ['"shell/menus/splash.h"', '"frame/scene_frame.h"'],
    "shell/screen_manager.cpp": ['"levels/desks/passport.h"', '"shell/menus/splash.h"', '"promo/ring_alert.h"'],
    "platform/sdl/graphics.cpp": ["<SDL.h>", '"engine/graphics.h"', '"platform/sdl/screen.h"'],
    "platform/jni/java_vm.cpp": ["<jni.h>", '"shell/state.h"'],
    "platform/desktop/main.cpp": ['"platform/sdl/screen.h"', '"shell/start_up.h"'],
    "platform/desktop/desktop_java.cpp": ['"platform/files/atomic_file.h"', '"shell/game_inbox.h"'],
    "promo/promo_client.cpp": ['"engine/services.h"', '"shell/state.h"'],
}

# One wrong include at a time: the file, what it includes, and a word of the reason given.
WRONG = [
    ("levels/desks/passport.cpp", '"levels/security/security.h"', "no level includes another"),
    ("engine/node.cpp", '"shell/state.h"', "below"),
    ("shell/state.cpp", '"popup/praise.h"', "below"),
    ("popup/praise.cpp", '"promo/ring_alert.h"', "side by side"),
    ("promo/ring_alert.cpp", '"frame/scene_frame.h"', "below"),
    ("frame/scene_frame.cpp", '"levels/desks/passport.h"', "navigator"),
    ("shell/menus/level_select.cpp", '"levels/desks/passport.h"', "navigator"),
    ("shell/start_up.cpp", '"shell/menus/splash.h"', "navigator"),
    ("levels/desks/passport.cpp", '"shell/menus/splash.h"', "navigator"),
    ("frame/scene_frame.cpp", '"platform/sdl/screen.h"', "nothing of platform/"),
    ("promo/promo_client.cpp", '"platform/files/atomic_file.h"', "nothing of platform/"),
    ("shell/start_up.cpp", '"platform/desktop/desktop_java.h"', "nothing of platform/"),
    ("platform/sdl/graphics.cpp", '"frame/scene_frame.h"', "platform/ stands on"),
    ("shell/admob_helper.cpp", "<SDL.h>", "SDL, curl or JNI"),
    ("promo/promo_client.cpp", "<curl/curl.h>", "SDL, curl or JNI"),
    ("shell/native_methods.cpp", "<jni.h>", "SDL, curl or JNI"),
    ("levels/desks/passport.cpp", "<SDL2/SDL_mixer.h>", "SDL, curl or JNI"),
]


def write_tree(root, includes):
    for name, headers in includes.items():
        file = root / name
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text("".join(f"#include {header}\n" for header in headers) + "int x;\n", encoding="utf-8")


def quietly_main(folder):
    with contextlib.redirect_stdout(io.StringIO()):
        return check_includes.main(["check", folder])


class CheckIncludes(unittest.TestCase):
    def test_a_tree_whose_includes_point_the_right_way_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(Path(folder), GOOD)
            self.assertEqual(check_includes.problems(Path(folder)), [])
            self.assertEqual(quietly_main(folder), 0)

    def test_each_wrong_include_is_named_by_its_file_and_line(self):
        for source, header, reason in WRONG:
            with self.subTest(source=source, header=header), tempfile.TemporaryDirectory() as folder:
                tree = dict(GOOD)
                tree[source] = tree.get(source, ['"engine/node.h"']) + [header]
                write_tree(Path(folder), tree)
                found = check_includes.problems(Path(folder))
                self.assertEqual(len(found), 1, found)
                line = len(tree[source])
                written = header.strip('"<>')
                self.assertTrue(found[0].startswith(f"{source}:{line}: includes {written}"), found[0])
                self.assertIn(reason, found[0])
                self.assertEqual(quietly_main(folder), 1)


if __name__ == "__main__":
    unittest.main()
