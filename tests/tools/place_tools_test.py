"""The tools that read the source instead of copying it: tools/places.py (the place tables the
replay writers aim with), the writers themselves, and tools/which_painter.py."""
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import places  # noqa: E402
import which_painter  # noqa: E402


def run(*args):
    return subprocess.run([sys.executable, *map(str, args)], capture_output=True, text=True, cwd=ROOT)


class PlacesReaderTest(unittest.TestCase):
    FIXTURE = """
        #pragma once
        namespace places::sample {
        struct Picture { const char* file = nullptr; engine::Vec2 place; };
        // clang-format off
        inline constexpr Face kFace{
            .face = {"A_face.png", {379, 433}},  // a comment, {not, read}
            .openEyes = {},
            .maskStem = "A_Mask", .maskPlace = {-12, 650.5f},
            .rings = {{{281, 648}, {464, 651}}},
            .drop = 30,
        };
        inline constexpr engine::Vec2 kPoints[3] = {
            {1, 2}, {3, 4},
            {5, 6}};
        // clang-format on
        }
    """

    def test_fields_lists_points_and_pictures(self):
        with tempfile.TemporaryDirectory() as tmp:
            header = pathlib.Path(tmp) / "sample.h"
            header.write_text(self.FIXTURE)
            tables = places.read(header)
        self.assertEqual(set(tables), {"kFace", "kPoints"})
        face = tables["kFace"]
        self.assertEqual(face["face"], ("A_face.png", (379, 433)))
        self.assertEqual(face["openEyes"], [])
        self.assertEqual(face["maskStem"], "A_Mask")
        self.assertEqual(face["maskPlace"], (-12, 650.5))
        self.assertEqual(face["rings"], [(281, 648), (464, 651)], "std::array's double braces")
        self.assertEqual(face["drop"], 30)
        self.assertEqual(tables["kPoints"], [(1, 2), (3, 4), (5, 6)])

    def test_the_shipped_tables_read_whole(self):
        spa = places.read("spa.h")
        for face in ("kGroom", "kBride"):
            self.assertEqual(len(spa[face]["points"]), 11, face)
            self.assertEqual(len(spa[face]["eyebrows"]), 8, face)
            self.assertEqual(len(spa[face]["pimples"]), 8, face)
            self.assertEqual(len(spa[face]["rings"]), 2, face)
        self.assertEqual(len(spa["kToolPlaces"]), 18)
        mehandi = places.read("mehandi.h")
        self.assertEqual(len(mehandi["kHandPoints"]), 57)
        self.assertEqual(len(mehandi["kLegPoints"]), 57)
        self.assertEqual(mehandi["kHand"]["limbAt"], (378, 547))


class ReplayWritersTest(unittest.TestCase):
    """The committed replays are what the writers make from the place tables today: a place moved
    in places/ without the replays written again fails here."""

    def test_mehandi_and_spa_replays_are_written_from_the_tables(self):
        for writer, levels in (("write_mehandi_replays.py", (2, 3)), ("write_spa_replays.py", (6, 7))):
            with tempfile.TemporaryDirectory() as tmp:
                done = run(ROOT / "tools" / writer, tmp)
                self.assertEqual(done.returncode, 0, done.stderr)
                for level in levels:
                    with self.subTest(writer=writer, level=level):
                        written = (pathlib.Path(tmp) / f"level{level}.txt").read_text()
                        self.assertEqual(written, (ROOT / "replays" / f"level{level}.txt").read_text())


class WhichPainterTest(unittest.TestCase):
    TOOL = ROOT / "tools" / "which_painter.py"

    def test_names_of_every_row_shape_find_their_painter(self):
        cases = [
            ("HM_Mehandi7.png", "500x640  henna: paintHenna, art/mehandi.cpp"),  # a {1..10} row
            ("HM_Nail0.png", "nails: paintNails, art/mehandi.cpp"),  # a range from 0
            ("MV_panelItem_12_10.png", "makeupthumb: paintMakeupThumb, art/bride_panel.cpp"),  # two groups
            ("K_Stovepart4.png", "button: painted by the engine"),  # a {3,4} list, a generic kind
            ("Makeup bg.jpg", "makeuproom: paintMakeupRoom, art/bride_face.cpp"),  # quoted, with a blank
            ("BB_Stand.png", "stand: paintStand, art/furniture.cpp"),
        ]
        done = run(self.TOOL, *[name for name, _ in cases])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(len(lines), len(cases))
        for (name, expected), line in zip(cases, lines):
            with self.subTest(name=name):
                self.assertTrue(line.startswith(name + "  "), line)
                self.assertIn(expected, line)
                self.assertRegex(line, r"\(assets/manifests?/?[\w/]*\.txt:\d+\)$")

    def test_an_unknown_name_is_named_and_the_rest_still_answered(self):
        done = run(self.TOOL, "HM_Mehandi11.png", "HM_Hand.png")
        self.assertEqual(done.returncode, 1)
        self.assertIn("HM_Mehandi11.png: in no manifest", done.stdout)
        self.assertIn("HM_Hand.png  600x720  limb: paintLimb, art/mehandi.cpp", done.stdout)

    def test_no_name_prints_the_usage(self):
        done = run(self.TOOL)
        self.assertEqual(done.returncode, 2)
        self.assertIn("which_painter.py", done.stderr)

    def test_every_kind_has_a_painter_and_every_row_names_the_file_that_defines_it(self):
        self.assertEqual(run(self.TOOL, "--check").returncode, 0)
        table = which_painter.painters()
        self.assertGreater(len(table), 100)
        for kind, (painter, file) in table.items():
            with self.subTest(kind=kind):
                source = (ROOT / "art" / file).read_text()
                self.assertRegex(source, rf"\nvoid {painter}\((engine::)?Image& image, const std::string& ")

    def test_braces_expand_as_the_engine_reads_them(self):
        self.assertEqual(which_painter.expand("a{1..3}.png"), ["a1.png", "a2.png", "a3.png"])
        self.assertEqual(which_painter.expand("a{3..1}"), ["a3", "a2", "a1"])
        self.assertEqual(which_painter.expand("a{08..10}"), ["a08", "a09", "a10"])
        self.assertEqual(which_painter.expand("{on,off}_{1..2}"), ["on_1", "on_2", "off_1", "off_2"])
        self.assertEqual(which_painter.tokens('"level bg.jpg"  768x1024 background # note'),
                         ["level bg.jpg", "768x1024", "background"])


if __name__ == "__main__":
    unittest.main()
