#!/usr/bin/env python3
"""Draws the game's icons from its first bus: packaging/icons/<size>.png for the desktop's sizes.

The game itself renders the bus model of content/templates/player/0Bus.json in a scene of its own
(a camera at three quarters from the front, a sun, nothing else), once over black and once over
white, in a window under a virtual display. The two frames give each pixel's colour and coverage,
so the bus keeps soft edges and the background becomes transparent. The frame is cropped to the
bus and scaled down to every size by averaging.

    python3 tools/make_icons.py [--game PATH] [--out DIR]

Needs a built game (build/release/app/vantorra by default) and xvfb-run. Only the standard library.
"""

import argparse
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
FRAME = 1024  # the rendered frame's side; every icon is scaled down from it
MARGIN = 0.04  # of the icon's side, left clear around the bus


def look_at(pos, target):
    """Euler angles (pitch, yaw) in degrees that turn a camera at pos towards target."""
    dx, dy, dz = (t - p for t, p in zip(target, pos))
    return [math.degrees(math.atan2(-dy, math.hypot(dx, dz))), math.degrees(math.atan2(dx, dz)), 0]


def bus_model():
    """The visible parts of the first bus: its template's Model subtree."""
    with open(os.path.join(ROOT, "content", "templates", "player", "0Bus.json")) as f:
        bus = json.load(f)
    return next(child for child in bus["children"] if child["name"] == "Model")


def icon_scene(background):
    eye, target = [7.5, 6.0, 22.0], [0.0, 1.6, 0.0]
    return {
        "buildIndex": 0,
        "name": "Icon",
        "renderSettings": {"ambientLight": "#8A94A0"},
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": eye, "rotation": look_at(eye, target),
             "components": [{"type": "Camera", "fieldOfView": 36, "nearClipPlane": 0.5, "farClipPlane": 100,
                             "clearFlags": 2, "backgroundColor": background}]},
            {"name": "Sun", "rotation": [45, -150, 0], "components": [{"type": "Light", "intensity": 1.0}]},
            bus_model(),
        ],
    }


def content_with_scene(folder, scene):
    """A content folder that is the game's own but for one scene at build index 0."""
    content = os.path.join(folder, "content")
    os.makedirs(os.path.join(content, "scenes"))
    for entry in os.listdir(os.path.join(ROOT, "content")):
        if entry != "scenes":
            os.symlink(os.path.join(ROOT, "content", entry), os.path.join(content, entry))
    with open(os.path.join(content, "scenes", "0_icon.json"), "w") as f:
        json.dump(scene, f)
    return content


def render(game, background, folder):
    """The icon scene drawn over `background`, as rows of RGBA bytes."""
    work = os.path.join(folder, background.lstrip("#"))
    os.makedirs(work)
    content = content_with_scene(work, icon_scene(background))
    shot = os.path.join(work, "frame.png")
    data = os.path.join(work, "data")
    os.makedirs(data)
    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", game, "--content", content,
                    "--data-dir", data, "--scene", "0", "--width", str(FRAME), "--height", str(FRAME),
                    "--seconds", "1", "--screenshot", shot], check=True, env=env, stdout=subprocess.DEVNULL)
    width, height, rows = read_png(shot)
    if (width, height) != (FRAME, FRAME):
        sys.exit("make_icons: the frame is %dx%d, not %dx%d" % (width, height, FRAME, FRAME))
    return rows


def read_png(path):
    """An 8-bit RGB or RGBA PNG as (width, height, rows of RGBA bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("make_icons: %s is not a PNG" % path)
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6):
        sys.exit("make_icons: %s is not 8-bit RGB or RGBA" % path)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = unfilter(raw[start], bytearray(raw[start + 1:start + 1 + stride]), previous, channels)
        previous = row
        if channels == 3:
            row = bytearray(b for i in range(width) for b in (*row[3 * i:3 * i + 3], 255))
        rows.append(row)
    return width, height, rows


def unfilter(kind, row, above, bpp):
    for i in range(len(row)):
        left = row[i - bpp] if i >= bpp else 0
        up = above[i]
        corner = above[i - bpp] if i >= bpp else 0
        if kind == 1:
            row[i] = (row[i] + left) & 255
        elif kind == 2:
            row[i] = (row[i] + up) & 255
        elif kind == 3:
            row[i] = (row[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    return row


def matte(black, white):
    """Premultiplied RGBA floats from the frame over black and over white: a pixel's coverage is
    one less how far white shows through it; its colour is what it adds over black."""
    pixels = []
    for rb, rw in zip(black, white):
        row = []
        for i in range(0, len(rb), 4):
            through = sum(rw[i + c] - rb[i + c] for c in range(3)) / (3 * 255.0)
            alpha = min(1.0, max(0.0, 1.0 - through))
            row.append((rb[i] / 255.0, rb[i + 1] / 255.0, rb[i + 2] / 255.0, alpha))
        pixels.append(row)
    return pixels


def opaque_body(pixels):
    """The frame has no smoothed edges, so a partly covered pixel is glass with the background
    behind it: it is made whole, its colour kept as drawn over black, and reads as dark glass.
    Clear pixels, such as the gap under the bus, stay clear."""
    for row in pixels:
        for x, (r, g, b, a) in enumerate(row):
            if 0.02 < a < 1.0:
                row[x] = (r, g, b, 1.0)
    return pixels


def square_around(pixels):
    """The square (left, top, side) around the covered pixels, the margin added, within the frame."""
    ys = [y for y, row in enumerate(pixels) if any(p[3] > 0.02 for p in row)]
    xs = [x for x in range(len(pixels[0])) if any(pixels[y][x][3] > 0.02 for y in ys)]
    left, right, top, bottom = xs[0], xs[-1] + 1, ys[0], ys[-1] + 1
    side = max(right - left, bottom - top)
    side = int(math.ceil(side / (1 - 2 * MARGIN)))
    cx, cy = (left + right) // 2, (top + bottom) // 2
    return cx - side // 2, cy - side // 2, side


def scaled(pixels, square, size):
    """The square scaled to size x size by averaging the premultiplied pixels that each covers;
    outside the frame counts as clear."""
    left, top, side = square
    edges = [left + (i * side) // size for i in range(size + 1)]
    rows_edges = [top + (i * side) // size for i in range(size + 1)]
    height, width = len(pixels), len(pixels[0])
    out = []
    for j in range(size):
        y0, y1 = rows_edges[j], rows_edges[j + 1]
        row = bytearray()
        for i in range(size):
            x0, x1 = edges[i], edges[i + 1]
            total = [0.0, 0.0, 0.0, 0.0]
            for y in range(max(y0, 0), min(y1, height)):
                line = pixels[y]
                for x in range(max(x0, 0), min(x1, width)):
                    r, g, b, a = line[x]
                    total[0] += r
                    total[1] += g
                    total[2] += b
                    total[3] += a
            count = max(1, (y1 - y0) * (x1 - x0))
            alpha = total[3] / count
            if alpha <= 0:
                row += bytes(4)
                continue
            row += bytes(min(255, round(255 * total[c] / count / alpha)) for c in range(3))
            row.append(min(255, round(255 * alpha)))
        out.append(row)
    return out


def write_png(path, rows):
    size = len(rows)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "vantorra"))
    parser.add_argument("--out", default=os.path.join(ROOT, "packaging", "icons"))
    args = parser.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit("make_icons: no game at %s (build it first)" % args.game)
    folder = tempfile.mkdtemp(prefix="vantorra-icons-")
    try:
        black = render(args.game, "#000000", folder)
        white = render(args.game, "#FFFFFF", folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    pixels = opaque_body(matte(black, white))
    square = square_around(pixels)
    os.makedirs(args.out, exist_ok=True)
    for size in SIZES:
        write_png(os.path.join(args.out, "%d.png" % size), scaled(pixels, square, size))
    print("make_icons: wrote %s in %s" % (", ".join("%d.png" % s for s in SIZES), args.out))


if __name__ == "__main__":
    main()
