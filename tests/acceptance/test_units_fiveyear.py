"""A five-year log of one vehicle shown, printed and graphed in Metric: the
units chosen in the real Setup window, the fuel table's captions and cells,
the printed table, the statistics, the maintenance and repair readings and
the economy graph read back and checked against the file's miles and US
gallons converted here, and the files left exactly as they were."""
import csv
import os
import re
import shutil
import subprocess
import sys

import harness as h
import ruvex as r
from test_statistics import print_to_pdf

LOG = os.path.join(h.FIXTURES, "fiveyear")
VEHICLE = "Touring sedan"
START_MILE = 18250.0
KM_PER_MILE = 1.609344
LITRES_PER_GALLON = 3.785411784
# Litres per 100 km from miles per US gallon: 100 x 3.785411784 / 1.609344.
L100KM_TIMES_MPG = 235.2145833
UNITS_SLOT = 44
METRIC_CAPTIONS = ["Date", "Start Km", "End Km", "Litres", "$/Litre", "Notes", "Km",
                   "L/100 km", "$/Km"]


# --- the log as its files hold it, and its figures worked out here ----------------

def log_folder(metric=False):
    """A folder holding a copy of the log (without its generator); with
    `metric` its settings hold Metric in slot 44, as the Setup saves it."""
    folder = h.data_folder()
    for name in log_files():
        shutil.copy(os.path.join(LOG, name), folder)
    if metric:
        lines = settings_lines(folder)
        lines[UNITS_SLOT - 1] = '"Metric"'
        with open(os.path.join(folder, "RUVEX3DF.DAT"), "wb") as f:
            f.write("\r\n".join(lines).encode("cp1252"))
    return folder


def log_files():
    return sorted(n for n in os.listdir(LOG) if not n.endswith(".py"))


def folder_files(folder):
    return {n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)}


def settings_lines(folder):
    return h.read_bytes(os.path.join(folder, "RUVEX3DF.DAT")).decode("cp1252").split("\r\n")


def fields(line):
    """A record's fields: texts without their quotes ("" for nothing)."""
    return next(csv.reader([line]))


class FillUp:
    def __init__(self, row, line):
        date, start, end, gallons, price, _, mark = fields(line)[:7]
        self.row, self.date = row, date
        self.start, self.end = float(start), float(end)
        self.gallons, self.price = float(gallons), float(price)
        self.mark = mark or ""
        self.miles = self.end - self.start
        self.span = None  # miles and gallons its economy is worked out over


def fill_ups():
    """The fuel rows in table order, each with the span of its economy: a
    partial fill-up's miles and gallons go on to the next full one, a fill-up
    after a missed one has none. The log is in date order."""
    with open(os.path.join(LOG, "SEDAN.DT1"), encoding="cp1252", newline="") as f:
        lines = f.read().split("\r\n")[1:-1]
    rows = [FillUp(i, line) for i, line in enumerate(lines, start=1)]
    carried = (0.0, 0.0)
    for f in rows:
        if f.mark == "P":
            carried = (carried[0] + f.miles, carried[1] + f.gallons)
            continue
        if f.mark == "":
            f.span = (carried[0] + f.miles, carried[1] + f.gallons)
        carried = (0.0, 0.0)
    return rows


def metric(f):
    """A fill-up's figures in Metric, in the table's columns 2 to 9 (notes
    left out): start and end km, litres, $ per litre, km, L/100 km (or the
    mark's word), $ per km."""
    economy = {"P": "Partial", "M": "Missed"}.get(f.mark)
    if economy is None:
        economy = L100KM_TIMES_MPG / (f.span[0] / f.span[1])
    return {2: f.start * KM_PER_MILE, 3: f.end * KM_PER_MILE, 4: f.gallons * LITRES_PER_GALLON,
            5: f.price / LITRES_PER_GALLON, 7: f.miles * KM_PER_MILE, 8: economy,
            9: f.gallons * f.price / f.miles / KM_PER_MILE}


def decimals(text):
    return len(text.split(".")[1]) if "." in text else 0


def agrees(text, expected, slack=0.0):
    """Whether a shown figure is the expected value at the decimals it shows
    (a word, such as a mark, must be shown as it is)."""
    if isinstance(expected, str):
        return text == expected
    try:
        value = float(text.replace(",", "").lstrip("$"))
    except ValueError:
        return False
    return abs(value - expected) <= 0.5 * 10 ** -decimals(text) + slack + 1e-9


# --- the programs ------------------------------------------------------------------

def choose_metric(program, window, grid):
    """Setup from the menu, Metric among its Units by the keyboard: the
    table converts at once, and Save Changes keeps the choice."""
    setup = r.choose_metric_in_setup(program, window)
    h.wait_for(lambda: r.captions(grid) == METRIC_CAPTIONS,
               f"the open table's captions to become {METRIC_CAPTIONS}")
    h.tab_to(program, "Save Changes", "push button")
    h.key("space")
    h.wait_for(lambda: settings_lines(program.folder)[UNITS_SLOT - 1] == '"Metric"',
               "Metric saved in the settings")
    h.tab_to(program, "Close", "push button")
    h.key("space")
    program.gone(setup)


def artifact(name):
    """Where a screenshot or a printed file is kept, beside the other
    artefacts of the suite; the last run's is removed first (the print
    dialog would ask before overwriting it)."""
    if not h.ARTIFACTS:
        return os.path.join(h.data_folder(), name)
    os.makedirs(h.ARTIFACTS, exist_ok=True)
    path = os.path.join(h.ARTIFACTS, name)
    if os.path.exists(path):
        os.remove(path)
    return path


DATE = re.compile(r"^(\d{1,2})/(\d{1,2})/(\d{2})\s")
FIGURE = re.compile(r"-?[\d,]+\.\d+|Partial|Missed")


def check_printed_table(text, rows):
    """Every fill-up printed once, in order, with its figures in Metric."""
    h.check(text.lstrip().startswith(f"Fuel Data For: {VEHICLE}"), f"the title:\n{text[:300]}")
    heading = next((l for l in text.splitlines() if l.startswith("Date")), "")
    for word in ("Km", "Litre", "L/100 km"):
        h.check(word in heading, f"the printed headings lack {word!r}: {heading!r}")
    printed = [l for l in text.splitlines() if DATE.match(l)]
    h.check(len(printed) == len(rows), f"{len(printed)} rows printed, the log has {len(rows)}")
    for line, f in zip(printed, rows):
        m, d, y = (int(x) for x in f.date.split("/"))
        h.check(line.startswith(f"{m}/{d}/{y % 100:02d}"), f"row {f.row}: {line!r}, not {f.date}")
        got = FIGURE.findall(line[line.index(" "):])
        want = metric(f)
        expected = [want[c] for c in (2, 3, 4, 5, 7, 8, 9)]
        h.check(len(got) == len(expected) and all(agrees(g, e) for g, e in zip(got, expected)),
                f"row {f.row}: printed {line!r}, in Metric it is {expected}")


def figures(window, *names):
    """The figures the statistics labels offer a screen reader (in their
    descriptions) by accessible name, once every name is there."""
    def read():
        found = {h.name_of(a).lower(): h.description_of(a) for a in h.walk(window)
                 if h.role_of(a) == "label" and h.description_of(a)}
        return found if all(n in found for n in names) else None
    return h.wait_for(read, f"the figures {names}:\n{h.dump(window)}", timeout=5)


def check_statistics(program, window, rows):
    """The statistics over the whole log, in km and litres."""
    r.menu_command(window, "Statistics...")
    s = program.window(f"Statistics: {VEHICLE}")
    start = h.find(s, "text", lambda n: n.startswith("Start") and "Date" not in n)
    end = h.find(s, "text", lambda n: n.startswith("End") and "Date" not in n)
    h.check(h.name_of(start) == "Start Km:" and h.name_of(end) == "End Km:",
            f"the range boxes are {h.name_of(start)!r} and {h.name_of(end)!r}")
    # The range opens on the vehicle's start reading and the highest one.
    highest = max(f.end for f in rows)
    h.check(agrees(h.text_of(start), START_MILE * KM_PER_MILE) and
            agrees(h.text_of(end), highest * KM_PER_MILE),
            f"the range opens on {h.text_of(start)!r} to {h.text_of(end)!r} km")
    h.key("alt+c")
    h.find(s, "push button", "Recalculate", timeout=20)
    total_km = figures(s, "total kilometres")["total kilometres"]
    h.check(agrees(total_km, (highest - START_MILE) * KM_PER_MILE, slack=0.1),
            f"Total Kilometres {total_km!r}, converted {(highest - START_MILE) * KM_PER_MILE:.2f}")
    h.save_artifact("units-statistics.tree.txt", h.dump(s))
    h.click(h.find(s, "radio button", "Fuel"))
    gallons = sum(f.gallons for f in rows)
    cost = sum(f.gallons * f.price for f in rows)
    spans = [f.span for f in rows if f.span]
    mpg = sum(m for m, _ in spans) / sum(g for _, g in spans)
    economies = [L100KM_TIMES_MPG * g / m for m, g in spans]
    expected = {
        "total litres": (gallons * LITRES_PER_GALLON, 0.01),
        # An average of the spans' miles over their gallons, converted.
        "average litres per 100 km": (L100KM_TIMES_MPG / mpg, 1e-4),
        # Lower is better: the lowest figure is the best fill-up's.
        "lowest litres per 100 km": (min(economies), 1e-4),
        "highest litres per 100 km": (max(economies), 1e-4),
        "average cost per km": (cost / sum(f.miles for f in rows) / KM_PER_MILE, 1e-4),
        "average cost per litre": (cost / gallons / LITRES_PER_GALLON, 1e-4),
    }
    shown = figures(s, *expected)
    for name, (value, slack) in expected.items():
        h.check(agrees(shown[name], value, slack),
                f"{name}: shown {shown[name]!r}, converted {value:.4f}")
    h.save_artifact("units-statistics-fuel.tree.txt", h.dump(s))
    h.screenshot(artifact("units-statistics-metric.png"))
    h.key("alt+l")
    program.gone(s)


def check_readings(window, category, file, columns):
    """The readings of a maintenance or repair table in km: every row's
    `columns` ({column: caption}), an empty file field an empty cell."""
    h.click(h.find(window, None, category))
    h.wait_for(lambda: h.name_of(window) == f"Ruvex: {category} For {VEHICLE}",
               f"the {category} table; the caption is {h.name_of(window)!r}")
    grid = r.table(window)
    h.wait_for(lambda: all(r.captions(grid)[c - 1] == t for c, t in columns.items()),
               f"the {category} table's captions to become {columns}")
    h.screenshot(artifact(f"units-{category.rstrip('.').lower()}-table-metric.png"))
    with open(os.path.join(LOG, file), encoding="cp1252", newline="") as f:
        lines = f.read().split("\r\n")[1:-1]
    h.check(r.cell(grid, len(lines), 1) and not r.cell(grid, len(lines) + 1, 1),
            f"the {category} table does not hold the log's {len(lines)} rows")
    for row, line in enumerate(lines, start=1):
        record = fields(line)
        for column in columns:
            text, shown = record[column - 1], r.cell(grid, row, column)
            h.check(shown == "" if not text else agrees(shown, float(text) * KM_PER_MILE),
                    f"{category} row {row} {columns[column]}: shows {shown!r} for {text} mi")


def test_five_year_log_shown_printed_and_counted_in_metric():
    folder = log_folder()
    files = folder_files(folder)
    rows = fill_ups()
    p = h.start("RUVEX38", folder)
    w = r.main_window(p, f"Ruvex: Fuel For {VEHICLE}")
    grid = r.table(w)
    h.check(r.captions(grid)[1] == "Start Mi.", f"the log opens in {r.captions(grid)}")
    choose_metric(p, w, grid)
    # Cells of plain, partial, after-partial, missed and the last fill-ups.
    for row in (1, 2, 36, 37, 38, 101, 102, 103, 139, 140, 141, len(rows)):
        want = metric(rows[row - 1])
        for column, expected in want.items():
            shown = r.cell(grid, row, column)
            h.check(agrees(shown, expected),
                    f"row {row} column {r.captions(grid)[column - 1]}: shows {shown!r}, "
                    f"in Metric it is {expected}")
    r.table_focused(p)
    h.key("ctrl+Home")
    h.screenshot(artifact("units-fuel-table-metric.png"))
    r.menu_command(w, "Print...")
    text = print_to_pdf(p, artifact("units-fuel-table-metric.pdf"))
    check_printed_table(text, rows)
    check_statistics(p, w, rows)
    check_readings(w, "Maint.", "SEDAN.DT2", {3: "Km Sched.", 4: "Km Done"})
    check_readings(w, "Repairs", "SEDAN.DT3", {2: "Km"})
    # Switching left no unsaved change: Exit ends the program without asking.
    r.menu_command(w, "Exit")
    try:
        p.wait_exit(5)
    except h.Failure:
        raise h.Failure(f"Exit did not end the program; shown: {p.window_names()}") from None
    # The data files are the log's, byte for byte; the settings changed in
    # the units' slot alone.
    now = folder_files(folder)
    h.check(sorted(now) == sorted(files), f"the folder holds {sorted(now)}, not {sorted(files)}")
    for name, data in files.items():
        if name != "RUVEX3DF.DAT":
            h.check(now[name] == data, f"{name} changed")
    before = files["RUVEX3DF.DAT"].decode("cp1252").split("\r\n")
    after = settings_lines(folder)
    h.check(len(after) == len(before) and
            [i + 1 for i, (a, b) in enumerate(zip(before, after)) if a != b] == [UNITS_SLOT],
            "the settings changed beyond slot 44:\n" +
            "\n".join(f"slot {i + 1}: {a!r} -> {b!r}"
                      for i, (a, b) in enumerate(zip(before, after)) if a != b))


def test_five_year_log_graphed_in_metric():
    folder = log_folder(metric=True)
    files = folder_files(folder)
    rows = fill_ups()
    p = h.start("RUVEXG38", folder)
    selection = p.window("Graph Selection")
    economy = h.find(selection, "radio button", lambda n: "100" in n)
    h.check(h.checked(economy), f"the selection opens on {h.dump(selection)}")
    end = h.find(selection, "text", lambda n: n.startswith("End") and "Date" not in n)
    h.check("Km" in h.name_of(end), f"the range box is {h.name_of(end)!r}")
    h.click(end)
    h.key("ctrl+a")
    h.type_text("160000")
    h.click(h.find(selection, "push button", "Create Graph"))
    p.gone(selection)
    w = p.window(f"Ruvex Graphs: {VEHICLE}", "frame")
    graph = h.find(w, None, "Graph")
    h.check("L/100 km" in h.description_of(graph),
            f"the graph reads as {h.description_of(graph)!r}")
    h.screenshot(artifact("units-economy-graph-metric.png"))
    r.menu_command(w, "Print")
    h.key("Down", "Return")  # in colour
    text = print_to_pdf(p, artifact("units-economy-graph-metric.pdf"))
    h.save_artifact("units-economy-graph-metric.txt", text)
    h.check(f"{VEHICLE}: L/100 km" in text, f"the printed graph's title:\n{text}")
    h.check("Litres per 100 km" in text, f"the printed graph's axis:\n{text}")
    # The value axis spans the fill-ups in litres per 100 km, not in miles
    # per gallon (which would reach past 30).
    ticks = [float(t) for t in re.findall(r"(?m)^\s*(\d+(?:\.\d+)?)\s*$", text)]
    worst = max(L100KM_TIMES_MPG * g / m for m, g in (f.span for f in rows if f.span))
    h.check(ticks and worst <= max(ticks) < 2 * worst,
            f"the value axis runs to {max(ticks, default=None)}; the worst fill-up is "
            f"{worst:.2f} L/100 km")
    p.stop()
    h.check(folder_files(folder) == files, "the graphing program changed the files")


def test_five_year_log_is_what_its_script_writes():
    folder = h.data_folder()
    subprocess.run([sys.executable, os.path.join(LOG, "make_fiveyear.py"), folder], check=True)
    h.check(sorted(os.listdir(folder)) == log_files(),
            f"the script writes {sorted(os.listdir(folder))}, the log holds {log_files()}")
    for name in log_files():
        h.check(h.same_files(os.path.join(folder, name), os.path.join(LOG, name)),
                f"{name} is not what make_fiveyear.py writes")
