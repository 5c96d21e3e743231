"""The grid on a scaled screen, and the row numbers' font."""
import os
import subprocess

import harness as h
import ruvex as r


def column_pixels(png, x, y0, y1):
    """The grey levels of one pixel column of a screenshot, from y0 to y1."""
    out = subprocess.run(["convert", png, "-crop", f"1x{y1 - y0}+{x}+{y0}", "+repage",
                          "-colorspace", "Gray", "-depth", "8", "gray:-"], capture_output=True,
                         check=True).stdout
    return list(out)


def dark_runs(levels, threshold=200):
    runs, n = [], 0
    for v in levels + [255]:
        if v < threshold:
            n += 1
        elif n:
            runs.append(n)
            n = 0
    return runs


@h.expected_failure("not mended yet: at a scale of 1.5 the row lines alternate between 1 and 2 pixels")
def test_row_lines_are_even_at_scale_one_and_a_half():
    folder = r.vehicle_folder()
    p, w = r.start_main(folder, env={"QT_SCALE_FACTOR": "1.5"})
    grid = r.table(w)
    _, _, frame_w, _ = h.extents(w)
    screen_w = int(subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                                  text=True, check=True).stdout.split()[0])
    scale = screen_w / frame_w if frame_w < screen_w * 0.9 else 1.0
    gx, gy, gw, gh = h.extents(grid)
    head = grid.queryTable().getColumnHeader(3)
    hx, hy, hw, hh = h.extents(head)
    # Just inside the left edge of the right-aligned gallons column, which no
    # figure reaches: only the row lines cross it.
    x = int((hx + 4) * scale)
    y0, y1 = int((hy + hh + 2) * scale), int((gy + gh - 4) * scale)
    png = os.path.join(h.data_folder(), "grid.png")
    h.screenshot(png)
    runs = dark_runs(column_pixels(png, x, y0, y1))
    h.check(len(runs) >= 10, f"too few row lines found: {runs}")
    h.check(len(set(runs[:-1])) == 1,
            f"the row lines are not drawn evenly at 1.5 (pixel heights {runs})")
