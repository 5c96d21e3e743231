"""A keyboard user from an empty folder to a saved vehicle with three
fill-ups, sorted, a premium spread over Insurance, the statistics shown, and
out: not one mouse event."""
import os

import harness as h
import ruvex as r

FILLUPS = [("1/20/2024", "30300", "30600", "10", "3.5"),
           ("1/5/2024", "30000", "30300", "12", "3.25"),
           ("2/3/2024", "30600", "30950", "11", "3.75")]


def type_row(values):
    for v in values:
        h.type_text(v)
        h.key("Tab")


def test_from_an_empty_folder_to_statistics_without_a_mouse():
    folder = h.data_folder()
    p = h.start("RUVEX38", folder)
    about = p.window("About This Software")
    h.wait_focus(p, lambda a: h.name_of(a) == "Continue", "the About window's Continue")
    h.key("Return")
    p.gone(about)
    w = r.main_window(p, "Ruvex")
    # The vehicle, in the vehicle list.
    h.key("ctrl+v")
    vl = p.window("Vehicle List")
    r.table_focused(p)
    type_row(["Family wagon", "1/1/2024", "30000"])
    h.key("space", "Tab")  # the unit: Mile
    type_row(["wagon"])
    grid = r.table(vl)
    r.wait_cell(grid, 1, 5, lambda t: t == "WAGON", "the file name in upper case")
    h.key("ctrl+s")
    h.wait_for(lambda: os.path.exists(os.path.join(folder, "RUVEX3VS.DAT")), "the saved list")
    # Tab after the last column went on to row 2: back to the vehicle.
    h.key("ctrl+Home")
    h.key("ctrl+Tab")
    h.tab_to(p, "Select", "push button")
    h.key("space")
    h.wait_for(lambda: h.find_all(vl, None, "Family wagon"), "the vehicle selected")
    h.key("Escape")
    p.gone(vl)
    # Fuel: three fill-ups, a mistyped date among them.
    h.key("ctrl+1")
    w = r.main_window(p, "Ruvex: Fuel For Family wagon")
    fuel = r.table(w)
    r.table_focused(p)
    type_row(FILLUPS[0])
    h.key("ctrl+Home", "Down")
    h.type_text("2/30/2024")
    h.key("Return")
    r.answer(p, "Invalid date entry")
    r.table_focused(p)
    h.key("ctrl+Home", "Down")
    type_row(FILLUPS[1])
    h.key("ctrl+Home", "Down", "Down")
    type_row(FILLUPS[2])
    r.wait_cell(fuel, 3, 3, lambda t: t.startswith("30950"), "the third fill-up")
    h.key("ctrl+s")
    h.wait_for(lambda: os.path.exists(os.path.join(folder, "WAGON.DT1")), "the saved fuel table")
    # Sorted by date from the menu.
    r.menu_command(w, "Sort...")
    sort = p.window("Table Sort")
    h.tab_to(p, "Sort", "push button")
    h.key("space")
    h.wait_for(lambda: not h.showing(sort) or r.cell(fuel, 1, 1).startswith("01/05"),
               "the sort")
    if h.showing(sort):
        h.key("Escape")
        p.gone(sort)
    r.wait_cell(fuel, 1, 1, lambda t: "05" in t and t.endswith("2024"), "1/5/2024 first")
    r.wait_cell(fuel, 3, 1, lambda t: "03" in t and t.startswith("02"), "2/3/2024 last")
    h.key("ctrl+s")
    # Insurance: a premium of 600 over 12 months.
    h.key("ctrl+4")
    w = r.main_window(p, "Ruvex: Insurance For Family wagon")
    r.menu_command(w, "Fill...")
    filler = p.window("Table Filler")
    for caption, value in [("Description:", "Premium"), ("Total Cost:", "600"),
                           ("Starting Date:", "1/1/2024"), ("Number of Months:", "12")]:
        h.tab_to(p, caption, "text")
        h.key("ctrl+a")
        h.type_text(value)
    h.tab_to(p, "Test", "push button")
    h.key("space")
    h.wait_for(lambda: any("50" in h.spoken(a) for a in h.walk(filler)
                           if "Monthly Expense" in h.spoken(a)), "the monthly share of 50")
    h.tab_to(p, "Enter Into Table", "push button")
    h.key("space")
    r.answer(p, "Data has been filled into the table")
    h.key("Escape")
    p.gone(filler)
    insurance = r.table(w)
    r.wait_cell(insurance, 12, 3, lambda t: "50" in t, "twelve rows of 50")
    h.key("ctrl+s")
    h.wait_for(lambda: os.path.exists(os.path.join(folder, "WAGON.DT4")), "the saved insurance")
    # The statistics.
    r.menu_command(w, "Statistics...")
    s = p.window("Statistics: Family wagon")
    h.key("alt+e", "ctrl+a")
    h.type_text("2/3/2024")
    h.key("alt+i", "ctrl+a")
    h.type_text("30950")
    h.key("alt+c")
    h.find(s, "push button", "Recalculate")
    h.check(any("Total Miles" in h.spoken(a) and "950" in h.spoken(a) for a in h.walk(s)),
            f"Total Miles 950 not read:\n{h.dump(s)}")
    h.key("alt+l")
    p.gone(s)
    r.menu_command(r.main_window(p), "Exit")
    h.check(p.wait_exit() == 0, "the program did not end cleanly")
    h.check(h.clicks == 0, "the test used the mouse")
    # What was saved: three fill-ups in date order, twelve premiums.
    fuel_lines = h.read_bytes(os.path.join(folder, "WAGON.DT1")).decode("cp1252").split("\r\n")
    h.check(fuel_lines[1].startswith('"1/5/2024","30000","30300"') and
            fuel_lines[3].startswith('"2/3/2024","30600","30950"'),
            f"the fuel file holds {fuel_lines[:4]}")
    ins = h.read_bytes(os.path.join(folder, "WAGON.DT4")).decode("cp1252").split("\r\n")
    h.check(sum('"Premium"' in l or "Premium" in l for l in ins) == 12,
            f"the insurance file holds {ins[:14]}")
