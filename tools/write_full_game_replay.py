#!/usr/bin/env python3
"""Writes replays/full-game.txt, the whole game in one run, from the levels' own replays.

The run goes from the splash through the main screen and the level selection into level 1, then
through every level by its next button (levels 8 and 16 also hand over by themselves between
their scenes) and back to the level selection. A level's part is the body of its own replay in
replays/: the commands from the creation of its first scene (7 s after the touch on its card,
which that replay makes in the level selection) to the fade after its last next button, moved in
time so that the scene is created 8 s after the previous level's next button was touched. A level
whose class is not built yet (its row still makes the stand-in scene) is left by its menu button
and the level selection is walked on to the following card.

The run holds on a fresh data folder and again on the folder it leaves behind: what only a fresh
folder shows (the video asked for when a locked item is first picked) is left out of the bodies,
since the item's key reads true either way and the item is applied in the same touch. The
levels' own screenshots are left out too; the run takes one before every touch that leaves a
scene (the end of each level) and one of the level selection it comes back to.

Usage: write_full_game_replay.py           rewrite replays/full-game.txt
       write_full_game_replay.py --check   exit 1 when replays/full-game.txt is not what it writes
"""
import decimal
import difflib
import pathlib
import re
import sys

D = decimal.Decimal
ROOT = pathlib.Path(__file__).resolve().parent.parent
REPLAYS = ROOT / "replays"
OUT = REPLAYS / "full-game.txt"

CARD_DELAY = D("7")    # a touch on a level card creates the level 7 s later
LEAVE_DELAY = D("8")   # a touch on a level's next or menu button creates the next scene 8 s later
FADE = D("1")          # the fade into the next scene
BEFORE = D("0.1")      # a screenshot this long before the touch that leaves a scene

# Screen points (the layer squeezed to 0.8 of its height about y = 512).
NEXT_BUTTONS = {"708 953.6", "668 953.6"}   # (708, T + 934); the mehandi levels' (668, T + 934)
MENU = "60 953.6"                           # (60, T + 934)
ARROW = "713 524.8"                         # the level selection's next arrow (713, 528)
CARD = "384 512"                            # the card shown (384, 512)
WATCH = "240 374.4"                         # the lock popup's watch button (240, 340)

# Lines of a level's replay that hold only on a fresh data folder.
FRESH_ONLY = [re.compile(r'^expect log "host: ShowRewardedVideo"'), re.compile(r"^expect key VideoLock_\d+ false")]


class Level:
    """A level played by the body of its replay: the scenes it passes through, from the one its
    card opens to the one its last next button leaves."""

    def __init__(self, source, title, *scenes):
        self.source, self.title, self.scenes = source, title, list(scenes)
        self.first = scenes[0]


class StandIn:
    """A level whose row still makes the stand-in scene: left by its menu button for the level
    selection, which is walked on to the card of level `to` (its lock opened through its popup
    when `locked`) and opens it."""

    def __init__(self, level, title, to=None, locked=False):
        self.level, self.title, self.to, self.locked = level, title, to, locked
        self.scenes = ["PendingLevel", "LevelScreen"]


# The chain of a play-through.
CHAIN = [
    Level("level1.txt", "Level 1, the wedding card", "CardView"),
    Level("level2.txt", "Level 2, the hand mehandi", "HandMehandi"),
    Level("level3.txt", "Level 3, the leg mehandi", "LegMehandi"),
    Level("level4-5.txt", "Levels 4 and 5, the haldi made and put on, twice", "HaldiMaking", "Haldi", "HaldiMaking",
          "GirlHaldi"),
    Level("level6.txt", "Level 6, the groom's spa", "MenSpa"),
    Level("level7.txt", "Level 7, the bride's spa", "SpaView"),
    Level("level8.txt", "Level 8, Aiburobhat: the stand, the cooking, the feast", "AiBudoBhatPart1",
          "AiBudoBhatPart2", "AiBudoBhatPart3"),
    Level("level9-10.txt", "Levels 9 and 10, the Nandimukh of the bride, then of the groom", "NandiMukhBoy"),
    Level("level11.txt", "Level 11, the groom's dress-up", "MenDressup"),
    Level("level12.txt", "Level 12, the bride's makeup", "MakeupView"),
    StandIn(13, "Level 13, the bride's dress-up", to=14, locked=True),
    Level("level14.txt", "Level 14, Bor boron", "BorBhran"),
    Level("level15.txt", "Level 15, the groom's welcome at the gate", "BaratSwagat"),
    Level("level16.txt", "Level 16, Subho drishti: the stand, then the look", "SubhoDrishtiPart1",
          "SubhoDrishtiPart2"),
    StandIn(17, "Level 17, the wedding", to=18),
    Level("level18.txt", "Level 18, the wedding night", "Suhagrat"),
]
# The scenes before level 1's and after the last level.
START = ["SplashScreen", "MainScreen", "LevelScreen"]
END = ["LevelScreen"]


class Command:
    def __init__(self, time, text, part=0):
        self.time, self.text, self.part = time, text, part

    @property
    def word(self):
        return self.text.split()[0]

    def point(self):
        return " ".join(self.text.split()[1:3])


def parse(name):
    """The commands of replays/NAME, without comments."""
    path = REPLAYS / name
    commands = []
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        match = re.match(r'^\s*at\s+(\S+)\s+((?:[^#"]|"(?:[^"\\]|\\.)*")*)', raw)
        if not match:
            if raw.strip() and not raw.lstrip().startswith("#"):
                sys.exit(f"{path}:{number}: not a command line")
            continue
        commands.append(Command(D(match.group(1)), match.group(2).strip()))
    return commands


def scene_of(command):
    match = re.fullmatch(r"expect scene (\S+)", command.text)
    return match.group(1) if match else None


def leaves_by_next(command):
    return command.word == "down" and command.point() in NEXT_BUTTONS


def level_body(level, with_start):
    """The commands of the level's replay timed from the creation of its first scene, the time of
    its last next-button touch on that clock (None without one) and the time of that creation in
    the level's replay. With `with_start`, the commands before (the splash, the main screen, the
    level selection) stay in too."""
    commands = parse(level.source)
    entry = next((i for i, c in enumerate(commands) if scene_of(c) == level.first), None)
    if entry is None:
        sys.exit(f"replays/{level.source}: no 'expect scene {level.first}'")
    card = max(i for i in range(entry) if commands[i].word == "down")
    created = commands[card].time + CARD_DELAY
    leaving = [c.time for c in commands if leaves_by_next(c)]
    end = leaving[-1] + LEAVE_DELAY + FADE if leaving else None
    body = []
    for i, c in enumerate(commands):
        if c.word == "shot" or any(p.match(c.text) for p in FRESH_ONLY):
            continue
        if end is not None and c.time >= end:
            continue
        if with_start or (i > card and c.time >= created):
            body.append(Command(c.time - created, c.text))
    return body, (leaving[-1] - created if leaving else None), created


def tap(at, point, length=D("0.05")):
    return [Command(at, f"down {point}"), Command(at + length, f"up {point}")]


def stand_in_body(stand_in):
    """The stand-in from its creation: its menu button, then the level selection walked on to the
    next card and that card opened (7 s later, the level). Returns the commands and the time its
    next level is created (None for the last level)."""
    body = [Command(D("0.5"), "expect scene PendingLevel")]
    menu = D("3.0")  # after the deaf start of any row
    body += tap(menu, MENU)
    selection = menu + LEAVE_DELAY
    body += [Command(selection + D("0.5"), "expect scene LevelScreen"),
             Command(selection + D("0.5"), f'expect log "next{stand_in.level - 1}"')]
    if stand_in.to is None:
        return body, None
    at = selection + D("2.5")  # the selection's listeners come 2 s after its creation
    for _ in range(stand_in.to - stand_in.level):
        body += tap(at, ARROW)
        at += D("0.3")
    at += D("1.2")  # the card pops in over 1 s
    body += tap(at, CARD)
    if stand_in.locked:
        # A fresh folder: the popup, whose watch button unlocks the level, and the card again.
        # A kept one: the first touch opens the level already and the two that follow land on
        # the selection while its touches are off, so the level comes 1.6 s earlier there and
        # only waits longer for its first touch.
        body += tap(at + D("0.8"), WATCH)
        body.append(Command(at + D("1.0"), f"expect key VideoLock_25 true"))
        at += D("1.6")
        body += tap(at, CARD)
    return body, at + CARD_DELAY


def build():
    """The full game's commands in order, with the section comment before each part."""
    parts = []  # (title, commands on the run's clock)
    start = None
    for index, part in enumerate(CHAIN):
        if isinstance(part, Level):
            body, leave, created = level_body(part, with_start=index == 0)
            if index == 0:
                start = created  # played from the splash as in the level's own replay
            title = f"{part.title}: replays/{part.source}, its scene created at {start} s"
            if leave is None and index + 1 < len(CHAIN):
                sys.exit(f"replays/{part.source}: no touch on a next button ({' or '.join(sorted(NEXT_BUTTONS))})")
            following = start + leave + LEAVE_DELAY if leave is not None else None
        else:
            body, created = stand_in_body(part)
            title = f"{part.title}: its stand-in, created at {start} s, left by its menu button"
            following = start + created if created is not None else None
        parts.append((title, [Command(c.time + start, c.text, index) for c in body]))
        start = following
    merged = sorted((c for _, commands in parts for c in commands), key=lambda c: (c.time, c.part))
    check_scenes(merged)
    return parts, merged


def collapse(names):
    return [name for i, name in enumerate(names) if i == 0 or names[i - 1] != name]


def check_scenes(merged):
    """Every hand-over of the chain is checked by an `expect scene`, in the chain's order."""
    wanted = collapse(START + [scene for part in CHAIN for scene in part.scenes] + END)
    found = collapse([scene_of(c) for c in merged if scene_of(c)])
    if found != wanted:
        sys.exit("the scenes expected in turn are\n  " + " ".join(found) + "\nnot the chain's\n  " + " ".join(wanted))


def shots(merged):
    """A screenshot before every touch that leaves a scene: the main screen's play button, a
    level card, a next button, a stand-in's menu button; when the last level ends by itself, one
    before its last touch and one as it hands over to the level selection (with the command
    before the check that it has, the last one the level's replay makes in the level); one of
    the selection at the end."""
    out = [Command(D("1.0"), "shot 00-SplashScreen")]
    scene = None
    previous = D(0)
    count = 0
    last = len(CHAIN) - 1
    ends_by_itself = isinstance(CHAIN[last], Level)
    last_touch = max(i for i, c in enumerate(merged) if c.part == last and c.word == "down")
    for i, c in enumerate(merged):
        if ends_by_itself and i == last_touch:  # the room as the player leaves it, before the ending
            count += 1
            out.append(Command(max(c.time - BEFORE, previous), f"shot {count:02d}-{scene}-last-touch", c.part))
        leaving = leaves_by_next(c) or (c.word == "down" and (
            (scene == "MainScreen") or (scene == "PendingLevel" and c.point() == MENU) or
            (scene == "LevelScreen" and c.point() == CARD and not _card_again(merged, i))))
        at = max(c.time - BEFORE, previous)
        if ends_by_itself and c.part == last and scene_of(c) == END[0] and scene != END[0]:
            leaving, ends_by_itself, at = True, False, previous
        if leaving:
            count += 1
            out.append(Command(at, f"shot {count:02d}-{scene}", c.part))
        out.append(c)
        scene = scene_of(c) or scene
        previous = c.time
    count += 1
    out.append(Command(previous + D("1.5"), f"shot {count:02d}-LevelScreen", merged[-1].part))
    return sorted(out, key=lambda c: c.time)


def _card_again(merged, i):
    """A card touch followed by another one on the same selection (the lock popup between)."""
    for c in merged[i + 1:]:
        if scene_of(c):
            return False
        if c.word == "down" and c.point() == CARD:
            return True
    return False


def text():
    parts, merged = build()
    lines = [
        "# The whole game in one run, played headless from the splash: the main screen, play, card 1",
        "# of the level selection, then every level through its next button (levels 8 and 16 also",
        "# hand over by themselves between their scenes), back to the level selection, with a",
        "# screenshot before every touch that leaves a scene. It holds on a fresh data folder and",
        "# again on the folder the first run leaves (the unlocks kept).",
        "# bengali-wedding --headless --replay replays/full-game.txt --shots out/shots --data DIR",
        "#",
        "# Written by tools/write_full_game_replay.py from the levels' replays: each part is a level's",
        "# replay from the creation of its first scene to its last hand-over, moved in time. Change",
        "# the level's replay, then run the tool again; CTest fails while this file is stale.",
    ]
    titles = {index: title for index, (title, _) in enumerate(parts)}
    seen = set()
    for c in shots(merged):
        if c.part not in seen:
            seen.add(c.part)
            lines += ["", f"# --- {titles[c.part]}"]
        lines.append(f"at {c.time:.2f} {c.text}")
    return "\n".join(lines) + "\n"


def main():
    written = text()
    if sys.argv[1:] == ["--check"]:
        current = OUT.read_text() if OUT.exists() else ""
        if current != written:
            diff = difflib.unified_diff(current.splitlines(), written.splitlines(), str(OUT), "written", lineterm="", n=1)
            print("\n".join(list(diff)[:40]))
            print(f"{OUT} is stale: run python3 tools/write_full_game_replay.py", file=sys.stderr)
            return 1
        return 0
    if sys.argv[1:]:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    OUT.write_text(written)
    return 0


if __name__ == "__main__":
    sys.exit(main())
