#!/usr/bin/env python3
"""Draws the program's artwork - a small car under a fuel gauge on a blue
badge - and writes it as PNG files, using nothing but the standard library.

    scripts/make_icons.py            # writes components/images/ruvex.png and about.png
                                     # and the menu icons packaging/icons/NxN/ruvex.png

The drawing is made of filled polygons painted in order on a canvas four
times the output size; each output pixel averages its 4 x 4 samples, which
smooths the edges. Run it again after changing the shapes and commit the PNGs.
"""

import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # samples per output pixel along each axis
DESIGN = 256.0  # every coordinate below is given on a 256 x 256 design grid


class Canvas:
    def __init__(self, size):
        self.size = size
        self.n = size * SAMPLES
        self.scale = self.n / DESIGN
        count = self.n * self.n
        self.r = bytearray(count)
        self.g = bytearray(count)
        self.b = bytearray(count)
        self.a = bytearray(count)

    def polygon(self, points, colour):
        """Fills a closed polygon (design coordinates) with an opaque colour.
        colour is (r, g, b) or a function of the design y giving (r, g, b)."""
        s = self.scale
        pts = [(x * s, y * s) for x, y in points]
        ys = [p[1] for p in pts]
        top = max(0, int(math.floor(min(ys))))
        bottom = min(self.n - 1, int(math.ceil(max(ys))))
        edges = list(zip(pts, pts[1:] + pts[:1]))
        for row in range(top, bottom + 1):
            yc = row + 0.5
            xs = []
            for (x0, y0), (x1, y1) in edges:
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            if not xs:
                continue
            xs.sort()
            c = colour(yc / s) if callable(colour) else colour
            base = row * self.n
            for i in range(0, len(xs) - 1, 2):
                start = max(0, int(math.ceil(xs[i] - 0.5)))
                end = min(self.n, int(math.floor(xs[i + 1] - 0.5)) + 1)
                if end <= start:
                    continue
                width = end - start
                lo, hi = base + start, base + end
                self.r[lo:hi] = bytes([c[0]]) * width
                self.g[lo:hi] = bytes([c[1]]) * width
                self.b[lo:hi] = bytes([c[2]]) * width
                self.a[lo:hi] = b"\xff" * width

    def circle(self, cx, cy, radius, colour, steps=96):
        self.polygon(
            [(cx + radius * math.cos(2 * math.pi * k / steps),
              cy + radius * math.sin(2 * math.pi * k / steps)) for k in range(steps)],
            colour)

    def rounded_rect(self, x0, y0, x1, y1, radius, colour, steps=16):
        pts = []
        corners = [(x1 - radius, y0 + radius, -90), (x1 - radius, y1 - radius, 0),
                   (x0 + radius, y1 - radius, 90), (x0 + radius, y0 + radius, 180)]
        for cx, cy, start in corners:
            for k in range(steps + 1):
                t = math.radians(start + 90.0 * k / steps)
                pts.append((cx + radius * math.cos(t), cy + radius * math.sin(t)))
        self.polygon(pts, colour)

    def arc_band(self, cx, cy, r_in, r_out, deg0, deg1, colour, steps=48):
        """A ring segment between two angles (degrees, 0 = right, counter-clockwise
        as seen on screen, so 90 points up)."""
        outer = []
        inner = []
        for k in range(steps + 1):
            t = math.radians(deg0 + (deg1 - deg0) * k / steps)
            outer.append((cx + r_out * math.cos(t), cy - r_out * math.sin(t)))
            inner.append((cx + r_in * math.cos(t), cy - r_in * math.sin(t)))
        self.polygon(outer + inner[::-1], colour)

    def line(self, x0, y0, x1, y1, width, colour, round_caps=True):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                      (x0 - nx, y0 - ny)], colour)
        if round_caps:
            self.circle(x0, y0, width / 2, colour, 32)
            self.circle(x1, y1, width / 2, colour, 32)

    def rect(self, x0, y0, x1, y1, colour):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour)

    def pixels(self):
        """The canvas reduced to output size as rows of RGBA bytes."""
        size, n, k = self.size, self.n, SAMPLES
        rows = []
        for oy in range(size):
            row = bytearray()
            for ox in range(size):
                sr = sg = sb = sa = 0
                for sy in range(oy * k, oy * k + k):
                    base = sy * n + ox * k
                    for i in range(base, base + k):
                        if self.a[i]:
                            sr += self.r[i]
                            sg += self.g[i]
                            sb += self.b[i]
                            sa += 1
                if sa:
                    row += bytes((sr // sa, sg // sa, sb // sa, sa * 255 // (k * k)))
                else:
                    row += b"\0\0\0\0"
            rows.append(bytes(row))
        return rows


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def draw(canvas):
    # The badge: a rounded square shading from a light to a deep blue.
    canvas.rounded_rect(8, 8, 248, 248, 44, (22, 44, 78))
    canvas.rounded_rect(14, 14, 242, 242, 38,
                        lambda y: mix((74, 140, 206), (26, 62, 112), (y - 14) / 228))

    # The fuel gauge: red near empty, amber, then green towards full.
    cx, cy = 128.0, 118.0
    canvas.arc_band(cx, cy, 70, 90, 180, 0, (240, 244, 250))  # light rim behind the bands
    canvas.arc_band(cx, cy, 74, 86, 178, 146, (228, 58, 46))
    canvas.arc_band(cx, cy, 74, 86, 146, 110, (246, 196, 52))
    canvas.arc_band(cx, cy, 74, 86, 110, 2, (70, 178, 92))
    for step in range(9):
        deg = 180 - step * 22.5
        t = math.radians(deg)
        long_tick = step % 2 == 0
        r0 = 58 if long_tick else 62
        canvas.line(cx + r0 * math.cos(t), cy - r0 * math.sin(t),
                    cx + 68 * math.cos(t), cy - 68 * math.sin(t),
                    4.5 if long_tick else 3.0, (240, 244, 250))

    # "E" and "F" in block strokes at the two ends of the dial.
    ink = (240, 244, 250)
    canvas.rect(36, 126, 41, 146, ink)
    for y in (126, 133.5, 141):
        canvas.rect(36, y, 50 if y != 133.5 else 47, y + 5, ink)
    canvas.rect(206, 126, 211, 146, ink)
    canvas.rect(206, 126, 220, 131, ink)
    canvas.rect(206, 133.5, 217, 138.5, ink)

    # The needle stands at three quarters full.
    deg = 180 - 0.75 * 180
    t = math.radians(deg)
    tip = (cx + 66 * math.cos(t), cy - 66 * math.sin(t))
    canvas.line(cx, cy, tip[0], tip[1], 7, (255, 122, 40))
    canvas.circle(cx, cy, 11, (30, 34, 44))
    canvas.circle(cx, cy, 5, (255, 122, 40))

    # The car, side view, parked in front of the dial.
    body = (232, 66, 44)
    body_dark = (176, 38, 28)
    glass = (186, 222, 246)
    canvas.rounded_rect(34, 179, 222, 217, 14, body_dark)  # lower sill
    canvas.polygon([(40, 185), (52, 171), (84, 165), (104, 143), (120, 139), (160, 139),
                    (178, 147), (198, 165), (214, 171), (220, 185), (220, 205), (40, 205)],
                   body)
    canvas.polygon([(110, 149), (122, 145), (136, 145), (136, 165), (96, 165)], glass)
    canvas.polygon([(142, 145), (158, 145), (172, 151), (186, 165), (142, 165)], glass)
    canvas.rect(40, 187, 220, 191, (250, 140, 110))  # highlight along the side
    canvas.rounded_rect(206, 173, 220, 181, 3, (255, 236, 160))  # head lamp
    canvas.rounded_rect(38, 175, 48, 183, 3, (255, 96, 70))  # tail lamp
    for wx in (78.0, 180.0):
        canvas.circle(wx, 209, 22, (22, 44, 78))  # wheel arch shadow
        canvas.circle(wx, 209, 18, (34, 36, 42))
        canvas.circle(wx, 209, 9, (200, 206, 214))
        canvas.circle(wx, 209, 3.5, (90, 96, 106))


def write_png(path, size):
    canvas = Canvas(size)
    draw(canvas)
    raw = b"".join(b"\0" + row for row in canvas.pixels())

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    images = os.path.join(root, "components", "images")
    os.makedirs(images, exist_ok=True)
    for name, size in (("ruvex.png", 256), ("about.png", 160)):
        write_png(os.path.join(images, name), size)
        print("wrote", os.path.join(images, name))
    # The desktop's menus and task lists take the icon at the hicolor theme's
    # sizes; each is drawn at its size rather than scaled from the large one.
    for size in (16, 22, 24, 32, 48, 64, 128):
        folder = os.path.join(root, "packaging", "icons", "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "ruvex.png"), size)
        print("wrote", os.path.join(folder, "ruvex.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
