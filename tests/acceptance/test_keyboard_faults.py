"""The keyboard in the main window: the focus after a real message box, the
default answer of the questions that throw work away, leaving the table and
reaching every command, and Tab that changes nothing."""
import harness as h
import ruvex as r


def test_focus_returns_to_the_table_after_a_real_box():
    folder = r.vehicle_folder(files=None)
    p, w = r.start_main(folder)
    grid = r.table(w)
    r.table_focused(p)
    h.type_text("2/30/95")
    h.key("Return")
    r.answer(p, "Invalid date entry")
    r.table_focused(p)
    # What is typed next lands in the table, not on a category button.
    h.type_text("1/5/95")
    h.key("Tab")
    h.type_text("-")
    h.key("Tab")
    r.answer(p, "Invalid number format")
    r.table_focused(p)
    # The refused start mile is emptied and Tab has gone on to the end mile,
    # where what is typed next lands.
    h.type_text("45210")
    h.key("Tab")
    r.wait_cell(grid, 1, 1, lambda t: t.endswith("1995") and "5" in t, "the date in row 1")
    r.wait_cell(grid, 1, 3, lambda t: t.startswith("45210"), "the end mile in row 1")
    h.check(r.cell(grid, 1, 2) == "", f"the refused start mile shows {r.cell(grid, 1, 2)!r}")
    h.check(h.name_of(w) == "Ruvex: Fuel For Family wagon", f"the category changed: {h.name_of(w)}")
    # The same after the box of a number committed with Return.
    h.type_text("-")
    h.key("Return")
    r.answer(p, "Invalid number format")
    r.table_focused(p)


def test_return_on_the_unsaved_changes_question_keeps_the_work():
    folder = r.vehicle_folder()
    before = h.read_bytes(f"{folder}/WAGON.DT1")
    p, w = r.start_main(folder)
    grid = r.table(w)
    r.table_focused(p)
    h.type_text("1/2/2025")
    h.key("Tab")
    r.wait_cell(grid, 201, 1, lambda t: t.endswith("2025"), "the new date")
    # File > Exit, then Return on the question.
    r.menu_command(w, "Exit")
    r.answer(p, "Data has changed, but has not been saved.  Continue anyway?")
    h.check(p.proc.poll() is None, "Return on the unsaved-changes question ended the program")
    h.check(r.cell(grid, 201, 1).endswith("2025"), "the edit is gone")
    # Switching category asks the same question, with the same default.
    h.click(h.find(w, None, "Repairs"))
    r.answer(p, "Data has changed, but has not been saved.  Continue anyway?")
    h.check(h.name_of(w) == "Ruvex: Fuel For Family wagon",
            f"Return on the question switched the category: {h.name_of(w)}")
    # The vehicle list, edited and closed with Escape, asks it as well.
    h.key("ctrl+s")
    h.wait_for(lambda: h.read_bytes(f"{folder}/WAGON.DT1") != before, "the save")
    h.key("ctrl+v")
    vl = p.window("Vehicle List")
    r.table_focused(p)
    h.key("Down")
    h.type_text("Second car")
    h.key("Tab")
    h.key("Escape")
    r.answer(p, "Data has changed, but has not been saved.  Continue anyway?")
    h.check(h.showing(vl), "Return on the question closed the vehicle list and dropped the edit")



def test_the_keyboard_leaves_the_table_and_reaches_every_command():
    folder = r.vehicle_folder()
    p, w = r.start_main(folder)
    r.table_focused(p)
    # As in Qt's item views: Ctrl+Tab leaves forwards and Shift+Tab comes
    # back, Ctrl+Shift+Tab leaves backwards and Tab comes back.
    h.key("ctrl+Tab")
    h.wait_focus(p, lambda a: h.role_of(a) != "table", "Ctrl+Tab to leave the table")
    h.key("shift+Tab")
    r.table_focused(p)
    h.key("ctrl+shift+Tab")
    h.wait_focus(p, lambda a: h.role_of(a) != "table", "Ctrl+Shift+Tab to leave the table")
    h.key("Tab")
    r.table_focused(p)
    # Tab inside the table moves from cell to cell and stays there.
    h.key("Tab")
    r.table_focused(p)
    for keys, title in [("ctrl+4", "Insurance"), ("ctrl+Next", "License"),
                        ("ctrl+Prior", "Insurance"), ("ctrl+8", "Misc."), ("ctrl+1", "Fuel")]:
        h.key(keys)
        r.main_window(p, f"Ruvex: {title} For Family wagon")
    names = {h.name_of(e): e for _, e in r.menu_items(w)}
    for command in ("Sort...", "Fill...", "Recalculate", "Delete Row"):
        h.check(command in names, f"no menu entry {command!r}; the menus hold {list(names)}")
        h.check(r.mnemonic(names[command]), f"the menu entry {command!r} has no mnemonic")
    r.menu_command(w, "Sort...")
    sort = p.window("Table Sort")
    h.key("Escape")
    p.gone(sort)
    r.table_focused(p)


def test_tab_alone_does_not_mark_the_table_changed():
    folder = r.vehicle_folder()
    p, w = r.start_main(folder)
    r.table_focused(p)
    h.key("Tab", "Tab", "shift+Tab", "Tab")
    h.click(h.find(w, None, "Repairs"))
    h.wait_for(lambda: h.name_of(w) == "Ruvex: Repairs For Family wagon" or
               any(h.role_of(x) in ("alert", "dialog") for x in p.windows()),
               "the category switch")
    h.check(not any(h.role_of(x) in ("alert", "dialog") for x in p.windows()),
            "Tab with nothing typed made the switch ask \"Data has changed...\"")
