"""The Ruvex programs as the acceptance tests meet them: folders of data files
with a vehicle, the main window, its menus and its boxes."""
import os

import harness as h

CATEGORIES = ["Fuel", "Maint.", "Repairs", "Insurance", "License", "Purchase", "Cleaning",
              "Misc."]


def write_settings(folder, base="WAGON", name="Family wagon", unit="Mile", start="33250",
                   date="3/15/2020", category=1, about=False, extra=None):
    """RUVEX3DF.DAT of a vehicle chosen and category `category` open at start
    (the About window only when `about`)."""
    slots = [""] * 50
    values = {1: "1", 2: "9", 4: "False", 7: name, 8: "16711680", 9: "2000", 10: "Arial",
              11: "9.6", 22: base, 23: start, 24: date, 25: unit, 26: f" {category}", 27: "30",
              30: "1", 32: "" if about else "1"}
    for i, title in enumerate(CATEGORIES):
        values[14 + i] = title
    values.update(extra or {})
    for k, v in values.items():
        slots[k - 1] = v
    h.write_lines(os.path.join(folder, "RUVEX3DF.DAT"), [f'"{s}"' for s in slots])


def write_vehicle_list(folder, rows):
    lines = [",".join(f'"{f}"' for f in row) for row in rows]
    h.write_lines(os.path.join(folder, "RUVEX3VS.DAT"), lines + [",,,,"] * (100 - len(lines)))


def vehicle_folder(files="WAGON", category=1, **settings):
    """A folder with the vehicle Family wagon (file name WAGON) chosen; `files`
    "WAGON" copies its eight files with 200 fill-ups, None leaves them out."""
    folder = h.data_folder()
    if files:
        for i in range(1, 9):
            h.copy_fixture(f"stats/{files}.DT{i}", folder, f"WAGON.DT{i}")
    write_settings(folder, category=category, **settings)
    write_vehicle_list(folder, [["Family wagon", "3/15/2020", "33250", "Mile", "WAGON"]])
    return folder


def main_window(program, title=None):
    """The main window, once it shows `title` (by default any "Ruvex" caption)."""
    return program.window(title or (lambda n: n == "Ruvex" or n.startswith("Ruvex:")), "frame")


def start_main(folder, category_title="Fuel", env=None):
    p = h.start("RUVEX38", folder, env)
    w = main_window(p, f"Ruvex: {category_title} For Family wagon" if category_title else None)
    return p, w


def table(window, name=None):
    return h.find(window, "table", name)


def cell(table_acc, row, column):
    """The text of a cell, rows and columns counted from 1 as the tables show
    them."""
    return h.cell_text(table_acc.queryTable().getAccessibleAt(row - 1, column - 1))


def wait_cell(table_acc, row, column, test, what):
    return h.wait_for(lambda: test(cell(table_acc, row, column)),
                      f"{what}; cell ({row}, {column}) shows {cell(table_acc, row, column)!r}")


def table_focused(program):
    return h.wait_focus(program, lambda a: h.role_of(a) == "table", "the table to have the focus")


def answer(program, text, key="Return"):
    """Waits for the box that says `text`, answers it with `key` and waits for
    it to close."""
    box = h.message_box(program, text)
    h.key(key)
    program.gone(box)
    return box


def menu_items(window):
    """Every entry of the window's menus as (menu, entry) accessibles."""
    bar = h.find(window, "menu bar")
    out = []
    for top in h.children(bar):
        # A menu bar's item holds its menu, which holds the entries.
        for menu in h.children(top):
            for entry in h.children(menu):
                if h.role_of(entry) in ("menu item", "check menu item", "radio menu item"):
                    out.append((top, entry))
    return out


def mnemonic(acc):
    """The letter that chooses a menu or an entry from the keyboard, from the
    key bindings the entry offers a screen reader ("<Alt>f", "s;<Control>s")."""
    try:
        action = acc.queryAction()
        bindings = ";".join(action.getKeyBinding(i) for i in range(action.nActions))
    except Exception:
        return None
    for part in bindings.replace(",", ";").split(";"):
        part = part.strip()
        if not part:
            continue
        letter = part.split(">")[-1].split("+")[-1]
        if len(letter) == 1 and ("<Control>" not in part and "Ctrl" not in part):
            return letter.lower()
    return None


def menu_command(window, entry_name):
    """Chooses a menu entry from the keyboard alone: Alt and the menu's
    mnemonic, then the entry's; fails when either has none."""
    for top, entry in menu_items(window):
        if h.name_of(entry) == entry_name:
            m, e = mnemonic(top), mnemonic(entry)
            h.check(m, f"the menu {h.name_of(top)!r} has no mnemonic")
            h.check(e, f"the menu entry {entry_name!r} has no mnemonic")
            h.key(f"alt+{m}")
            h.wait_for(lambda: h.showing(entry), f"the menu {h.name_of(top)!r} to open")
            h.key(e)
            return
    names = [h.name_of(e) for _, e in menu_items(window)]
    raise h.Failure(f"no menu entry {entry_name!r}; the menus hold {names}")


def captions(table_acc):
    """The column captions of a table, as a screen reader reads them."""
    t = table_acc.queryTable()
    return [t.getColumnDescription(c) or "" for c in range(t.nColumns)]


def choose_metric_in_setup(program, window):
    """Setup from the menu, and Metric among its Units by the keyboard: Alt+U
    reaches the units chosen (US in a folder without a choice), Metric is two
    below. Returns the Setup window, still open."""
    menu_command(window, "Setup...")
    setup = program.window("Setup", "dialog")
    h.key("alt+u")
    h.wait_focus(program, lambda a: h.role_of(a) == "radio button" and
                 h.name_of(a) == "US (miles, US gallons)" and h.checked(a),
                 "Alt+U to reach the units chosen")
    h.key("Down", "Down")
    h.wait_focus(program, lambda a: h.name_of(a) == "Metric (kilometres, litres)" and
                 h.checked(a), "Metric chosen")
    return setup
