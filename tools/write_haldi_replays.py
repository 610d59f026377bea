#!/usr/bin/env python3
"""Writes the haldi scenes' replays (replays/scenes/haldi.txt, girl_haldi.txt).

Each starts in its scene (the test makes it with createScene and plays the script): the paste is
put on with the leaf in one stroke through the 31 markers, the remover wipes it off in two
strokes, GirlHaldi's flower basket is tapped for garlands, and the next button leads on. Points
are the layer's; the script gives them on the screen (the layer squeezed to 0.8 of its height
about y = 512).
"""
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
FRAME = 1 / 60

HALDI = [(349, 856), (375, 858), (425, 853), (324, 763), (333, 736), (435, 778), (448, 782), (273, 607),
         (244, 559), (247, 522), (231, 484), (214, 441), (244, 389), (288, 336), (333, 310), (502, 626),
         (506, 588), (531, 547), (531, 502), (551, 463), (547, 418), (529, 393), (496, 368), (473, 346),
         (438, 336), (433, 314), (532, 597), (429, 642), (373, 621), (343, 665), (369, 638)]
GIRL = [(352, 933), (324, 851), (401, 847), (311, 753), (312, 732), (262, 727), (263, 684), (265, 646),
        (272, 601), (276, 564), (352, 558), (479, 701), (488, 668), (496, 633), (498, 608), (505, 571),
        (470, 556), (427, 542), (307, 272), (306, 240), (307, 199), (413, 289), (397, 262), (403, 226),
        (397, 205), (406, 542), (457, 548), (495, 563), (283, 559), (268, 630), (313, 194)]
# The order a player takes them from the leaf: the right arm up from the hands, the face, the
# neck, the left arm (and the feet on the chair).
HALDI_ORDER = [25, 24, 23, 22, 21, 20, 19, 18, 17, 26, 16, 15, 6, 5, 2, 1, 0, 3, 4, 27, 30, 28, 29,
               7, 8, 9, 10, 11, 12, 13, 14]
GIRL_ORDER = [17, 26, 16, 27, 15, 14, 13, 12, 11, 2, 0, 1, 3, 4, 5, 6, 29, 7, 8, 9, 28, 10, 25,
              21, 22, 23, 24, 18, 19, 20, 30]
LEAF_TIP = (0, 100)      # the leaf in hand, 300 x 200: (w/2 - 150, h/2)
REMOVER_TIP = (0, 110)   # the remover, 160 x 60: (w/2 - 80, h/2 + 80)
NEXT = (708, 1064)       # (708, T + 934)


def screen(p):
    return (round(p[0], 1), round(512 + 0.8 * (p[1] - 512), 1))


class Script:
    def __init__(self, header):
        self.lines = [f"# {line}" if line else "#" for line in header]
        self.t = 0.0

    def at(self, text, dt=0.0):
        self.t += dt
        self.lines.append(f"at {self.t:.2f} {text}")

    def touch(self, kind, p, dt=FRAME):
        x, y = screen(p)
        self.at(f"{kind} {x:g} {y:g}", dt)

    def stroke(self, start, points, tip, step=14.0):
        """Down on `start`, moves through every point (finger = point - tip), finger stays down."""
        self.touch("down", start, 0.3)
        return self.moves(start, points, tip, step)

    def moves(self, here, points, tip, step=14.0):
        for p in points:
            goal = (p[0] - tip[0], p[1] - tip[1])
            n = max(1, math.ceil(math.dist(here, goal) / step))
            for k in range(1, n + 1):
                self.touch("move", (here[0] + (goal[0] - here[0]) * k / n, here[1] + (goal[1] - here[1]) * k / n))
            here = goal
        return here

    def write(self, name):
        (ROOT / "replays" / "scenes" / name).write_text("\n".join(self.lines) + "\n")


def haldi_scene(name, cls, points, leaf, remover, flower_tool, nxt):
    s = Script([f"{cls} played from its creation (the test makes it with createScene): the paste put on",
                "with the leaf in one stroke through the 31 markers, wiped off with the remover in two",
                "strokes" + (", garlands from the flower basket" if flower_tool else "") + f", then the next button to {nxt}.",
                "Written by tools/write_haldi_replays.py. Points on the screen: the layer's (x, y) is",
                "(x, 512 + 0.8 (y - 512))."])
    s.at(f"expect scene {cls}", 0.1)
    s.at(f"shot {name}-start", 2.2)
    if flower_tool:
        s.touch("down", flower_tool, 0.2)
        s.touch("up", flower_tool, 0.05)
        s.at(f"shot {name}-flower1", 0.6)
    # One stroke through every marker: a shot half-way, the finger stays down.
    end = s.stroke(leaf, points[:15], LEAF_TIP)
    s.at(f"shot {name}-paste-half", FRAME)
    s.at('expect sound "wax liquid rub.mp3"', FRAME)
    here = s.moves(end, points[15:], LEAF_TIP)
    s.touch("up", here)
    s.at(f"shot {name}-paste-on", 1.2)
    if flower_tool:
        for _ in range(2):
            s.touch("down", flower_tool, 0.7)  # after the basket's pulse
            s.touch("up", flower_tool, 0.05)
        s.at(f"shot {name}-flower-changed", 0.7)
    end = s.stroke(remover, points[:16], REMOVER_TIP)
    s.touch("up", end)
    s.at(f"shot {name}-wiped-half", 0.5)
    end = s.stroke(remover, points[16:], REMOVER_TIP)
    s.touch("up", end)
    s.at('expect log "Dumy[1]->setPosition(Vec2("', 0.1)
    s.at(f"shot {name}-end", 1.2)
    s.touch("down", NEXT, 0.3)
    s.touch("up", NEXT, 0.05)
    s.at(f"expect scene {cls}", 7.0)
    s.at(f"expect scene {nxt.split()[0]}", 3.0)
    s.at(f"shot {name}-next", 0.5)
    s.write(f"{name}.txt")


haldi_scene("haldi", "Haldi", [HALDI[i] for i in HALDI_ORDER], (688, 200), (672, 20), None, "HaldiMaking as level 5")
haldi_scene("girl_haldi", "GirlHaldi", [GIRL[i] for i in GIRL_ORDER], (688, 290), (672, 120), (74, 212 - 130 / 1.5), "MenSpa")
