"""Metric units chosen in Setup from the keyboard: the open fuel table shows
kilometres and litres at once, as a screen reader reads it, and nothing is
left unsaved by the switch."""
import os

import harness as h
import ruvex as r


def test_metric_chosen_in_setup_shows_at_once():
    folder = r.vehicle_folder()
    before = h.read_bytes(os.path.join(folder, "WAGON.DT1"))
    p, w = r.start_main(folder)
    fuel = r.table(w)
    h.check(r.captions(fuel)[1:5] == ["Start Mi.", "End Mi.", "Gal.", "$/Gal."],
            f"the fuel table's captions before: {r.captions(fuel)}")
    # The first fill-up: 31000 to 31272 miles, 12.4 US gallons at $4.361.
    r.wait_cell(fuel, 1, 2, lambda t: t == "31000.0", "the first start reading in miles")

    setup = r.choose_metric_in_setup(p, w)
    # The table behind Setup follows at once.
    r.wait_cell(fuel, 1, 2, lambda t: t == "49889.7", "the start reading in km behind Setup")
    h.tab_to(p, "Close", "push button")
    h.key("space")
    p.gone(setup)

    expected = ["Date", "Start Km", "End Km", "Litres", "$/Litre", "Notes", "Km", "L/100 km",
                "$/Km"]
    h.wait_for(lambda: r.captions(fuel)[:9] == expected,
               f"the fuel table's captions in km and litres: {r.captions(fuel)}")
    # 31000 mi = 49889.664 km; 12.4 gal = 46.939 l; 272 mi on 12.4 gal is
    # 21.94 MPG, 10.72 L/100 km.
    for column, text in [(2, "49889.7"), (3, "50327.4"), (4, "46.9"), (7, "437.7"),
                         (8, "10.7")]:
        r.wait_cell(fuel, 1, column, lambda t, text=text: t == text,
                    f"column {column} of the first fill-up to read {text}")
    h.check(h.name_of(w) == "Ruvex: Fuel For Family wagon", f"the caption is {h.name_of(w)!r}")
    # Nothing unsaved: Exit asks no question, and the fuel file is as it was.
    r.menu_command(w, "Exit")
    p.wait_exit()
    h.check(h.read_bytes(os.path.join(folder, "WAGON.DT1")) == before,
            "the fuel file changed")
    h.check(h.clicks == 0, "the test used the mouse")
