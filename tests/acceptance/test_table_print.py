"""The fuel table printed through Qt's real print dialog to a PDF file: every
row's figures as the table shows them."""
import os
import re

import harness as h
import ruvex as r
from test_statistics import print_to_pdf

DATE = re.compile(r"^(\d{1,2})/(\d{1,2})/(\d{2})\s")


def same_date(printed, shown):
    """9/1/19 printed is 09/01/2019 shown."""
    m, d, y = (int(x) for x in printed.split("/"))
    sm, sd, sy = (int(x) for x in shown.split("/"))
    return (m, d, y) == (sm, sd, sy % 100)


def figures(text):
    return [float(t.replace(",", "")) for t in text.split()
            if re.fullmatch(r"-?[\d,]+\.\d+", t)]


def printed_figures(cells):
    """The figures a printed fuel row holds for a row the table shows as
    `cells`: start, end, gallons and price, then miles, MPG and cost per mile.
    Where the table's rule and the printed report's differ, the report's:
    equal readings print no MPG (the table shows 0.0), and a reading below
    the one before prints its cost per mile (the table shows none)."""
    date, start, end, gallons, price, notes, miles, mpg, cost = cells
    out = [float(c) for c in (start, end, gallons, price) if c]
    if miles:
        out.append(float(miles))
        if mpg:
            out.append(float(mpg))
        if float(miles) < 0 and float(gallons or 0):
            out.append(round(float(gallons) * float(price or 0) / float(miles), 3))
    if cost:
        out.append(float(cost))
    return out


def test_fuel_table_printed_to_pdf():
    folder = r.vehicle_folder()
    files = {n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)}
    p, w = r.start_main(folder)
    grid = r.table(w)
    r.menu_command(w, "Print...")
    text = print_to_pdf(p, os.path.join(h.data_folder(), "fuel.pdf"))
    h.check(text.lstrip().startswith("Fuel Data For: Family wagon"), f"the title:\n{text[:300]}")
    h.check("Ruvex Vehicle Manager, V3.8" in text, "no footer")
    printed = [l for l in text.splitlines() if DATE.match(l)]
    shown = []
    for row in h.table_rows(grid, max_rows=grid.queryTable().nRows)[1:]:
        if not row[1]:
            break
        shown.append(row[1:])
    h.check(len(printed) == len(shown) == 200,
            f"{len(printed)} rows printed, {len(shown)} shown in the table")
    for i, (line, cells) in enumerate(zip(printed, shown), start=1):
        date = line.split()[0]
        h.check(same_date(date, cells[0]), f"row {i}: printed {date}, shown {cells[0]}")
        h.check(figures(line) == printed_figures(cells),
                f"row {i}: printed {line!r}, the table shows {cells}")
    p.stop()
    h.check({n: h.read_bytes(os.path.join(folder, n)) for n in os.listdir(folder)} == files,
            "printing changed the data files")
