"""The statistics window as a screen reader reads it, and its report printed
through the real print dialog."""
import os

import harness as h
import ruvex as r

# The figures of WAGON over 3/15/2020 to 10/15/2024, miles 33250 to 88000.04.
FIGURES = [("Total Months", "55.08"), ("Total Miles", "54750.0"),
           ("Avg. Miles Per Year", "11928.1"), ("Avg. Miles Per Month", "994.0"),
           ("Avg. Miles Per Week", "229.6")]
FUEL_FIGURES = [("Total gallons", "1993.7"), ("Average gallons per year", "434.4"),
                ("Average miles per gallon", "24.98"), ("Highest miles per gallon", "54.34"),
                ("Lowest cost per gallon", "2.465")]
# Rows of the summary table as drawn: category, then its six figures.
SUMMARY = [("Fuel", ["161", "7203.65", "1569.42", "130.79", "30.42", "0.13"]),
           ("Totals:", ["312", "23917.46", "5210.78", "434.23", "100.98", "0.44"])]


def calculated_statistics():
    folder = r.vehicle_folder()
    p, w = r.start_main(folder)
    r.menu_command(w, "Statistics...")
    s = p.window("Statistics: Family wagon")
    for mnemonic, value in [("d", "3-15-2020"), ("e", "10/15/24"), ("m", "33250"),
                            ("i", "88000.04")]:
        h.key(f"alt+{mnemonic}", "ctrl+a")
        h.type_text(value)
    h.key("alt+c")
    h.find(s, "push button", "Recalculate")
    return folder, p, w, s


def figure_read(window, caption, figure):
    """Whether some object of the window offers both the caption and the
    figure to a screen reader (name, description, or a label that labels it)."""
    return any(caption.lower() in h.spoken(a).lower() and figure in h.spoken(a)
               for a in h.walk(window))


def test_every_figure_is_read_with_its_caption():
    folder, p, w, s = calculated_statistics()
    h.save_artifact("statistics-summary.tree.txt", h.dump(s))
    for caption, figure in FIGURES:
        h.check(figure_read(s, caption, figure),
                f"no object reads {caption!r} with its figure {figure!r}:\n{h.dump(s)}")
    # The summary table as a table: its rows readable cell by cell.
    summary = h.wait_for(lambda: next((a for a in h.walk(s) if h.role_of(a) == "table"), None),
                         f"the summary table exposed as a table:\n{h.dump(s)}", timeout=3)
    rows = h.table_rows(summary)
    for category, figures in SUMMARY:
        h.check(any(category in row and all(f in row for f in figures) for row in rows),
                f"the summary table has no row {category} {figures}: {rows}")
    # The annual history as a table as well, and the fuel figures.
    h.click(h.find(s, "radio button", "Annual History"))
    h.wait_for(lambda: sum(h.role_of(a) == "table" for a in h.walk(s)) >= 1 and
               h.find_all(s, "label", "Annual History"), "the annual history")
    history = next(a for a in h.walk(s) if h.role_of(a) == "table")
    h.save_artifact("statistics-history.tree.txt", h.dump(s))
    h.check(any("2024" in " ".join(row) for row in h.table_rows(history)),
            f"the annual history has no column 2024: {h.table_rows(history)}")
    h.click(h.find(s, "radio button", "Fuel"))
    h.wait_for(lambda: figure_read(s, *FUEL_FIGURES[0]), f"the fuel figures:\n{h.dump(s)}",
               timeout=3)
    for caption, figure in FUEL_FIGURES:
        h.check(figure_read(s, caption, figure),
                f"no object reads {caption!r} with its figure {figure!r}:\n{h.dump(s)}")
    h.save_artifact("statistics-fuel.tree.txt", h.dump(s))


def print_to_pdf(program, path):
    """Answers Qt's print dialog: the PDF printer, the file `path`, Print."""
    dialog = program.window("Print", "dialog")
    box = h.find(dialog, "text", "Output file:")
    h.click(box)
    h.key("ctrl+a")
    h.type_text(path)
    h.key("Return")
    program.gone(dialog)
    h.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0 and
               h.pdf_text(path).strip(), f"the printed file {path}")
    return h.pdf_text(path)


def test_report_printed_to_pdf():
    folder, p, w, s = calculated_statistics()
    files = {n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)}
    h.key("alt+p")
    pdf = os.path.join(h.data_folder(), "report.pdf")
    text = print_to_pdf(p, pdf)
    for expected in ["Statistics for: Family wagon", "Summary", "Annual History (Cost)",
                     "7203.65", "23917.46", "Total Gallons:", "1993.7", "Ruvex Vehicle Manager, V3.8"]:
        h.check(expected in text, f"the report lacks {expected!r}:\n{text}")
    h.key("alt+l")
    p.gone(s)
    # Printing wrote nothing into the folder and changed no file.
    h.check({n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)} == files,
            "printing the statistics changed the data files")
