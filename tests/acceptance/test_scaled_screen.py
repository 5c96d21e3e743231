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

    def drawn_lines():
        # Under load the first screenshot can come before the window is drawn.
        h.screenshot(png)
        found = dark_runs(column_pixels(png, x, y0, y1))
        return found if len(found) >= 10 else None

    runs = h.wait_for(drawn_lines, f"the row lines drawn on the screen (see {png})")
    h.check(len(set(runs[:-1])) == 1,
            f"the row lines are not drawn evenly at 1.5 (pixel heights {runs})")


def row_numbers_shot(program, window, path):
    """The pixels of the first eight row numbers, as gray levels, with the
    size of the strip they fill."""
    r.table_focused(program)
    grid = r.table(window)
    t = grid.queryTable()
    # The same rows in both: the table scrolled to its top.
    h.key("ctrl+Home")
    top = h.extents(grid)[1]
    h.wait_for(lambda: top <= h.extents(t.getRowHeader(0))[1] <= top + 60, "row 1 shown")
    boxes = [h.extents(t.getRowHeader(i)) for i in range(8)]
    x, y = boxes[0][0], boxes[0][1]
    w = max(b[2] for b in boxes)
    hgt = boxes[-1][1] + boxes[-1][3] - y

    def shot():
        h.screenshot(path)
        return subprocess.run(["convert", path, "-crop", f"{w}x{hgt}+{x}+{y}", "+repage",
                               "-colorspace", "Gray", "-depth", "8", "gray:-"],
                              capture_output=True, check=True).stdout

    # Drawn once two shots in a row agree and show more than one grey.
    previous = [None]

    def settled():
        out = shot()
        same = out == previous[0] and len(set(out)) > 1
        previous[0] = out
        return out if same else None

    return (w, hgt), h.wait_for(settled, f"the row numbers drawn (see {path})")


def test_row_numbers_font_after_a_font_change_is_the_one_after_a_restart():
    from test_setup import open_advanced_setup, press
    folder = r.vehicle_folder()
    shots = h.data_folder()
    p, w = r.start_main(folder)
    setup, adv = open_advanced_setup(p, w)
    press(p, "Change table font")
    dialog = p.window("Select Font", "dialog")
    h.wait_focus(p, lambda a: h.role_of(a) == "text", "the font name box")
    h.key("ctrl+a")
    h.type_text("DejaVu Serif")
    h.key("alt+s", "ctrl+a")
    h.type_text("14")
    h.key("Return")
    p.gone(dialog)
    press(p, "Close")
    p.gone(adv)
    press(p, "Save Changes")
    h.wait_for(lambda: '"DejaVu Serif"' in h.read_bytes(os.path.join(folder, "RUVEX3DF.DAT"))
               .decode("cp1252"), "the font saved")
    press(p, "Close")
    p.gone(setup)
    w = r.main_window(p, "Ruvex: Fuel For Family wagon")
    changed = row_numbers_shot(p, w, os.path.join(shots, "changed.png"))
    r.menu_command(w, "Exit")
    h.check(p.wait_exit() == 0, "the program did not end cleanly")
    p, w = r.start_main(folder)
    restarted = row_numbers_shot(p, w, os.path.join(shots, "restarted.png"))
    h.check(changed[0] == restarted[0],
            f"the row numbers fill {changed[0]} after the change, {restarted[0]} after a restart")
    h.check(changed[1] == restarted[1],
            f"the row numbers are drawn differently after the change and after a restart "
            f"(screenshots in {shots})")
