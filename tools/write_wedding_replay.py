#!/usr/bin/env python3
"""Writes replays/level17.txt: the wedding ceremony played from the splash. The level selection is
walked to card 17, whose lock is opened through its popup (the rewarded video asked for); then the four things carried from the stand, the fire lit, the
eleven ornaments carried onto the bride in their order, the knot, the sindoor put in her parting
with the groom's hand, the seven rounds, the wedding picture, and the next button, which leads on
to level 18. Points come from the scene's tables (levels/ceremony/wedding.cpp) and the sizes of
assets/manifests/ceremony_wedding.txt; nothing in the level is random but the blinks.

    python3 tools/write_wedding_replay.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from write_mehandi_replays import Script, line  # noqa: E402  (the timed script with its screen points)

T = 130
LIFT = 100  # a carried copy floats this far above the finger
ON_STAND = (620, -230 + 300)  # the stand's things, its bottom edge at (650, -230)
PICTURE_ON_STAND = (620, -230 + 340)
PLACES = {0: (384, 240), 1: (384, 330), 2: (700, 330), 3: (100, 250), 5: (410, 507)}
WHAT = {0: "the fire bowl", 1: "the firewood behind it", 2: "the mangal ghat", 3: "the lamp",
        5: "the knot between the couple"}
TRAY = (368, 149)
PLAY = (366, 219)
ORNAMENTS = [((377, 393), "the waist belt"), ((366, 534), "the long necklace"), ((373, 636), "the choker"),
             ((386, 526), "the garland"), ((465, 713), "the nose ring"), ((391, 707), "the sandal dots"),
             ((373, 729), "the bindi"), ((303, 758), "the flower in her hair"), ((377, 782), "the crown"),
             ((386, 778), "the forehead pendant"), ((393, 722), "the ear ornaments")]
SINDOOR_BOX = (384 - 180 + 173, 40 - T - 150 + 301)  # on the popup's stand
PARTING = (376, 686)
TIP = (80, -40)  # from the finger to the point the hand touches with


def carry(s, start, place, step=18):
    """Down on `start`, along a line until the finger is LIFT below `place`, up; then 0.5 s."""
    finger = (place[0], place[1] - LIFT)
    s.stroke([start] + line(start, finger, step))
    s.wait(0.5)


def touch(s, point, item, moments):
    """A touch on stand item `item`, then for each (seconds, shot) the wait and its screenshot."""
    s.tap(point)
    s.at(s.t, f'expect log "wichpanel {item}"')
    for seconds, shot in moments:
        s.wait(seconds)
        if shot:
            s.at(s.t, f"shot level17-{shot}")


def write():
    s = Script()
    s.comment("Level 17 whole, played headless from the splash: main screen, play, the level selection")
    s.comment("walked to card 17 (its lock opened through the popup), the wedding ceremony (four things")
    s.comment("carried, the fire lit, eleven ornaments on the bride, the knot, the sindoor, the seven rounds,")
    s.comment("the wedding picture), then the next button, which leads on to level 18.")
    s.comment("bengali-wedding --headless --replay replays/level17.txt --shots out/shots --data $(mktemp -d)")
    s.comment("Written by tools/write_wedding_replay.py. Portrait: a layer point (x, y) is on the screen at")
    s.comment("(x, 512 + 0.8 (y - 512)); the comments give the layer's points. Plays with or without")
    s.comment("VideoLock_27 saved (a soak's runs keep their keys): when the card is unlocked already, its")
    s.comment("first touch opens the level, the popup's touches land on the gated selection, and the level")
    s.comment("comes 1.9 s earlier than the times below say, which only waits longer between its steps.")
    s.blank()
    s.comment("--- Splash (7 s), main screen, play (366, 219), the loading overlay (8 s) ---")
    for t, scene in ((0.5, "SplashScreen"), (7.2, "MainScreen"), (10.0, None), (18.3, "LevelScreen")):
        s.t = t
        if scene:
            s.at(t, f"expect scene {scene}")
        else:
            s.tap(PLAY)
    s.blank()
    s.comment("--- The level selection: the next arrow (713, 528) sixteen times, then card 17 ---")
    s.t = 21.0
    for _ in range(16):
        s.tap((713, 528))
        s.wait(0.25)
    s.wait(1.0)
    s.tap((384, 512))
    s.comment("Card 17 is locked: the popup; watch (240, 340) asks for the video and unlocks it at once.")
    s.wait(0.45)
    s.at(s.t, "shot level17-lock-popup")
    s.wait(0.5)
    s.tap((240, 340))
    s.at(s.t + 0.15, "expect key VideoLock_27 true")
    s.wait(0.95)
    s.comment("The card again: the loading overlay, and 7 s later the level through a 1 s fade.")
    s.tap((384, 512))
    s.wait(7.25)
    s.at(s.t, "expect scene Wedding")
    s.blank()
    s.comment("--- The stand slides in to (650, -230) by 1.5 s; the listeners come at 2 s ---")
    s.wait(2.2)
    s.at(s.t, "shot level17-start")
    s.wait(0.2)
    for i in range(4):
        s.comment(f"Item {i}, {WHAT[i]}, carried from the stand {ON_STAND} onto {PLACES[i]}.")
        carry(s, ON_STAND, PLACES[i])
        s.at(s.t - 0.4, f'expect log "wichpanel {i}"')
        s.at(s.t - 0.4, f'expect log "itemcount{i + 1}"')
    s.comment("The groom and the bride walk in from both sides, the stand leaves, the fire bowl pulses.")
    s.wait(0.7)
    s.at(s.t, "shot level17-couple-in")
    s.wait(0.1)
    s.comment(f"Its touch lights it; the stand comes back with the jewellery box.")
    s.tap(PLACES[0])
    s.wait(1.3)
    s.at(s.t, "shot level17-fire")
    s.wait(0.1)
    s.tap(ON_STAND)
    s.at(s.t, 'expect log "wichpanel 4"')
    s.comment("--- The ornaments' popup opens in 0.5 s: each ornament is offered on the tray in turn ---")
    s.wait(0.7)
    s.at(s.t, "shot level17-popup")
    s.wait(0.1)
    for k, (target, what) in enumerate(ORNAMENTS):
        s.comment(f"Ornament {k}, {what}, onto {target}.")
        carry(s, TRAY, target, step=24)
        s.at(s.t - 0.4, f'expect log "Pitemcount{k + 1}"')
        if k == 5:
            s.at(s.t, "shot level17-middle")
            s.wait(0.05)
    s.at(s.t, 'expect log "itemcount5"')
    s.at(s.t, "shot level17-adorned")
    s.wait(0.3)
    s.comment(f"The popup has closed; item 5, {WHAT[5]}, onto {PLACES[5]}.")
    carry(s, ON_STAND, PLACES[5])
    s.at(s.t - 0.4, 'expect log "itemcount6"')
    s.comment("--- Item 6, the sindoor box: its popup opens; the box on the popup's stand arms the hand ---")
    s.tap(ON_STAND)
    s.at(s.t, 'expect log "wichpanel 6"')
    s.wait(0.7)
    finger = (PARTING[0] - TIP[0], PARTING[1] - TIP[1])
    path = [SINDOOR_BOX] + line(SINDOOR_BOX, finger, 20)
    s.comment(f"The hand carried up until the point it touches with reaches her parting {PARTING}.")
    s.stroke(path, shots={len(path) - 6: "level17-sindoor"})
    s.wait(0.4)
    s.at(s.t, "shot level17-sindoor-done")
    s.wait(1.4)
    s.comment("--- Item 7, the seven rounds: the couple's pictures play while touches are held 6 s ---")
    touch(s, ON_STAND, 7, [(2.5, "rounds-1"), (0.8, "rounds-2"), (0.8, "rounds-3"), (2.0, None)])
    s.comment("--- Item 8, the wedding picture: it grows to the whole screen, stays 2 s, shrinks ---")
    touch(s, PICTURE_ON_STAND, 8, [(1.5, "picture"), (3.0, None)])
    s.comment("The phase burst; the next button (708, 934 + 130) pulses; touches come back 5 s after the")
    s.comment("picture's touch.")
    s.at(s.t, "shot level17-end")
    s.wait(0.7)
    s.tap((708, 934 + T))
    s.comment("The overlay, 8 s, the interstitial and a 1 s fade to level 18.")
    s.wait(8.2)
    s.at(s.t, 'expect log "full ad"')
    s.wait(1.0)
    s.at(s.t, "expect scene Suhagrat")
    s.wait(0.3)
    s.at(s.t, "shot level17-after")
    path = os.path.join(os.path.dirname(__file__), "..", "replays", "level17.txt")
    with open(path, "w") as f:
        f.write("\n".join(s.lines) + "\n")


if __name__ == "__main__":
    write()
