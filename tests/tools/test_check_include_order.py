#!/usr/bin/env python3
"""Runs tools/check_include_order.py on two small trees beside this file: `clean`, which keeps
the order and must pass, and `planted`, where each kind of breach (an include or a linked
library) sits on a known line and must be reported exactly there, naming both folders."""
import pathlib
import subprocess
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECK = HERE.parent.parent / "tools" / "check_include_order.py"
TREES = HERE / "include_order"


def run(tree):
    done = subprocess.run([sys.executable, str(CHECK), "--root", str(TREES / tree)],
                          capture_output=True, text=True, check=False)
    return done.returncode, done.stdout.splitlines()


class CheckIncludeOrder(unittest.TestCase):
    def test_a_tree_in_order_passes(self):
        code, lines = run("clean")
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines, ["includes and links follow the layer order"])

    def test_every_planted_breach_is_reported_where_it_is(self):
        # (where, the words that must name it)
        expected = [
            ("engine/render/Sideways.cpp:2:", "engine/render includes engine/ui: both are on level 2"),
            ("engine/scene/Up.h:3:", "engine/scene includes engine/view: level 3 is above level 0"),
            ("engine/ui/Widget.h:2:", "engine/ui includes game/core: the engine never includes the game"),
            ("game/audio_fx/Sound.cpp:2:", "game/audio_fx includes game/host: both are on level 3"),
            ("game/audio_fx/Sound.cpp:3:", "game/audio_fx names a header relatively"),
            ("game/core/CMakeLists.txt:3:", "game/core links game/save: level 2 is above level 0"),
            ("game/core/Core.h:3:", "game/core includes game/screens: level 7 is above level 0"),
            ("game/mystery/Thing.h:", "game/mystery has no level in the order"),
            ("game/screens/HomePanel.h:3:", "game/screens includes game/mystery, a folder with no level"),
        ]
        code, lines = run("planted")
        self.assertEqual(code, 1)
        # The planted tree holds allowed includes too (a folder's own, a lower one, an engine
        # module from the game); only the breaches may appear.
        self.assertEqual(len(lines), len(expected), "\n".join(lines))
        for line, (where, words) in zip(lines, expected):
            with self.subTest(where=where):
                self.assertTrue(line.startswith(where + " "), line)
                self.assertIn(words, line)


if __name__ == "__main__":
    unittest.main()
