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
