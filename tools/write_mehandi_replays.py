#!/usr/bin/env python3
"""Writes replays/level2.txt and replays/level3.txt: the two mehandi levels played from the splash
by the sweeps a player makes over the hand or the foot. Before writing, it checks that each sweep
reaches every bubble, drop and marker its step needs, with the tools' boxes and offsets of the
scene (levels/care/mehandi_scene.cpp) and the points of places/mehandi.h.

    python3 tools/write_mehandi_replays.py replays
"""
import math, os, sys

sys.path.insert(0, os.path.dirname(__file__))
import places  # noqa: E402

FPS = 60.0
# The 57 points of each limb, as the scenes have them (places/mehandi.h).
PLACES = places.read("mehandi.h")
HAND = PLACES["kHandPoints"]
LEG = PLACES["kLegPoints"]
T = 130


def screen(p):
    return (p[0], 512 + 0.8 * (p[1] - 512))


class Script:
    def __init__(self):
        self.lines = []
        self.t = 0.0

    def at(self, t, text):
        self.lines.append(f"at {t:.2f} {text}")

    def comment(self, text):
        self.lines.append(("# " + text).rstrip())

    def blank(self):
        self.lines.append("")

    def fmt(self, p):
        s = screen(p)
        return f"{round(s[0], 1):g} {round(s[1], 1):g}"

    def tap(self, p, hold=0.05):
        self.at(self.t, "down " + self.fmt(p))
        self.at(self.t + hold, "up " + self.fmt(p))
        self.t += hold

    def stroke(self, path, shots=()):
        """Finger down at path[0], one move a frame along path, up at the end; shots: {index: name}."""
        shots = dict(shots)
        self.at(self.t, "down " + self.fmt(path[0]))
        for i, p in enumerate(path[1:], 1):
            self.t += 1 / FPS
            self.at(self.t, "move " + self.fmt(p))
            if i in shots:
                self.at(self.t, "shot " + shots[i])
        self.t += 1 / FPS
        self.at(self.t, "up " + self.fmt(path[-1]))
        return path

    def wait(self, s):
        self.t += s


def line(a, b, step):
    n = max(1, int(math.ceil(math.dist(a, b) / step)))
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(1, n + 1)]


def zigzag(start, x0, x1, ys, step, offset=(0, 0)):
    """From `start` (a panel tool) to the first row, then rows at ys alternating direction; points are
    where the tool should be, the finger is the point minus `offset`."""
    pts = [start]
    cur = start
    for k, y in enumerate(ys):
        a, b = ((x0, y), (x1, y)) if k % 2 == 0 else ((x1, y), (x0, y))
        a = (a[0] - offset[0], a[1] - offset[1])
        b = (b[0] - offset[0], b[1] - offset[1])
        pts += line(cur, a, step * 2)
        pts += line(a, b, step)
        cur = b
    return pts


def rows(y0, y1, spacing):
    n = max(1, int(math.ceil((y1 - y0) / spacing)))
    return [y0 + (y1 - y0) * i / n for i in range(n + 1)]


def covered_box(path, points, offset, half):
    """Points inside the box of half-size `half` around finger + offset at some move."""
    got = set()
    for f in path[1:]:
        c = (f[0] + offset[0], f[1] + offset[1])
        for i, p in enumerate(points):
            if abs(p[0] - c[0]) <= half[0] and abs(p[1] - c[1]) <= half[1]:
                got.add(i)
    return got


def hits_box(path, points, offset, half):
    hits = [0] * len(points)
    for f in path[1:]:
        c = (f[0] + offset[0], f[1] + offset[1])
        for i, p in enumerate(points):
            if abs(p[0] - c[0]) <= half[0] and abs(p[1] - c[1]) <= half[1]:
                hits[i] += 1
    return hits


def covered_brush(path, points, tip, reach):
    """Markers met by the brush at the last stamp of each move (about the previous point)."""
    got = set()
    for prev, cur in zip(path, path[1:]):
        d = math.dist(prev, cur)
        if d <= 1:
            continue
        k = math.ceil(d) - 1
        t = k / d
        b = (cur[0] + (prev[0] - cur[0]) * t + tip[0], cur[1] + (prev[1] - cur[1]) * t + tip[1])
        for i, p in enumerate(points):
            if abs(p[0] - b[0]) < reach and abs(p[1] - b[1]) < reach:
                got.add(i)
    return got


def check(name, got, need):
    if len(got) < need:
        sys.exit(f"{name}: only {len(got)} of {need}")


def level(kind):
    hand = kind == "hand"
    pts = HAND if hand else LEG
    s = Script()
    cls, nxt_level = ("HandMehandi", 2) if hand else ("LegMehandi", 3)
    s.comment(f"Level {nxt_level} whole, played headless from the splash: main screen, play, the level selection")
    s.comment(f"walked to card {nxt_level}, then every step of the {'hand' if hand else 'leg'} mehandi with the sweeps a player makes:")
    s.comment("soap, rinse, dry, the mask painted on and washed off, dry, a locked design chosen and painted")
    s.comment("with the cone, its paste washed off to the stain, dry, a locked nail design; then the next")
    s.comment(f"button, which leads on to {'LegMehandi' if hand else 'HaldiMaking (level 4)'}.")
    s.comment(f"bengali-wedding --headless --replay replays/level{nxt_level}.txt --shots out/shots --data $(mktemp -d)")
    s.comment("It starts from a fresh install (an empty data folder): the design and nail locks are shut.")
    s.comment("")
    s.comment("Portrait design space (768 x 1024): the layer is squeezed to 0.8 of its height about y = 512,")
    s.comment("so a point (x, y) of the layer is on the screen at (x, 512 + 0.8 (y - 512)). The points in the")
    s.comment("comments are the layer's; the commands give them on the screen. Written by")
    s.comment("tools/write_mehandi_replays.py, which also checks that each sweep reaches every bubble, drop")
    s.comment("and marker it must.")
    s.blank()
    s.comment("--- Splash (7 s), main screen (deaf 2 s), play (366, 219), loading overlay (8 s) ------------")
    s.at(0.5, "expect scene SplashScreen")
    s.at(7.2, "expect scene MainScreen")
    s.t = 10.0
    s.tap((366, 219), 0.1)
    s.at(18.3, "expect scene LevelScreen")
    s.blank()
    s.comment(f"--- Level selection: the next arrow (713, 528) {'once' if hand else 'twice'}, then card {nxt_level} (384, 512) ----------")
    s.t = 21.0
    for _ in range(1 if hand else 2):
        s.tap((713, 528))
        s.wait(0.25)
    s.t = 22.5
    s.tap((384, 512))
    card = s.t
    s.comment("7 s later the level opens through a 1 s fade; its listeners come 0.2 s after it is made.")
    s.at(card + 7.5, f"expect scene {cls}")
    s.t = card + 8.6
    s.at(s.t, f"shot level{nxt_level}-start")
    s.wait(0.3)

    panel = lambda x, y: (x, y - T)
    soap_p, towel_p, shower1_p, shower2_p = panel(173, 234), panel(439, 222), panel(600, 220), panel(665, 220)
    mask_p, cone_p = panel(173, 234), panel(173, 224)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)

    def sweep(title, path, shot, expects=(), settle=0.3, mid=2):
        """One stroke of a step: its title, the stroke with a shot in its middle, the checks at
        its end, then a shot once the step has settled."""
        s.blank()
        s.comment(title)
        s.stroke(path, {len(path) // mid: f"level{nxt_level}-{shot}-mid"})
        for e in expects:
            s.at(s.t, e)
        s.wait(settle)
        s.at(s.t, f"shot level{nxt_level}-{shot}-end")
        s.wait(0.3)

    towel_rows = rows(y0 - 10, y1 + 5, 70)
    lifted = [(x, y - 8) for x, y in pts]  # drops run down a little while they drip
    painted = "conecount{}".format(54 if hand else 57)
    reach = 64 if hand else 57  # the brush's box and the marker's meet: half of each

    # 1. Soap: the soap is 100 above the finger; its 130 x 90 box takes each bubble inside it.
    path = zigzag(soap_p, x0 - 30, x1 + 30, rows(y0 + 10, y1 - 10, 80), 12, (0, 100))
    check("soap", covered_box(path, pts, (0, 100), (63, 43)), 57)
    sweep(f"--- 1. Soap {soap_p}: rows 80 apart over the {kind}, the soap 100 above the finger -----------",
          path, "soap", ['expect sound "soap rub.mp3"'])

    # 2. Rinse: each bubble loses 20 a move in the shower's 160 x 160 box, 12 moves wash it away.
    path = zigzag(shower1_p, x0 - 20, x1 + 20, rows(y0, y1, 80), 9, (0, 100))
    hits = hits_box(path, pts, (0, 100), (78, 78))
    check("rinse", {i for i, h in enumerate(hits) if h >= 14}, 57)
    sweep(f"--- 2. Shower {shower1_p}: rows 80 apart; a bubble goes after 12 moves under the shower ------",
          path, "rinse", ['expect log "bubble 57"', 'expect sound "Shower.mp3"'])

    # 3. Dry: the towel, 70 above the finger, wipes each drop inside its 160 x 120 box.
    path = zigzag(towel_p, x0 - 30, x1 + 30, towel_rows, 12, (0, 70))
    check("dry", covered_box(path, lifted, (0, 70), (76, 50)), 57)
    sweep(f"--- 3. Towel {towel_p}: rows 70 apart, the towel 70 above the finger ---------------------",
          path, "dry", ['expect sound "towel RUB.mp3"'], 0.8)

    # 4. Mask: the bottle's nozzle is 35 left of and 150 above the finger.
    tip = (-35, 150)
    path = zigzag(mask_p, x0 - 10, x1 + 10, rows(y0, y1 + 10, 60), 14, tip)
    check("mask", covered_brush(path, pts, tip, reach - 4), 57)
    sweep(f"--- 4. Mask bottle {mask_p}: the nozzle paints 35 left of and 150 above the finger ----------",
          path, "mask", ['expect sound "wax liquid rub.mp3"', f'expect log "{painted}"'], 1.2, 3)

    # 5. Mask wash: the shower's 50 x 50 square, 100 left of and 75 above the finger, shows drops.
    path = zigzag(shower2_p, x0 - 10, x1 + 10, rows(y0, y1, 40), 10, (-100, 75))
    check("mask wash", covered_box(path, pts, (-100, 75), (25, 25)), 45)
    sweep(f"--- 5. Shower {shower2_p}: washing the mask, each drop shown under the shower takes 6 off it --",
          path, "wash", settle=0.4, mid=3)

    # 6. Dry again: the towel's box meets each shown drop.
    path = zigzag(towel_p, x0 - 30, x1 + 30, towel_rows, 12, (0, 70))
    check("dry 2", covered_box(path, lifted, (0, 70), (80, 62)), 57)
    sweep(f"--- 6. Towel {towel_p}: drying the drops of the wash ------------------------------------",
          path, "dry2", settle=0.6)

    # 7. The cone: the design panel, page forward, design 4 (locked), then the cone painted with.
    s.blank()
    s.comment(f"--- 7. Cone {cone_p}: the design panel comes up with designs 1 and 2 -------------------------")
    s.tap(cone_p)
    s.wait(0.8)
    s.at(s.t, 'expect log "Mnextprevious0"')
    s.at(s.t, f"shot level{nxt_level}-designs")
    s.wait(0.1)
    s.comment("page forward (739, 177): designs 3 and 4; design 4 wears its lock mark")
    s.tap((739, 177))
    s.wait(0.5)
    s.comment(f"design 4 (570, {280 - T}): a rewarded video is asked for and the design is unlocked for good")
    s.tap((570, 280 - T))
    lock = 2 if hand else 6
    s.at(s.t + 0.05, f"expect key VideoLock_{lock} true")
    s.at(s.t + 0.05, 'expect log "host: ShowRewardedVideo"')
    s.wait(0.5)
    cone_tip = (-90, 40)
    rest = (382, 600)
    s.comment(f"the cone rests on the {kind} at {rest}; it is taken there and painted with, its tip 90 left of and")
    s.comment("40 above the finger: sweeps 50 apart reveal the design under the stroke")
    path = zigzag(rest, x0 - 5, x1 + 5, rows(y0 - 5, y1 + 5, 50), 13, cone_tip)
    got = covered_brush(path, pts, cone_tip, reach - 4)
    check("cone", got, 57)
    s.stroke(path, {len(path) // 4: f"level{nxt_level}-cone-mid1", len(path) // 2: f"level{nxt_level}-cone-mid2"})
    s.at(s.t, f'expect log "{painted}"')
    s.at(s.t, 'expect sound "wax liquid rub.mp3"')
    s.wait(1.2)
    s.at(s.t, f"shot level{nxt_level}-cone-end")

    # 8. Washing the paste off: each move under the shower takes 2 off the paste and gives the
    # stain 2; 190 moves over the limb are enough.
    path = zigzag(shower2_p, x0, x1, rows(y0, y1, 70), 8, (0, 100))[:190]
    sweep(f"--- 8. Shower {shower2_p}: the paste washed off, the red stain comes ------------------------",
          path, "paste", settle=0.4, mid=3)

    # 9. Dry: the nail-art tool appears.
    path = zigzag(towel_p, x0 - 30, x1 + 30, towel_rows, 12, (0, 70))
    sweep(f"--- 9. Towel {towel_p}: dried, the nail-art tool shows ----------------------------------------",
          path, "dry3", ['expect log "nailarttool"'], 0.6)

    # 10. Nail art.
    s.blank()
    s.comment(f"--- 10. Nail-art tool (384, {170 - T // 2}): the nail designs; nail design 2 is locked ---------------")
    s.tap((384, 170 - T / 2))
    s.wait(0.8)
    s.at(s.t, f"shot level{nxt_level}-nails")
    s.wait(0.1)
    s.tap((570, 280 - T))
    nlock = 3 if hand else 7
    s.at(s.t + 0.05, f"expect key VideoLock_{nlock} true")
    s.wait(0.6)
    s.comment("a second nail design: particles again, the next button stays as it is")
    s.tap((223, 280 - T))
    s.wait(1.0)
    s.at(s.t, f"shot level{nxt_level}-end")
    s.blank()
    nxt = "LegMehandi" if hand else "HaldiMaking"
    s.comment(f"--- The next button (668, 934 + 130) has come: touched, it leaves for {'level 3' if hand else 'level 4'} --------")
    s.wait(0.3)
    s.tap((668, 934 + T))
    s.at(s.t + 7.9, f"expect scene {cls}")
    s.at(s.t + 8.3, 'expect log "full ad"')
    s.at(s.t + 9.3, f"expect scene {nxt}")
    s.at(s.t + 9.6, f"shot level{nxt_level}-next")
    return "\n".join(s.lines) + "\n"


if __name__ == "__main__":
    out = sys.argv[1]
    open(f"{out}/level2.txt", "w").write(level("hand"))
    open(f"{out}/level3.txt", "w").write(level("leg"))
