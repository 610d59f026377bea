#!/usr/bin/env python3
"""Writes replays/level6.txt (MenSpa) and replays/level7.txt (SpaView): from the splash through
the level selection (level 7's lock opened through its popup) to the scene after the next button,
every page of the facial played in order, each tool moved so that the part of it that works (the
brush's tip, the shower's spray, the tweezer's tips...) passes over what it must reach.

    python3 tools/write_spa_replays.py [DIR]     # DIR defaults to replays/
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from write_mehandi_replays import Script  # noqa: E402  (the timed script with its screen points)
import places  # noqa: E402

T = 130
THIRD = T / 3

# Dragged tool sizes (assets/manifests/care_spa.txt).
SIZE = {"brush": (120, 120), "shower": (160, 160), "towel": (140, 110), "steamer": (150, 150),
        "pimple": (120, 120), "tweezer": (110, 110), "cucumber": (90, 90), "compact": (130, 130)}
KIND = {0: "brush", 1: "shower", 2: "towel", 3: "brush", 4: "shower", 5: "towel", 6: "steamer",
        7: "pimple", 8: "tweezer", 9: "brush", 10: "shower", 11: "towel", 12: "cucumber",
        13: "cucumber", 14: "shower", 15: "towel", 16: "compact", 17: "compact"}
# The tools' places in the panel and the faces' points, as the scenes have them (places/spa.h).
PLACES = places.read("spa.h")
PANEL = dict(enumerate(PLACES["kToolPlaces"]))
PAGES = [(0, [0, 1, 2]), (1, [3, 4, 5]), (2, [9, 10, 11]), (3, [6, 7, 8]), (4, [12, 13, 14, 15]),
         (5, [16, 17])]
WHAT = {0: "spa brush, mask 1", 1: "shower", 2: "towel: the dust goes", 3: "spa brush, mask 2",
        4: "shower", 5: "towel: the black dots go", 6: "steamer", 7: "pimple remover",
        8: "tweezer: stray eyebrow hairs", 9: "spa brush, mask 3", 10: "shower", 11: "towel",
        12: "cucumber slice on the left eye", 13: "cucumber slice on the right eye",
        14: "shower", 15: "towel: the dark rings are gone", 16: "powder", 17: "shiner"}


def face(name, places_of, **rest):
    return dict(name=name, drop=places_of["panelDrop"], points=places_of["points"], rings=places_of["rings"],
                brows=places_of["eyebrows"], pimples=places_of["pimples"], **rest)


LEVELS = {
    6: face("MenSpa", PLACES["kGroom"], next="SpaView", steam=2.0),
    7: face("SpaView", PLACES["kBride"], next="AiBudoBhatPart1", steam=1.0),
}


# Tools whose step ends while the finger moves, holding touches for 1 s: the finger's up, sooner
# than that, reaches no listener (neither the frame's position log nor the scene's posDrop line).
UNHEARD_UP = {13}


def lift(tool):
    """From the finger to the working part of the dragged tool (the scene's offsets)."""
    kind = KIND[tool]
    w, h = SIZE[kind]
    if tool in (0, 1, 3, 4, 7, 10, 14):
        adjust = (-w / 2, h / 2 + THIRD)
    elif tool == 8:
        adjust = (-w / 2, h / 2 + 30 + THIRD)
    elif tool in (16, 17):
        adjust = (0, 100 + THIRD)
    else:
        adjust = (0, THIRD)
    work = {"brush": ((35 if tool == 3 else 25) - w / 2, h / 2 - 25), "shower": (-100, -25),
            "towel": (0, 5), "steamer": (0, h / 4), "pimple": (-w / 2, h / 2),
            "tweezer": (-w / 2 - 20, h / 2)}.get(kind, (0, 0))
    return (adjust[0] + work[0], adjust[1] + work[1])


def targets(level, tool):
    if KIND[tool] == "pimple":
        return level["pimples"]
    if KIND[tool] == "tweezer":
        return [(x - 8, y + 12) for x, y in level["brows"]]
    if KIND[tool] == "cucumber":
        return [level["rings"][tool - 12]]
    if KIND[tool] in ("steamer", "compact"):
        return [level["points"][3]]
    return level["points"]


def use(s, level, tool, hold, shot=None, drop=None):
    """One drag of the tool; `drop`: the number its touch end writes in the scene's posDrop line."""
    panel = (PANEL[tool][0], PANEL[tool][1] - level["drop"] - 80 - T)
    s.comment(f"{tool}: {WHAT[tool]}, taken at {panel[0]:g}, {panel[1]:g}")
    s.at(s.t, "down " + s.fmt(panel))
    dx, dy = lift(tool)
    last = panel
    for sweep in range(2):
        for x, y in targets(level, tool):
            for k in range(3):
                s.t += 0.05
                last = (x - dx + k, y - dy)
                s.at(s.t, "move " + s.fmt(last))
        if sweep == 0 and shot:
            s.at(s.t, "shot " + shot + "-mid")
    steps = int(round(hold / 0.1))
    for k in range(steps):
        s.t += 0.1
        s.at(s.t, "move " + s.fmt((last[0] + 0.5 * (k % 2), last[1])))
    if shot:
        s.at(s.t, "shot " + shot)
    s.t += 0.05
    s.at(s.t, "up " + s.fmt(last))
    if drop is not None:
        s.at(s.t + 0.05, f'expect log "posDrop[{drop}]=Vec2("')
    s.wait(1.3)


def write(number, out):
    level = LEVELS[number]
    s = Script()
    s.comment(f"Level {number} whole, played headless from the splash: main screen, play, the level selection")
    s.comment(f"walked to card {number}{' (its lock opened through the popup)' if number == 7 else ''}, then the"
          f" {level['name']} facial page by page")
    s.comment("(masks painted, washed and dried three times; steamer, pimples, eyebrows; cucumbers, wash, dry;")
    s.comment(f"powder and shiner), then the next button, which leads on to {level['next']}.")
    s.comment(f"bengali-wedding --headless --replay replays/level{number}.txt --shots out/shots --data $(mktemp -d)")
    s.comment("Written by tools/write_spa_replays.py. Portrait: a layer point (x, y) is on the screen at")
    s.comment("(x, 512 + 0.8 (y - 512)); the comments give the layer's points.")
    s.lines.append("")
    s.comment("--- Splash, main screen, play, the level selection ---")
    s.at(0.5, "expect scene SplashScreen")
    s.at(7.2, "expect scene MainScreen")
    s.t = 10.0
    s.tap((366, 219))
    s.at(18.3, "expect scene LevelScreen")
    s.t = 21.0
    for _ in range(number - 1):
        s.tap((713, 528))
        s.wait(0.25)
    s.wait(1.0)
    s.tap((384, 512))
    if number == 7:
        s.comment("card 7 is locked: the popup; watch (240, 340) unlocks it, then the card again")
        s.wait(0.6)
        s.tap((240, 340))
        s.at(s.t + 0.05, "expect key VideoLock_22 true")
        s.wait(0.7)
        s.tap((384, 512))
    s.wait(7.2)
    s.at(s.t, f"expect scene {level['name']}")
    s.wait(2.3)
    s.at(s.t, f"shot level{number}-start")
    s.wait(0.2)
    for page, tools in PAGES:
        s.lines.append("")
        s.comment(f"--- Page {page} ---")
        # Every touch end writes its posDrop line, counted from 0 again whenever a page is set
        # (the arrow's own touch end does not arrive: setting the page holds touches for 1 s).
        drops = 0
        if page > 0:
            s.comment("the page-forward arrow (718, 530 in the panel)")
            s.tap((718, 530 - 80 - T))
            s.wait(1.2)
        for tool in tools:
            hold = level["steam"] + 0.4 if tool == 6 else (2.4 if tool in (16, 17) else 0.0)
            heard = tool not in UNHEARD_UP
            use(s, level, tool, hold, shot=f"level{number}-tool{tool}", drop=drops if heard else None)
            drops += heard
            if tool == 7:
                s.at(s.t - 1.0, 'expect sound "Pimple push.mp3"')
        s.at(s.t, f"shot level{number}-page{page}")
        s.wait(0.1)
    s.lines.append("")
    s.comment("--- All eighteen done: the next button pulses; touched, it leaves ---")
    s.wait(0.5)
    s.at(s.t, f"shot level{number}-end")
    s.wait(0.1)
    s.tap((708, 934 + T))
    s.wait(8.2)
    s.at(s.t, 'expect log "full ad"')
    s.wait(1.2)
    s.at(s.t, f"expect scene {level['next']}")
    s.wait(0.3)
    s.at(s.t, f"shot level{number}-next")
    with open(os.path.join(out, f"level{number}.txt"), "w") as f:
        f.write("\n".join(s.lines) + "\n")


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "replays")
    write(6, out)
    write(7, out)
