#!/usr/bin/env python3
"""Draws a particle picture and embeds it in a particle definition file.

The picture is written the way particle editors export them: an uncompressed 8-bit RGBA TIFF
(straight alpha), gzip-compressed, base64 text in the file's `textureImageData` string. The
output is reproducible (the gzip header carries no time or name), so re-running the script on
an unchanged file changes nothing.

    tools/particles/embed_texture.py assets/particles/ToolCompleteParticle.plist sparkle
    tools/particles/embed_texture.py assets/particles/PhaseCompleteParticle.plist petal

Shapes: sparkle (32x32 four-pointed star with a glow), petal (32x20 soft oval), dot (32x32 soft
round dot). The picture is white; the particles' colours tint it.
"""

import argparse
import base64
import gzip
import math
import re
import struct
import sys


def smoothstep(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


def sparkle(u, v):
    r = math.hypot(u, v)
    glow = (1.0 - min(1.0, r / 0.55)) ** 2
    ray_h = (1.0 - min(1.0, abs(u))) ** 1.5 * max(0.0, 1.0 - abs(v) / 0.14)
    ray_v = (1.0 - min(1.0, abs(v))) ** 1.5 * max(0.0, 1.0 - abs(u) / 0.14)
    a = min(1.0, glow + max(ray_h, ray_v))
    return 1.0, a


def petal(u, v):
    d = math.hypot(u, v)
    a = 1.0 - smoothstep(0.72, 1.0, d)
    shade = 1.0 - 0.18 * d * d  # a little darker towards the rim, so petals read as shapes
    return shade, a


def dot(u, v):
    d = math.hypot(u, v)
    t = max(0.0, 1.0 - d)
    return 1.0, t * t * (3.0 - 2.0 * t)


SHAPES = {"sparkle": (sparkle, 32, 32), "petal": (petal, 32, 20), "dot": (dot, 32, 32)}


def draw(shape):
    fn, w, h = SHAPES[shape]
    pixels = bytearray()
    for y in range(h):
        for x in range(w):
            u = (x + 0.5 - w / 2) / (w / 2)
            v = (y + 0.5 - h / 2) / (h / 2)
            grey, a = fn(u, v)
            g = round(255 * max(0.0, min(1.0, grey)))
            pixels += bytes((g, g, g, round(255 * max(0.0, min(1.0, a)))))
    return w, h, bytes(pixels)


def rgba_tiff(w, h, pixels):
    """Little-endian baseline TIFF, one strip, RGBA with unassociated alpha."""
    entries = [
        (256, 4, 1, w),  # ImageWidth
        (257, 4, 1, h),  # ImageLength
        (258, 3, 4, None),  # BitsPerSample 8,8,8,8 (stored after the directory)
        (259, 3, 1, 1),  # Compression: none
        (262, 3, 1, 2),  # Photometric: RGB
        (273, 4, 1, None),  # StripOffsets
        (277, 3, 1, 4),  # SamplesPerPixel
        (278, 4, 1, h),  # RowsPerStrip
        (279, 4, 1, len(pixels)),  # StripByteCounts
        (284, 3, 1, 1),  # PlanarConfiguration: contiguous
        (338, 3, 1, 2),  # ExtraSamples: unassociated alpha
    ]
    ifd = 8
    bits_at = ifd + 2 + 12 * len(entries) + 4
    pixels_at = bits_at + 8
    out = bytearray(b"II*\x00" + struct.pack("<I", ifd) + struct.pack("<H", len(entries)))
    for tag, kind, count, value in entries:
        if tag == 258:
            value = bits_at
        elif tag == 273:
            value = pixels_at
        if kind == 3 and count == 1:
            out += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value)
    out += struct.pack("<I", 0)
    out += struct.pack("<4H", 8, 8, 8, 8)
    out += pixels
    return bytes(out)


def embed(plist_text, data):
    pattern = re.compile(r"(<key>textureImageData</key>\s*<string>)[^<]*(</string>)")
    if pattern.search(plist_text):
        return pattern.sub(lambda m: m.group(1) + data + m.group(2), plist_text, count=1)
    entry = " <key>textureImageData</key><string>" + data + "</string>\n"
    at = plist_text.rfind("</dict>")
    if at < 0:
        sys.exit("no root </dict> in the file")
    return plist_text[:at] + entry + plist_text[at:]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("plist")
    parser.add_argument("shape", choices=sorted(SHAPES))
    args = parser.parse_args()
    w, h, pixels = draw(args.shape)
    packed = gzip.compress(rgba_tiff(w, h, pixels), compresslevel=9, mtime=0)
    data = base64.b64encode(packed).decode("ascii")
    with open(args.plist, encoding="utf-8") as f:
        text = f.read()
    with open(args.plist, "w", encoding="utf-8") as f:
        f.write(embed(text, data))
    print(f"{args.plist}: {args.shape} {w}x{h}, {len(packed)} bytes gzip, {len(data)} chars base64")


if __name__ == "__main__":
    main()
