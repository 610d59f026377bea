#!/usr/bin/env python3
"""Plays a replay with every particle file of the game damaged in one way.

    play_with_damaged_particles.py PROGRAM REPLAY FORM PARTICLES_DIR WORK [FILE,FILE...]

FORM is "empty" (no bytes), "garbage" (bytes that are no property list) or "cut" (the real file's
first half). Every *.plist of PARTICLES_DIR is written so damaged into WORK/assets, which the game
searches before its bundled assets, and the replay is played headless from a fresh data folder.
Passes when the replay passes (status 0) and the game said of each file it loaded that it emits
nothing, among them every FILE named (those the replay's scenes use), so the files played really
were the damaged ones. WORK is emptied first and removed after a pass.
"""
import pathlib
import shutil
import subprocess
import sys


def damage(form, real):
    if form == "empty":
        return b""
    if form == "garbage":
        return bytes((i * 37 + 11) % 256 for i in range(512))
    if form == "cut":
        return real[: len(real) // 2]
    raise SystemExit(f"unknown form {form!r}: empty, garbage or cut")


def main():
    if len(sys.argv) not in (6, 7):
        raise SystemExit(__doc__)
    program, replay, form, particles, work = sys.argv[1:6]
    required = sys.argv[6].split(",") if len(sys.argv) == 7 and sys.argv[6] else []
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    assets = work / "assets"
    assets.mkdir(parents=True)
    names = sorted(p.name for p in pathlib.Path(particles).glob("*.plist"))
    if not names:
        raise SystemExit(f"no particle files in {particles}")
    for name in names:
        (assets / name).write_bytes(damage(form, (pathlib.Path(particles) / name).read_bytes()))

    command = [program, "--headless", "--seed", "1", "--assets", str(assets), "--data", str(work / "data"),
               "--replay", replay]
    run = subprocess.run(command, capture_output=True, text=True, errors="replace")
    output = run.stdout + run.stderr
    if run.returncode != 0:
        sys.stdout.write(output[-6000:])
        raise SystemExit(f"{' '.join(command)}: status {run.returncode} with every particle file {form}")
    lines = [line for line in output.splitlines() if "particle file " in line]
    said = sorted({n for n in names for line in lines if f"particle file {n} " in line})
    missing = [n for n in required if n not in said]
    if missing:
        sys.stdout.write("\n".join(lines) + "\n")
        raise SystemExit(f"the replay's scenes did not load {', '.join(missing)} ({form})")
    if not said or any("emits nothing" not in line for line in lines):
        sys.stdout.write("\n".join(lines) + "\n")
        raise SystemExit(f"the game did not report the damaged particle files it loaded ({form})")
    print(f"{replay}: passed with every particle file {form}; reported: {', '.join(said)}")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
