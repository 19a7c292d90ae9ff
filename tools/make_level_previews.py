#!/usr/bin/env python3
"""Draws the level pictures of the menu's lists: content/sprites/levels/<mode><NN>.png.

The game starts each level as a player would, confirms its description, and shows the bus on its
road from the driving camera; the frame is taken on a steady clock with a fixed seed and without
the on-screen interface, so the same content always gives the same picture. The frame is drawn at
four times the picture's size and scaled down by averaging. The levels render side by side in
windows on one virtual display of the script's own.

    python3 tools/make_level_previews.py [--game PATH] [--out DIR] [--jobs N] [--only city01,...]

Needs a built game (build/release/app/vantorra by default) and Xvfb. Only the standard library.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_icons import read_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 256, 144  # the picture's size
SCALE = 4  # the frame is this many times larger
SECONDS = 2.5  # from the level's start to the frame
SEED = 1
CONFIRM = "/Canvas/levelDescriptionPanel/Card/OKButton"


def levels():
    """(mode number, picture name) of every level, from the mode table."""
    with open(os.path.join(ROOT, "content", "rules", "modes.json")) as f:
        modes = json.load(f)["modes"]
    return [(m["mode"], level, "%s%02d" % (m["name"], level)) for m in modes for level in range(1, m["levels"] + 1)]


def start_display():
    """A virtual display of its own: (process, display name)."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        server.kill()
        sys.exit("make_level_previews: Xvfb did not start")
    return server, ":" + number


def render(game, display, mode, level, folder):
    """The level's start as rows of RGBA bytes, SCALE times the picture's size."""
    data = os.path.join(folder, "data")
    os.makedirs(data)
    shot = os.path.join(folder, "frame.png")
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    subprocess.run([game, "--data-dir", data, "--mode", str(mode), "--level", str(level), "--seed", str(SEED),
                    "--steady-clock", "--no-interface", "--tap", CONFIRM, "--seconds", str(SECONDS),
                    "--width", str(WIDTH * SCALE), "--height", str(HEIGHT * SCALE), "--screenshot", shot],
                   check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    width, height, rows = read_png(shot)
    if (width, height) != (WIDTH * SCALE, HEIGHT * SCALE):
        raise RuntimeError("the frame is %dx%d, not %dx%d" % (width, height, WIDTH * SCALE, HEIGHT * SCALE))
    return rows


def scaled_down(rows, scale):
    """RGB rows, each pixel the average of a scale x scale block."""
    out = []
    count = scale * scale
    for y in range(0, len(rows), scale):
        block = rows[y:y + scale]
        line = bytearray()
        for x in range(0, len(rows[0]) // 4, scale):
            for c in range(3):
                total = sum(r[4 * (x + i) + c] for r in block for i in range(scale))
                line.append((total + count // 2) // count)
        out.append(line)
    return out


def write_rgb_png(path, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]) // 3, len(rows), 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def make_one(game, display, out, work, mode, level, name):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    write_rgb_png(os.path.join(out, name + ".png"), scaled_down(render(game, display, mode, level, folder), SCALE))
    return name


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "vantorra"))
    parser.add_argument("--out", default=os.path.join(ROOT, "content", "sprites", "levels"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--only", default="", help="comma-separated picture names, e.g. city01,race03")
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit("make_level_previews: no game at %s (build it first)" % args.game)
    todo = levels()
    if args.only:
        wanted = set(args.only.split(","))
        todo = [t for t in todo if t[2] in wanted]
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="vantorra-previews-")
    server, display = start_display()
    failed = []
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            jobs = {pool.submit(make_one, args.game, display, args.out, work, *t): t[2] for t in todo}
            for job in concurrent.futures.as_completed(jobs):
                try:
                    job.result()
                except (subprocess.CalledProcessError, RuntimeError) as e:
                    failed.append("%s (%s)" % (jobs[job], e))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    if failed:
        sys.exit("make_level_previews: failed: " + ", ".join(sorted(failed)))
    print("make_level_previews: wrote %d pictures in %s" % (len(todo), args.out))


if __name__ == "__main__":
    main()
