#!/usr/bin/env python3
"""Writes replays/full-game.txt, the whole game in one run, and replays/album.txt, the first two
levels and the wedding album, from the levels' own replays.

The run goes from the splash through the main screen and the level selection into level 1, then
through every level by its next button (levels 8 and 16 also hand over by themselves between
their scenes, and level 18 returns to the level selection by itself). A level's part is the body
of its own replay in replays/: the commands from the creation of its first scene (7 s after the
touch on its card, which that replay makes in the level selection) to the fade after its last
next button, moved in time so that the scene is created 8 s after the previous level's next
button was touched. The scenes of the chain, in their order, are the frame table's: the game
program prints them (`bengali-wedding --print-levels`), and the run checks each hand-over with an
`expect scene` taken from the levels' replays.

The run holds on a fresh data folder and again on the folder it leaves behind: what only a fresh
folder shows (the video asked for when a locked item is first picked) is left out of the bodies,
since the item's key reads true either way and the item is applied in the same touch. The
levels' own screenshots are left out too; the run takes one at the end of every scene (see
shots) and one of the level selection it comes back to. Then it goes back to the main screen,
checks that the album holds the eighteen pictures and pages through the album.

replays/album.txt plays levels 1 and 2 the same way, leaves level 3 by its menu button, goes back
to the main screen, opens the album, pages through it, shares the first picture (a headless run
saves the copy only with --pictures DIR) and closes it.

Usage: write_full_game_replay.py [--program PATH]           rewrite both replays
       write_full_game_replay.py [--program PATH] --check   exit 1 when a replay is not what it
                                                            writes
PATH is the game program (default: build/ or build-test/ shell/bengali-wedding).
"""
import decimal
import difflib
import pathlib
import re
import subprocess
import sys

D = decimal.Decimal
ROOT = pathlib.Path(__file__).resolve().parent.parent
REPLAYS = ROOT / "replays"
OUT = REPLAYS / "full-game.txt"
ALBUM_OUT = REPLAYS / "album.txt"

CARD_DELAY = D("7")    # a touch on a level card creates the level 7 s later
LEAVE_DELAY = D("8")   # a touch on a level's next or menu button creates the next scene 8 s later
FADE = D("1")          # the fade into the next scene
BEFORE = D("0.1")      # a screenshot this long before the touch that leaves a scene

# Screen points (the layer squeezed to 0.8 of its height about y = 512).
NEXT_BUTTONS = {"708 953.6", "668 953.6"}   # (708, T + 934); the mehandi levels' (668, T + 934)
MENU_BUTTON = "60 953.6"                    # a level's menu button (60, T + 934)
ALBUM_BUTTON = "71 525.6"                   # the main screen's album button (71, 529)
ALBUM_NEXT = "713 518.4"                    # the album's page arrows (713, 520) and (56, 520)
ALBUM_PREVIOUS = "56 518.4"
ALBUM_CLOSE = "70 953.6"                    # close (70, T + 934), share (698, T + 934)
ALBUM_SHARE = "698 953.6"
LEVELS = 18

# Lines of a level's replay that hold only on a fresh data folder.
FRESH_ONLY = [re.compile(r'^expect log "host: ShowRewardedVideo"'), re.compile(r"^expect key VideoLock_\d+ false")]


class Level:
    """A part of the run played by the body of one replay: the levels it plays and the scenes they
    pass through, from the one its first card opens to the one its last next button leaves."""

    def __init__(self, source, title, levels, scenes):
        self.source, self.title, self.levels, self.scenes = source, title, levels, scenes
        self.first = scenes[0]


# The replays that play more than one level, or a level other than by replays/levelN.txt, and the
# section titles. Every other level N is played by replays/levelN.txt under the title "Level N".
PARTS = [
    ("level1.txt", "Level 1, the wedding card", [1]),
    ("level2.txt", "Level 2, the hand mehandi", [2]),
    ("level3.txt", "Level 3, the leg mehandi", [3]),
    ("level4-5.txt", "Levels 4 and 5, the haldi made and put on, twice", [4, 5]),
    ("level6.txt", "Level 6, the groom's spa", [6]),
    ("level7.txt", "Level 7, the bride's spa", [7]),
    ("level8.txt", "Level 8, Aiburobhat: the stand, the cooking, the feast", [8]),
    ("level9-10.txt", "Levels 9 and 10, the Nandimukh of the bride, then of the groom", [9, 10]),
    ("level11.txt", "Level 11, the groom's dress-up", [11]),
    ("level13.txt", "Levels 12 and 13, the bride's makeup, then her dress-up", [12, 13]),
    ("level14.txt", "Level 14, Bor boron", [14]),
    ("level15.txt", "Level 15, the groom's welcome at the gate", [15]),
    ("level16.txt", "Level 16, Subho drishti: the stand, then the look", [16]),
    ("level17.txt", "Level 17, the wedding", [17]),
    ("level18.txt", "Level 18, the wedding night", [18]),
]


def find_program():
    """The game program: --program PATH, else the first built one of build/ and build-test/."""
    args = sys.argv[1:]
    if "--program" in args:
        i = args.index("--program")
        if i + 1 >= len(args):
            sys.exit("--program needs the path of the game program")
        return pathlib.Path(args[i + 1])
    for folder in ("build", "build-test"):
        path = ROOT / folder / "shell" / "bengali-wedding"
        if path.exists():
            return path
    sys.exit("no game program found in build/ or build-test/: build it, or give --program PATH")


def play_through(program):
    """The scenes of a play-through as the frame table makes them: [(level, class)], from
    `bengali-wedding --print-levels`."""
    try:
        out = subprocess.run([str(program), "--print-levels"], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"{program} --print-levels failed: {error}")
    lines = [line.split() for line in out.splitlines() if line.strip()]
    if not lines or lines[-1] != ["end", "LevelScreen"]:
        sys.exit(f"{program} --print-levels: the play-through does not end at the level selection:\n{out}")
    return [(int(level), name) for level, name in lines[:-1]]


def chain(program):
    """The chain of a play-through: the parts of PARTS, and a part of its own for every other
    level, in the order of the levels, each with the scenes the frame table gives its levels."""
    scenes = play_through(program)
    named = {level: (source, title, levels) for source, title, levels in PARTS for level in levels}
    parts, taken = [], set()
    for level, _ in scenes:
        if level in taken:
            continue
        source, title, levels = named.get(level, (f"level{level}.txt", f"Level {level}", [level]))
        taken.update(levels)
        parts.append(Level(source, title, levels, [name for at, name in scenes if at in levels]))
    return parts


CHAIN = []  # set by main() from the program's play-through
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


def build():
    """The full game's commands in order, with the section comment before each part."""
    parts, merged, _ = build_parts(CHAIN)
    check_scenes(merged)
    return parts, merged


def build_parts(chain_parts):
    """The commands of the parts in order, the section titles, and the time the scene after the
    last part is created (None when the last part ends the game by itself)."""
    parts = []  # (title, commands on the run's clock)
    start = None
    for index, part in enumerate(chain_parts):
        body, leave, created = level_body(part, with_start=index == 0)
        if index == 0:
            start = created  # played from the splash as in the level's own replay
        title = f"{part.title}: replays/{part.source}, its scene created at {start} s"
        if leave is None and index + 1 < len(chain_parts):
            sys.exit(f"replays/{part.source}: no touch on a next button ({' or '.join(sorted(NEXT_BUTTONS))})")
        following = start + leave + LEAVE_DELAY if leave is not None else None
        parts.append((title, [Command(c.time + start, c.text, index) for c in body]))
        start = following
    merged = sorted((c for _, commands in parts for c in commands), key=lambda c: (c.time, c.part))
    return parts, merged, start


def collapse(names):
    return [name for i, name in enumerate(names) if i == 0 or names[i - 1] != name]


def check_scenes(merged):
    """Every hand-over of the chain is checked by an `expect scene`, in the chain's order."""
    wanted = collapse(START + [scene for part in CHAIN for scene in part.scenes] + END)
    found = collapse([scene_of(c) for c in merged if scene_of(c)])
    if found != wanted:
        sys.exit("the scenes expected in turn are\n  " + " ".join(found) + "\nnot the chain's\n  " + " ".join(wanted))


def shots(merged):
    """A screenshot before every touch that leaves a scene (the main screen's play button, card 1,
    a next button); two of the last level, which ends by itself: before its last touch, and with
    the last command its replay makes in it before the check that the level selection is back;
    one of that level selection at the end."""
    out = [Command(D("1.0"), "shot 00-SplashScreen")]
    last = len(CHAIN) - 1
    last_touch = max(i for i, c in enumerate(merged) if c.part == last and c.word == "down")
    scene, previous, count = None, D(0), 0
    for i, c in enumerate(merged):
        name, at = None, max(c.time - BEFORE, previous)
        if leaves_by_next(c) or (c.word == "down" and scene in ("MainScreen", "LevelScreen")):
            name = scene
        elif i == last_touch:
            name = f"{scene}-last-touch"
        elif c.part == last and scene_of(c) == END[0] and scene != END[0]:
            name, at = scene, previous
        if name:
            count += 1
            out.append(Command(at, f"shot {count:02d}-{name}", c.part))
        out.append(c)
        scene = scene_of(c) or scene
        previous = c.time
    count += 1
    out.append(Command(previous + D("1.5"), f"shot {count:02d}-{END[0]}", merged[-1].part))
    return sorted(out, key=lambda c: c.time)


def tap(time, point):
    return [Command(time, f"down {point}"), Command(time + D("0.05"), f"up {point}")]


def to_album(time):
    """From a level selection that takes keys at `time`: the back key to the main screen (a 0.5 s
    fade), its 2 s without touches, the album button, and the album through a 0.5 s fade after
    the button's 0.4 s pulse; the album takes touches 1 s after it is made. Returns the commands
    and the time the album first takes a touch."""
    out = [Command(time, "key back"), Command(time + D("0.6"), "expect scene MainScreen")]
    out += tap(time + D("2.8"), ALBUM_BUTTON)
    out += [Command(time + D("3.1"), "expect scene MainScreen"), Command(time + D("3.8"), "expect scene AlbumScreen")]
    return out, time + D("5.0")


def full_game_album(time):
    """The end of the full game: the eighteen pictures on disk, then a look at every page."""
    out, at = to_album(time)
    out += [Command(at - D("0.5"), f"expect file album/level-{n:02d}.png") for n in range(1, LEVELS + 1)]
    for n in range(1, LEVELS + 1):
        out.append(Command(at, f"shot album-{n:02d}"))
        if n < LEVELS:
            out += tap(at + D("0.1"), ALBUM_NEXT)
        at += D("0.5")
    out += tap(at, ALBUM_CLOSE)
    out.append(Command(at + D("0.7"), "expect scene MainScreen"))
    return out


def text():
    parts, merged = build()
    lines = [
        "# The whole game in one run, played headless from the splash: the main screen, play, card 1",
        "# of the level selection, then every level through its next button (levels 8 and 16 also",
        "# hand over by themselves between their scenes), back to the level selection, with a",
        "# screenshot before every touch that leaves a scene. It holds on a fresh data folder and",
        "# again on the folder the first run leaves (the unlocks kept). At the end the album holds a",
        "# picture of every level: the main screen, the album, each of its eighteen pages.",
        "# bengali-wedding --headless --replay replays/full-game.txt --shots out/shots --data DIR",
        "#",
        "# Written by tools/write_full_game_replay.py from the levels' replays: each part is a level's",
        "# replay from the creation of its first scene to its last hand-over, moved in time. Change",
        "# the level's replay, then run the tool again; CTest fails while this file is stale.",
    ]
    titles = {index: title for index, (title, _) in enumerate(parts)}
    seen = set()
    played = shots(merged)
    for c in played:
        if c.part not in seen:
            seen.add(c.part)
            lines += ["", f"# --- {titles[c.part]}"]
        lines.append(f"at {c.time:.2f} {c.text}")
    lines += ["", "# --- The album: back to the main screen, the eighteen pictures kept, every page looked at"]
    lines += [f"at {c.time:.2f} {c.text}" for c in sorted(full_game_album(played[-1].time + D("1.0")), key=lambda c: c.time)]
    return "\n".join(lines) + "\n"


def album_text():
    """replays/album.txt: levels 1 and 2 as in the full game, level 3 left by its menu button,
    the album."""
    parts, merged, created = build_parts(CHAIN[:2])
    # Level 3's scene takes touches 0.2 s after it is made; its menu leads to the level selection
    # after the overlay's 8 s and a 1 s fade, which takes keys 2 s after it is made.
    menu = created + D("1.5")
    tail = [Command(created + D("0.5"), f"expect scene {CHAIN[2].first}")] + tap(menu, MENU_BUTTON)
    tail.append(Command(menu + D("8.5"), "expect scene LevelScreen"))
    into, at = to_album(menu + D("11.0"))
    tail += into
    tail += [Command(at - D("0.5"), "expect file album/level-01.png"),
             Command(at - D("0.5"), "expect file album/level-02.png"),
             Command(at, "shot album-level-01")]
    tail += tap(at + D("0.5"), ALBUM_NEXT) + [Command(at + D("1.0"), "shot album-level-02")]
    tail += tap(at + D("1.5"), ALBUM_NEXT) + [Command(at + D("2.0"), "shot album-level-03-not-finished")]
    tail += tap(at + D("2.5"), ALBUM_PREVIOUS) + tap(at + D("3.0"), ALBUM_PREVIOUS)
    tail += tap(at + D("3.5"), ALBUM_SHARE)
    tail += [Command(at + D("3.6"), 'expect log "host: SharePicture"'),
             Command(at + D("3.6"), 'expect log "album: album/level-01.png saved as"'),
             Command(at + D("4.0"), "shot album-shared")]
    tail += tap(at + D("5.0"), ALBUM_CLOSE) + [Command(at + D("5.7"), "expect scene MainScreen")]
    lines = [
        "# The wedding album: levels 1 and 2 played headless from the splash as in the whole game's",
        "# replay, level 3 left by its menu button, back to the main screen, the album opened by its",
        "# button and paged through (two kept pictures, then the empty page of level 3), the first",
        "# picture shared and the album closed.",
        "# bengali-wedding --headless --replay replays/album.txt --shots out/shots --data $(mktemp -d) --pictures $(mktemp -d)",
        "# The share saves a copy only with --pictures DIR: without it the check of its log line fails.",
        "#",
        "# Written by tools/write_full_game_replay.py from the levels' replays; CTest fails while this",
        "# file is stale.",
    ]
    for index, (title, commands) in enumerate(parts):
        lines += ["", f"# --- {title}"]
        lines += [f"at {c.time:.2f} {c.text}" for c in merged if c.part == index]
    lines += ["", "# --- Level 3 left by its menu button, the main screen, the album"]
    lines += [f"at {c.time:.2f} {c.text}" for c in sorted(tail, key=lambda c: c.time)]
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    if "--program" in args:
        i = args.index("--program")
        args = args[:i] + args[i + 2:]
    if args not in ([], ["--check"]):
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    CHAIN.extend(chain(find_program()))
    outputs = [(OUT, text()), (ALBUM_OUT, album_text())]
    if args == ["--check"]:
        stale = 0
        for path, written in outputs:
            current = path.read_text() if path.exists() else ""
            if current != written:
                diff = difflib.unified_diff(current.splitlines(), written.splitlines(), str(path), "written", lineterm="", n=1)
                print("\n".join(list(diff)[:40]))
                print(f"{path} is stale: run python3 tools/write_full_game_replay.py", file=sys.stderr)
                stale = 1
        return stale
    for path, written in outputs:
        path.write_text(written)
    return 0


if __name__ == "__main__":
    sys.exit(main())
