"""Setup and Advanced Setup from the keyboard, with the settings file read
back byte for byte after "Save Changes", and the import of the previous
generation's files from Advanced Setup."""
import os

import harness as h
import ruvex as r


def settings_lines(folder):
    return h.read_bytes(os.path.join(folder, "RUVEX3DF.DAT")).decode("cp1252").split("\r\n")


def replace_in_box(program, name, value):
    """Tabs to the text box `name`, replaces what it holds with `value`."""
    h.tab_to(program, name, "text")
    h.key("ctrl+a")
    h.type_text(value)


def press(program, name, role="push button"):
    h.tab_to(program, name, role)
    h.key("space")


def open_setup(program, window):
    r.menu_command(window, "Setup...")
    return program.window("Setup", "dialog")


def open_advanced_setup(program, window):
    """Setup from the menu, then Advanced Setup from its button: both windows."""
    setup = open_setup(program, window)
    press(program, "Adv. Settings...")
    return setup, program.window("Advanced Setup", "dialog")


def test_setup_and_advanced_setup_saved_byte_for_byte():
    folder = r.vehicle_folder()
    before = settings_lines(folder)
    p, w = r.start_main(folder)
    setup = open_setup(p, w)
    replace_in_box(p, "Title of category 1", 'Gas "93"')
    replace_in_box(p, "Days:", "45")
    press(p, "Navy")
    press(p, 'Display "About" at startup', "check box")
    # Advanced Setup: a row count over the maximum is refused, one within taken.
    press(p, "Adv. Settings...")
    adv = p.window("Advanced Setup", "dialog")
    current = h.find(adv, "label", "Current rows")
    replace_in_box(p, "New:", "2001")
    press(p, "Set rows")
    r.answer(p, "The maximum number of rows is 2000")
    h.check("2000" in h.spoken(current), f"after the refusal: {h.spoken(current)!r}")
    replace_in_box(p, "New:", "500")
    press(p, "Set rows")
    h.wait_for(lambda: "500" in h.spoken(current),
               f"the current rows read as 500: {h.spoken(current)!r}")
    press(p, "Close")
    p.gone(adv)
    h.check(settings_lines(folder) == before, "the settings file was written before Save Changes")
    press(p, "Save Changes")
    expected = list(before)
    # Slots 40 to 43 hold what the program read from the vehicle's files
    # (its header " 0"," 999999","1/1/9999": nothing open, no warning).
    changes = {8: " 8388608", 9: " 500", 14: "Gas '93'", 27: "45", 32: "0", 40: " 0",
               41: " 999999", 42: "1/1/9999", 43: "0"}
    for slot, value in changes.items():
        expected[slot - 1] = f'"{value}"'
    h.wait_for(lambda: settings_lines(folder) != before, "the settings saved")
    h.check(settings_lines(folder) == expected,
            "the settings file after Save Changes:\n" +
            "\n".join(f"slot {i + 1}: {a!r} expected {b!r}"
                      for i, (a, b) in enumerate(zip(settings_lines(folder), expected)) if a != b))
    press(p, "Close")
    p.gone(setup)
    # The new title is the category button's at once, the table has 500 rows.
    h.find(w, None, "Gas '93'")
    rows = r.table(w).queryTable().nRows
    h.check(rows == 500, f"the main table has {rows} rows, not 500")
    h.check(h.clicks == 0, "the test used the mouse")


def test_import_of_the_previous_generation():
    folder = r.vehicle_folder()
    for name in ("RUVEX2VS.DAT", "TRUCK.1DT", "TRUCK.2DT", "TRUCK.5DT"):
        h.copy_fixture(f"import/{name}", folder)
    old = {n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)}
    p, w = r.start_main(folder)
    setup, adv = open_advanced_setup(p, w)
    press(p, "Import Ruvex V2.x...")
    imp = p.window("Import Ruvex Version 2", "dialog")
    h.check(h.checked(h.find(imp, "radio button", "Prompt before overwriting")),
            "the import does not open on \"Prompt before overwriting\"")
    press(p, "Import")
    box = h.message_box(p, "Overwrite with converted V2.X file?")
    h.key("alt+y")
    p.gone(box)
    report = h.message_box(p, "VEHICLE LIST CONVERSION:")
    text = " ".join(h.name_of(a) + " " + h.text_of(a) for a in h.walk(report)
                    if h.role_of(a) == "label")
    for part in ("Ruvex V2.X vehicle list copied to Ruvex V3.X format.",
                 "Existing Ruvex V3.X file overwritten.", "Files converted:  4",
                 "Files overwritten:  0"):
        h.check(part in text, f"the report lacks {part!r}: {text!r}")
    h.key("Return")
    p.gone(report)
    press(p, "Close")
    p.gone(imp)
    rows = [',,,"",""'] * 100
    rows[:3] = ['"Work truck","5/1/1994","12000","Mile","TRUCK"',
                '"Boat","6/1/1995","300","Hour","BOAT"', '"Scooter","7/1/1996","5","","SCOOT"']
    h.check(h.read_bytes(os.path.join(folder, "RUVEX3VS.DAT")) ==
            "".join(l + "\r\n" for l in rows).encode(),
            "the converted vehicle list:\n" +
            h.read_bytes(os.path.join(folder, "RUVEX3VS.DAT")).decode("cp1252")[:400])
    converted = {
        "TRUCK.DT1": ['"1/5/1995","45000","45210","10.5","1.099","full tank",,',
                      '"2/1/1995","45210","45480","11.2","1.129","",,'],
        "TRUCK.DT2": [',"3/5/1995",,"45100","oil change","Joe","12.50","synthetic"'],
        "TRUCK.DT3": ['"3/5/1995","45100","oil change","Joe","12.50","synthetic",,'],
        "TRUCK.DT6": ['"4/1/1995","plates","45.00",,,,,'],
    }
    for name, lines in converted.items():
        got = h.read_bytes(os.path.join(folder, name)).decode("cp1252").split("\r\n")
        h.check(got[1:] == lines + [""], f"{name} holds {got}")
    for name, data in old.items():
        if name != "RUVEX3VS.DAT":
            h.check(h.read_bytes(os.path.join(folder, name)) == data, f"the import changed {name}")
    h.check(sorted(os.listdir(folder)) == sorted(list(old) + list(converted)),
            f"the folder holds {sorted(os.listdir(folder))}")
    press(p, "Close")
    p.gone(adv)
    press(p, "Close")
    p.gone(setup)
    h.check(h.clicks == 0, "the test used the mouse")
