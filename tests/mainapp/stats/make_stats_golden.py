#!/usr/bin/env python3
"""Writes two realistic vehicles for the statistics tests into
tests/fixtures/stats/ and works out, on its own, every text their statistics
window shows for a fixed range: WAGON, mile-based, and DOZER, hour-based,
each with five years of rows in all eight categories.

The figures are computed here from the rules of the statistics (range check,
row test, the fuel figures in single precision, summary table, annual
history), without the program's code, so a wrong formula in the program
cannot pass by agreeing with itself. Run it again only when the rules change:

    python3 tests/mainapp/stats/make_stats_golden.py
"""

import datetime as dt
import os
import random
import struct
from decimal import ROUND_HALF_UP, Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "fixtures", "stats"))
TODAY = dt.date(2026, 12, 20)
TITLES = ["Fuel", "Maint.", "Repairs", "Insurance", "License", "Purchase", "Cleaning", "Misc."]


# --- Text primitives ------------------------------------------------------

def value(text):
    """The number the leading characters form, blanks skipped, else 0."""
    t = text.lstrip(" \t")
    best = 0.0
    for end in range(1, len(t) + 1):
        head = t[:end]
        if any(c not in "+-.0123456789eE" for c in head):
            break
        try:
            if head[-1] in "eE+-":
                continue
            best = float(head)
        except ValueError:
            continue
    return best


def is_numeric(text):
    t = text.strip(" \t")
    if not t or any(c not in "+-.0123456789eE" for c in t):
        return False
    try:
        v = float(t)
    except ValueError:
        return False
    return v == v and abs(v) != float("inf")


def parse_date(text):
    t = text.strip()
    for sep in "/-":
        t = t.replace(sep, "/")
    parts = t.split("/")
    if len(parts) != 3 or not all(p.isdigit() for p in parts):
        return None
    m, d, y = parts
    if not (1 <= len(m) <= 2 and 1 <= len(d) <= 2 and len(y) in (1, 2, 4)):
        return None
    year = int(y)
    if len(y) <= 2:
        year += TODAY.year // 100 * 100
        if year > TODAY.year + 20:
            year -= 100
    try:
        return dt.date(year, int(m), int(d))
    except ValueError:
        return None


def short_date(d):
    return "%d/%d/%d" % (d.month, d.day, d.year)


def fmt(number, decimals):
    """A mask of one "0" before the point and `decimals` "0" after it,
    rounding half away from zero on the number's shortest decimal form."""
    q = Decimal(1).scaleb(-decimals)
    r = Decimal(repr(float(number))).quantize(q, rounding=ROUND_HALF_UP)
    if r == 0:
        r = abs(r)
    return "%.*f" % (decimals, r)


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def shortest32(x):
    for p in range(1, 10):
        s = "%.*g" % (p, x)
        if f32(float(s)) == x:
            return float(s)
    return x


def fmt32(x, decimals):
    return fmt(shortest32(x), decimals)


# --- The two vehicles ------------------------------------------------------

def money(rng, lo, hi):
    return "%.2f" % rng.uniform(lo, hi)


def date_text(rng, d, loose=False):
    """Mostly as the program writes dates; now and then as a user typed one."""
    if loose and rng.random() < 0.25:
        return rng.choice(["%02d/%02d/%02d", "%d-%d-%d"]) % (
            d.month, d.day, d.year % 100 if rng.random() < 0.5 else d.year)
    return short_date(d)


def make_vehicle(rng, hour):
    start = dt.date(2019, 9, 1)
    end = dt.date(2024, 10, 31)
    rows = {k: [] for k in range(1, 9)}
    reading = 1500.0 if hour else 31000.0
    day = start
    history = []  # (date, reading) along the way
    while day <= end:
        step = round(rng.uniform(18, 64), 2) if hour else float(rng.randint(150, 460))
        end_reading = round(reading + step, 2)
        gallons = "%.1f" % (rng.uniform(15, 60) if hour else rng.uniform(7.5, 18.5))
        price = "%.3f" % rng.uniform(2.459, 4.899)
        note = rng.choice(["", "", "full", "highway", "town", "trip"])
        if rng.random() < 0.04:
            gallons = "0"  # a reading taken without fuel
        if rng.random() < 0.02:
            end_reading = reading  # no distance
        rows[1].append([date_text(rng, day, True), "%g" % reading, "%g" % end_reading,
                        gallons, price, note])
        history.append((day, end_reading))
        reading = end_reading
        day += dt.timedelta(days=rng.randint(12, 16) if hour else rng.randint(6, 13))

    def reading_on(d):
        r = history[0][1]
        for day_, rd in history:
            if day_ <= d:
                r = rd
        return r

    # Maintenance: done, done without a date, done without a reading, open.
    d = start + dt.timedelta(days=40)
    jobs = ["Oil change", "Filters", "Tyre rotation", "Coolant", "Brake fluid", "Belts"]
    while d <= end + dt.timedelta(days=120):
        sched_mile = reading_on(d) + (50 if hour else 500)
        done = d + dt.timedelta(days=rng.randint(-5, 12))
        kind = rng.random()
        done_date = date_text(rng, done, True)
        done_mile = "%g" % reading_on(done)
        if kind < 0.12:
            done_date = ""
        elif kind < 0.22:
            done_mile = ""
        elif kind < 0.30 or done > end:
            done_date, done_mile = "", ""
        rows[2].append([date_text(rng, d), done_date, "%g" % sched_mile, done_mile,
                        rng.choice(jobs), rng.choice(["Joe", "Quick Lube", ""]),
                        money(rng, 25, 180), rng.choice(["", "ok"])])
        d += dt.timedelta(days=rng.randint(60, 110))

    d = start + dt.timedelta(days=25)
    while d <= end:
        rows[3].append([date_text(rng, d), "%g" % reading_on(d),
                        rng.choice(["Brakes", "Starter", "Exhaust", "Hose", "Light", "Hydraulics"]),
                        rng.choice(["Al", "Dealer", ""]), money(rng, 15, 900), ""])
        d += dt.timedelta(days=rng.randint(45, 110))

    for k, every, lo, hi, what in [(4, 182, 300, 520, "Premium"), (5, 365, 45, 160, "Renewal"),
                                   (7, 30, 6, 25, "Wash"), (8, 41, 2, 60, "Parking")]:
        d = start + dt.timedelta(days=rng.randint(0, 20))
        while d <= end:
            rows[k].append([date_text(rng, d), what, money(rng, lo, hi)])
            d += dt.timedelta(days=every + rng.randint(-6, 6))
    rows[6].append([short_date(start - dt.timedelta(days=10)), "Bought", "14500.00"])
    rows[6].append([short_date(dt.date(2022, 5, 9)), "Tow hitch", "389.95"])
    rows[6].append(["05/09/2022", "Roof rack", "not a price"])
    # A row whose date is no date.
    rows[8].append(["13/1/2021", "Unreadable", "5.00"])
    return rows


def write_files(base, rows):
    for k in range(1, 9):
        header = '" 0"," 999999","1/1/9999"' if k <= 2 else '"%s","9/1/2019","0"' % base
        lines = [header]
        for row in rows[k]:
            fields = ['"%s"' % f for f in row] + [""] * (8 - len(row))
            lines.append(",".join(fields))
        with open(os.path.join(OUT, "%s.DT%d" % (base, k)), "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))


# --- The statistics ---------------------------------------------------------

class Calc:
    def __init__(self, rows, hour, boxes):
        self.hour = hour
        self.unit = 2 if hour else 1
        # The loaders rewrite field 1 as m/d/yyyy or empty.
        self.rows = {}
        for k, rs in rows.items():
            loaded = []
            for r in rs:
                r = (r + [""] * 8)[:8]
                d = parse_date(r[0])
                r[0] = short_date(d) if d else ""
                loaded.append(r)
            self.rows[k] = loaded
        self.box = list(boxes)
        self.out = {}

    def validate(self):
        b = self.box
        start, end = parse_date(b[0]), parse_date(b[1])
        assert all(b) and is_numeric(b[2]) and is_numeric(b[3]) and start and end
        months = f32((end - start).days / 30.41)
        assert months > 0
        self.TMo = fmt32(months, 2)
        distance = value(b[3]) - value(b[2])
        assert distance > 0
        self.TMi = fmt(distance, self.unit)
        b[0], b[1] = short_date(start), short_date(end)
        b[2], b[3] = fmt(value(b[2]), self.unit), fmt(value(b[3]), self.unit)
        m, d = value(self.TMo), value(self.TMi)
        self.AY = fmt((d / m) * 12, 1)
        self.AM = fmt(d / m, 1)
        self.AW = fmt((d / m) / 4.33, 1)
        self.start, self.end = parse_date(b[0]), parse_date(b[1])
        self.lo, self.hi = value(b[2]), value(b[3])

    def inside(self, date_text_, mile):
        d = parse_date(date_text_)
        return d is not None and self.start <= d <= self.end and self.lo <= mile <= self.hi

    def fuel(self):
        g_tot = c_tot = m_tot = f32(0)
        n = 0
        ext = {"e": [0.0, 20000.0], "q": [0.0, 20000.0], "p": [0.0, 20000.0]}

        def take(key, v):
            if v > ext[key][0]:
                ext[key][0] = v
            if v < ext[key][1]:
                ext[key][1] = v

        for r in self.rows[1]:
            if not self.inside(r[0], value(r[2])):
                continue
            n += 1
            g = f32(value(r[3]))
            m = f32(value(r[2]) - value(r[1]))
            p = f32(value(r[4]))
            c = f32(p * g)
            g_tot, c_tot, m_tot = f32(g_tot + g), f32(c_tot + c), f32(m_tot + m)
            if not self.hour and g > 0:
                take("e", f32(m / g))
            elif self.hour and m > 0:
                take("e", f32(g / m))
            if m > 0:
                take("q", f32(c / m))
            take("p", p)
        avg_e = avg_p = avg_q = 0.0
        if g_tot > 0:
            avg_e, avg_p = f32(m_tot / g_tot), f32(c_tot / g_tot)
        if self.hour:
            avg_e = f32(g_tot / m_tot) if m_tot > 0 else 0.0
        if m_tot > 0:
            avg_q = f32(c_tot / m_tot)
        months = value(self.TMo)
        per = [f32(g_tot / (months / 12)), f32(g_tot / months), f32(g_tot / (months * 4.3))]
        gs = [fmt32(g_tot, 1)] + [fmt32(v, 1) for v in per]
        for key, avg, dec in (("e", avg_e, 2), ("q", avg_q, 3), ("p", avg_p, 3)):
            hi, lo = ext[key]
            gs += [fmt32(avg, dec), fmt32(hi, dec), fmt32(lo, dec) if lo != 20000.0 else ""]
        self.GS = gs
        return n, fmt(shortest32(c_tot), 2)

    def counted(self, k):
        n, total = 0, 0.0
        for r in self.rows[k]:
            if k == 2:
                done, mile = parse_date(r[1]) is not None, value(r[3]) > 0
                if not done and not mile:
                    continue
                date_, mile_ = (r[1] if done else self.box[0]), (value(r[3]) if mile else value(self.box[2]))
                ok, cost = self.inside(date_, mile_), value(r[6])
            elif k == 3:
                ok, cost = self.inside(r[0], value(r[1])), value(r[4])
            else:
                ok, cost = self.inside(r[0], self.lo), value(r[2])
            if ok:
                n += 1
                total += cost
        return n, fmt(total, 2)

    def run(self):
        self.validate()
        summary = {}
        summary[1] = self.fuel()
        for k in range(2, 9):
            summary[k] = self.counted(k)
        months, distance = value(self.TMo), value(self.TMi)
        table = {}
        for k in range(1, 9):
            n, total_text = summary[k]
            t = value(total_text)
            table[k] = [float(n), t, t / (months / 12), t / months, t / (months * 4.3), t / distance]
        table[9] = [sum(table[k][c] for k in range(1, 9)) for c in range(6)]
        self.S = {k: [fmt(table[k][0], 0)] + [fmt(v, 2) for v in table[k][1:]] for k in range(1, 10)}

        ey, sy = self.end.year, self.start.year
        cost = {(k, y): 0.0 for k in range(1, 9) for y in range(1, 51)}
        count = {(k, y): 0 for k in range(1, 9) for y in range(1, 51)}
        pairs = {1: (0, 2, None), 2: (1, 3, 6), 3: (0, 1, 4)}
        for k in range(1, 9):
            df, mf, vf = pairs.get(k, (0, None, 2))
            for r in self.rows[k]:
                d = parse_date(r[df])
                if d is None:
                    continue
                mile = value(r[mf]) if mf is not None else self.lo
                if not self.inside(r[df], mile):
                    continue
                y = ey - d.year + 1
                if not 1 <= y <= 50:
                    continue
                cost[k, y] += value(r[3]) * value(r[4]) if k == 1 else value(r[vf])
                count[k, y] += 1
        self.H = {}
        for y in range(1, 51):
            col = [""] * 21
            if ey - (y - 1) >= sy:
                col[10] = " %d" % (ey - (y - 1))
                total = 0.0
                for k in range(1, 9):
                    col[k] = fmt(cost[k, y], 2)
                    col[k + 10] = "%d" % count[k, y]
                    total += cost[k, y]
                col[9] = fmt(total, 2)
                col[19] = "%d" % sum(count[k, y] for k in range(1, 9))
                col[20] = "0"
            self.H[y] = col

    def lines(self):
        out = ["TMo=" + self.TMo, "TMi=" + self.TMi, "AY=" + self.AY, "AM=" + self.AM,
               "AW=" + self.AW]
        out += ["TextBox(%d)=%s" % (i + 1, b) for i, b in enumerate(self.box)]
        out += ["GS(%d)=%s" % (i + 1, g) for i, g in enumerate(self.GS)]
        for k in range(1, 10):
            out += ["S(%d,%d)=%s" % (k, c + 1, v) for c, v in enumerate(self.S[k])]
        for y in range(1, 51):
            out += ["H(%d,%d)=%s" % (r, y, self.H[y][r]) for r in range(1, 21)]
        return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for base, hour, seed, boxes in [
            ("WAGON", False, 3801, ["3-15-2020", "10/15/24", "33250", "88000.04"]),
            ("DOZER", True, 3802, ["1/1/2020", "6/30/2024", "1600.5", "6000"])]:
        rng = random.Random(seed)
        rows = make_vehicle(rng, hour)
        write_files(base, rows)
        calc = Calc(rows, hour, boxes)
        calc.run()
        with open(os.path.join(OUT, base + ".expected"), "w", newline="\n") as f:
            f.write("# range as typed: %s\n" % " | ".join(boxes))
            f.write("\n".join(calc.lines()) + "\n")
        print(base, sum(len(r) for r in rows.values()), "rows;", "entries",
              [calc.S[k][0] for k in range(1, 10)])


if __name__ == "__main__":
    main()
