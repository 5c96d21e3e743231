"""The graphing program: a graph chosen and drawn, copied to the clipboard
and printed to a PDF file in both modes."""
import os
import subprocess

import harness as h
import ruvex as r
from test_statistics import print_to_pdf


def test_graph_drawn_copied_and_printed():
    folder = r.vehicle_folder()
    files = {n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)}
    p = h.start("RUVEXG38", folder)
    selection = p.window("Graph Selection")
    h.click(h.find(selection, "text", "End Mile:"))
    h.type_text("95000")
    h.click(h.find(selection, "push button", "Create Graph"))
    p.gone(selection)
    w = p.window("Ruvex Graphs: Family wagon", "frame")
    h.find(w, None, "Graph")
    entries = [h.name_of(e) for _, e in r.menu_items(w)]
    # Copy and Print each open a submenu: Black & White, then Color.
    r.menu_command(w, "Copy to Clipboard")
    h.key("Return")
    h.wait_for(lambda: "image/" in subprocess.run(
        ["xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"], capture_output=True,
        text=True).stdout, "an image on the clipboard")
    h.check("Print" in entries, f"no print entry in {entries}")
    out = h.data_folder()
    for mode, keys in [("black and white", ["Return"]), ("colour", ["Down", "Return"])]:
        r.menu_command(w, "Print")
        h.key(*keys)
        text = print_to_pdf(p, os.path.join(out, f"graph-{mode.replace(' ', '-')}.pdf"))
        h.check(text.strip(), f"the graph printed in {mode} is an empty page")
    p.stop()
    h.check({n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)} == files,
            "the graphing program changed the data files")


def folder_files(folder):
    return {n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)}


def test_graph_setup_restyles_the_drawn_graph():
    folder = r.vehicle_folder()
    files = folder_files(folder)
    p = h.start("RUVEXG38", folder)
    p.window("Graph Selection")
    h.tab_to(p, "End Mile:", "text")
    h.type_text("95000")
    h.tab_to(p, "Create Graph", "push button")
    h.key("space")
    w = p.window("Ruvex Graphs: Family wagon", "frame")
    h.find(w, None, "Graph")
    h.key("ctrl+s")  # Graph Setup...
    setup = p.window("Graphs Setup", "dialog")
    h.tab_to(p, "Title", "text")
    h.key("ctrl+a")
    h.type_text("Wagon economy by the keyboard")
    h.key("alt+s")
    h.key("alt+c")
    p.gone(setup)
    r.menu_command(w, "Print")
    h.key("Return")
    text = print_to_pdf(p, os.path.join(h.data_folder(), "graph-titled.pdf"))
    h.check("Wagon economy by the keyboard" in text,
            f"the printed graph does not carry the title set in Graph Setup:\n{text}")
    p.stop()
    h.check(folder_files(folder) == files, "the graphing program changed the data files")


def test_graph_vehicle_list_chooses_the_vehicle_to_graph():
    folder = r.vehicle_folder()
    h.copy_fixture("TRUCK_fuel.DT1", folder, "TRUCK.DT1")
    r.write_vehicle_list(folder, [["Family wagon", "3/15/2020", "33250", "Mile", "WAGON"],
                                  ["Work truck", "5/1/1994", "12000", "Mile", "TRUCK"]])
    files = folder_files(folder)
    p = h.start("RUVEXG38", folder)
    selection = p.window("Graph Selection")
    h.key("Escape")
    p.gone(selection)
    w = p.window("Ruvex Graphs: Family wagon", "frame")
    h.key("ctrl+v")  # Vehicle List...
    vl = p.window("Vehicle List", "dialog")
    grid = r.table(vl, "Vehicle List")
    h.check(r.cell(grid, 2, 1) == "Work truck" and r.cell(grid, 2, 5) == "TRUCK",
            f"the list's second row is {[r.cell(grid, 2, c) for c in range(1, 6)]}")
    r.table_focused(p)
    h.key("Down")
    h.key("alt+s")
    h.key("alt+c")
    p.gone(vl)
    h.wait_for(lambda: h.name_of(w) == "Ruvex Graphs: Work truck",
               f"the caption of the chosen vehicle; it is {h.name_of(w)!r}")
    # The graph selection offers the new vehicle's range: its start, and its
    # highest reading as the end.
    h.key("alt+g")
    selection = p.window("Graph Selection")
    for caption, value in [("Start Date:", "05/01/1994"), ("Start Mile:", "12000.0"),
                           ("End Mile:", "45210.0")]:
        box = h.find(selection, "text", caption)
        h.check(h.text_of(box) == value, f"{caption} shows {h.text_of(box)!r}, not {value!r}")
    h.key("Escape")
    p.stop()
    h.check(folder_files(folder) == files, "the graphing program changed the data files")


def test_graph_vehicle_list_reads_the_current_vehicle_with_its_caption():
    folder = r.vehicle_folder()
    p = h.start("RUVEXG38", folder)
    selection = p.window("Graph Selection")
    h.key("Escape")
    p.gone(selection)
    h.key("ctrl+v")
    vl = p.window("Vehicle List", "dialog")
    h.check(any("Current Vehicle" in h.spoken(a) and "Family wagon" in h.spoken(a)
                for a in h.walk(vl)), f"no object reads the current vehicle:\n{h.dump(vl)}")
