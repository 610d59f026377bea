#!/usr/bin/env python3
"""The game's real window under Xvfb, asked for GLES2.

Plays SCRIPT in the window (SDL's X11 video, a GL ES context on Mesa), waits for the window's
"replay passed" line, closes the window as a desktop does (SIGTERM, which SDL turns into a quit)
and checks:
  - the run ends with status 0 (the replay passed);
  - the log says in one line what draws: "renderer: GLES2 in the window (...)" with --expect gles2,
    or, with --expect fallback (run with SDL's GL library pointed nowhere), the one line
    "window: no GLES2 (...); drawing with the CPU renderer" and no GLES2 line;
  - every shot the window took matches the same script's shot played headless by the CPU
    renderer (shot_compare: within rounding, nothing missing).

Each run starts an X server of its own on a display number the server picks itself
(-displayfd), so tests running side by side never share or fight over a display.

  window_renderer_test.py --program BIN --compare SHOT_COMPARE --script FILE --work DIR
                          --expect gles2|fallback
"""
import argparse
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import time

SERVER_TIMEOUT = 30  # seconds for Xvfb to name its display
RUN_TIMEOUT = 600    # seconds for the script to play (a sanitizer build on llvmpipe is slow)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def start_server(work):
    read_fd, write_fd = os.pipe()
    log = open(os.path.join(work, "xvfb.log"), "wb")
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x1280x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_fd,), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    os.close(write_fd)
    number = b""
    deadline = time.monotonic() + SERVER_TIMEOUT
    while not number.endswith(b"\n"):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([read_fd], [], [], max(left, 0))
        if not ready:
            server.kill()
            fail("Xvfb named no display within %d s (see %s/xvfb.log)" % (SERVER_TIMEOUT, work))
        chunk = os.read(read_fd, 64)
        if not chunk:
            fail("Xvfb stopped before naming a display (see %s/xvfb.log)" % work)
        number += chunk
    os.close(read_fd)
    return server, ":" + number.decode().strip()


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def play_headless(args, shots):
    data = os.path.join(args.work, "headless-data")
    os.makedirs(data)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    run = subprocess.run([args.program, "--headless", "--seed", "1", "--data", data, "--shots", shots,
                          "--replay", args.script], env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=RUN_TIMEOUT)
    if run.returncode != 0:
        fail("the headless run failed (status %d):\n%s" % (run.returncode, run.stdout.decode(errors="replace")))


def play_in_window(args, display, shots):
    data = os.path.join(args.work, "window-data")
    os.makedirs(data)
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    # A sanitizer build: the X11 session leaves blocks of D-Bus and of Mesa's driver (unloaded at
    # exit, so its frames have no names to suppress) behind; the game's own leaks are looked for by
    # every headless test.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    if args.expect == "fallback":
        # SDL's GL and EGL libraries pointed nowhere: no GL window can be made.
        env.update(SDL_OPENGL_LIBRARY="/nonexistent/libGL.so.1", SDL_VIDEO_GL_DRIVER="/nonexistent/libGL.so.1",
                   SDL_VIDEO_EGL_DRIVER="/nonexistent/libEGL.so.1")
    game = subprocess.Popen([args.program, "--renderer", "gles2", "--mute", "--seed", "1", "--data", data,
                             "--shots", shots, "--replay", args.script],
                            env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    lines, passed = [], False
    buffer = b""
    deadline = time.monotonic() + RUN_TIMEOUT
    try:
        while not passed:
            left = deadline - time.monotonic()
            if left <= 0:
                fail("the script did not end within %d s; the log so far:\n%s" % (RUN_TIMEOUT, "\n".join(lines)))
            ready, _, _ = select.select([game.stdout], [], [], left)
            if not ready:
                continue
            chunk = os.read(game.stdout.fileno(), 4096)
            if not chunk:
                break  # the program ended by itself: a failed script or a window that never opened
            buffer += chunk
            *complete, buffer = buffer.split(b"\n")
            for line in complete:
                text = line.decode(errors="replace")
                lines.append(text)
                if "replay passed; the window stays open" in text:
                    passed = True
        # The window stays open after the script: close it as a window manager would.
        if game.poll() is None:
            game.send_signal(signal.SIGTERM)
        rest, _ = game.communicate(timeout=60)
        lines += rest.decode(errors="replace").splitlines()
    finally:
        stop(game)
    return game.returncode, lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--compare", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--expect", choices=["gles2", "fallback"], required=True)
    args = parser.parse_args()
    if shutil.which("Xvfb") is None:
        fail("no Xvfb on PATH")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    reference = os.path.join(args.work, "headless-shots")
    play_headless(args, reference)

    server, display = start_server(args.work)
    try:
        shots = os.path.join(args.work, "window-shots")
        status, lines = play_in_window(args, display, shots)
    finally:
        stop(server)
    log = "\n".join(lines)
    with open(os.path.join(args.work, "window.log"), "w") as out:
        out.write(log + "\n")

    if status != 0:
        fail("the window's run ended with status %d:\n%s" % (status, log))
    if not any("replay passed" in line for line in lines):
        fail("the window never said its replay passed:\n" + log)
    said = [line for line in lines if re.search(r"\b(renderer|window): (GLES2|no GLES2)", line)]
    if args.expect == "gles2":
        if len(said) != 1 or not re.search(r"renderer: GLES2 in the window \(.+\)$", said[0]):
            fail("expected the one line 'renderer: GLES2 in the window (...)', got %r" % said)
    else:
        if len(said) != 1 or not re.search(r"window: no GLES2 \(.+\); drawing with the CPU renderer$", said[0]):
            fail("expected the one line 'window: no GLES2 (...); drawing with the CPU renderer', got %r" % said)

    if not os.path.isdir(shots) or not os.listdir(shots):
        fail("the window took no shots")
    compare = subprocess.run([args.compare, reference, shots], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if compare.returncode != 0:
        fail("the window's shots differ from the headless CPU renderer's (kept in %s):\n%s"
             % (args.work, compare.stdout.decode(errors="replace")))
    print("%s: %s; %d shots match the headless CPU renderer's" % (args.expect, said[0], len(os.listdir(shots))))
    shutil.rmtree(args.work, ignore_errors=True)


if __name__ == "__main__":
    main()
