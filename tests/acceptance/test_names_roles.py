"""What a screen reader hears of each control: every control named, and
named by what it is, not by what it holds; roles that say what a control
does."""
import os

import harness as h
import ruvex as r

CONTROL_ROLES = ("push button", "check box", "radio button", "combo box", "text", "table",
                 "list", "page tab", "spin button", "slider", "scroll bar", "toggle button")


def unnamed(window):
    # The scroll bars of a text view are read by their role and value, as in
    # every Qt program: they are not asked for a name.
    return [f"{h.role_of(a)} (parent {h.role_of(a.parent)} {h.name_of(a.parent)!r})"
            for a in h.walk(window)
            if h.role_of(a) in CONTROL_ROLES and not h.name_of(a).strip() and
            not (h.role_of(a) == "scroll bar" and h.role_of(a.parent) == "filler")]


def file_dialog_answer(program, path):
    """Types `path` into Qt's file dialog and accepts it."""
    dialog = program.window(lambda n: True, "dialog")
    h.wait_focus(program, lambda a: h.role_of(a) in ("text", "combo box"),
                 "the file dialog's name box")
    h.key("ctrl+a")
    h.type_text(path)
    h.key("Return")
    program.gone(dialog)


def test_main_window_controls_are_named_and_categories_are_one_choice():
    folder = r.vehicle_folder()
    p, w = r.start_main(folder)
    h.check(not unnamed(w), f"controls without a name: {unnamed(w)}")
    names = [h.name_of(e) for _, e in r.menu_items(w)]
    h.check("Ruvex Help" in names, f"the help entry is named {names}")
    for title in r.CATEGORIES:
        button = h.find(w, None, title)
        h.check(h.role_of(button) in ("radio button", "page tab"),
                f"the category {title!r} is a {h.role_of(button)}, not one choice of eight")
    h.check(h.checked(h.find(w, None, "Fuel")), "the chosen category is not marked chosen")
    # The vehicle list's table.
    h.key("ctrl+v")
    vl = p.window("Vehicle List")
    h.check(not unnamed(vl), f"controls of the vehicle list without a name: {unnamed(vl)}")
    h.key("Escape")
    p.gone(vl)
    # The help window's find box and its clear button.
    h.key("F1")
    helpw = p.window(lambda n: "Help" in n)
    find_box = h.find(helpw, "text")
    h.click(find_box)
    h.type_text("fuel")
    h.check(not unnamed(helpw), f"controls of the help window without a name: {unnamed(helpw)}")


def test_csv_windows_name_their_controls_and_explain_them():
    folder = r.vehicle_folder()
    csv = os.path.join(h.data_folder(), "fuel.csv")
    h.copy_fixture("csv/fuelly_metric.csv", os.path.dirname(csv), "fuel.csv")
    p, w = r.start_main(folder)
    r.menu_command(w, "Export CSV...")
    export = p.window("Export CSV")
    controls = [a for a in h.walk(export) if h.role_of(a) in CONTROL_ROLES]
    h.check(not unnamed(export), f"controls of Export CSV without a name: {unnamed(export)}")
    untipped = [h.name_of(a) for a in controls if not h.description_of(a)]
    h.check(not untipped, f"controls of Export CSV without a tooltip: {untipped}")
    h.key("Escape")
    p.gone(export)
    r.menu_command(w, "Import CSV...")
    file_dialog_answer(p, csv)
    imp = p.window(lambda n: n.startswith("Import CSV: "))
    h.check(not unnamed(imp), f"controls of Import CSV without a name: {unnamed(imp)}")
    boxes = [a for a in h.walk(imp) if h.role_of(a) == "combo box"]
    h.check(len(boxes) >= 2, "the import has no unit boxes")
    values = {"Kilometres", "Miles", "Litres", "Gallons", "US gallons", "Imperial gallons"}
    by_value = [h.name_of(b) for b in boxes if h.name_of(b) in values or
                h.name_of(b) == h.text_of(b)]
    h.check(not by_value, f"unit boxes named by their current value: {by_value}")
    controls = [a for a in h.walk(imp) if h.role_of(a) in ("push button", "combo box")]
    untipped = [h.name_of(a) for a in controls if not h.description_of(a)]
    h.check(not untipped, f"controls of Import CSV without a tooltip: {untipped}")
    h.key("Escape")
    p.gone(imp)
