/*
 * Turns the text of fuel rows into FillUp values and works out which miles and gallons the economy
 * of each one rests on. fillUpsOf() reads the table row by row, with distanceOf() giving the miles
 * and markOf() the mark, while fillUpOf() does the same for loose field texts. spans() then
 * follows the fill-ups by date with one running carry. No state is kept between calls.
 */
#include "data/FuelEconomy.h"

#include "data/CategoryTable.h"
#include "data/Text.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace FuelEconomy {

Mark markOf(const QString& field7)
{
    // Blanks and case don't matter, so " p " is Partial. Text that is neither mark, such as "X",
    // counts as Full.
    const QString t = field7.trimmed();
    if (t.compare(QLatin1String(PartialMark), Qt::CaseInsensitive) == 0)
        return Mark::Partial;
    if (t.compare(QLatin1String(MissedMark), Qt::CaseInsensitive) == 0)
        return Mark::AfterMissed;
    return Mark::Full;
}

QString textOf(Mark mark)
{
    switch (mark) {
    case Mark::Partial:
        return QString::fromLatin1(PartialMark);
    case Mark::AfterMissed:
        return QString::fromLatin1(MissedMark);
    case Mark::Full:
        break;
    }
    // Full has no letter: its empty text is read back as Full by markOf().
    return QString();
}

FillUp fillUpOf(const QString& date, const QString& start, const QString& end,
                const QString& gallons, const QString& mark, const QDate& today)
{
    FillUp f;
    f.date = Text::parseDate(date, today);
    // Without both readings the row has no distance: never one made from the
    // whole odometer.
    if (!start.isEmpty() && !end.isEmpty())
        f.miles = Text::value(end) - Text::value(start);
    f.gallons = Text::value(gallons);
    f.mark = markOf(mark);
    return f;
}

std::optional<double> distanceOf(const CategoryTable& data, int row)
{
    // With readings 1000 and 1250 the distance is 250; with the first one empty there is no value,
    // not 1250.
    if (data(2, row).isEmpty() || data(3, row).isEmpty())
        return std::nullopt;
    return data.value(3, row) - data.value(2, row);
}

std::vector<FillUp> fillUpsOf(const CategoryTable& data, int rows, const QDate& today)
{
    std::vector<FillUp> out;
    // A negative count cast to size_t would ask for a huge reserve. As 0 it reserves nothing, and
    // the loop doesn't run.
    out.reserve(static_cast<size_t>(std::max(rows, 0)));
    for (int r = 1; r <= rows; ++r) {
        FillUp f;
        const FieldValue& date = data(1, r);
        if (!date.isEmpty())
            f.date = Text::parseDate(date.toText(), today);
        f.miles = distanceOf(data, r);
        f.gallons = data.value(4, r);
        const FieldValue& mark = data(7, r);
        if (!mark.isEmpty())
            f.mark = markOf(mark.toText());
        out.push_back(f);
    }
    return out;
}

bool anyMarked(const std::vector<FillUp>& fillUps)
{
    return std::any_of(fillUps.begin(), fillUps.end(),
                       [](const FillUp& f) { return f.mark != Mark::Full; });
}

std::vector<std::optional<Span>> spans(const std::vector<FillUp>& fillUps)
{
    std::vector<std::optional<Span>> result(fillUps.size());
    std::vector<size_t> order(fillUps.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // A row whose date cannot be read stays among the rows the table has
    // around it: it is placed by the last readable date before it (rows
    // before any readable date come first).
    std::vector<qint64> placed(fillUps.size());
    // Lower than any Julian day, so leading rows without a readable date sort first.
    qint64 last = std::numeric_limits<qint64>::min();
    for (size_t i = 0; i < fillUps.size(); ++i) {
        if (fillUps[i].date.isValid())
            last = fillUps[i].date.toJulianDay();
        // Rows dated the 5th, unreadable and the 3rd get the keys 5, 5 and 3, so they are followed
        // as third, first, second.
        placed[i] = last;
    }
    // Only indices are sorted, so result[i] still belongs to fillUps[i]. The sort must be stable
    // to keep rows with equal keys in table order.
    std::stable_sort(order.begin(), order.end(),
                     [&placed](size_t a, size_t b) { return placed[a] < placed[b]; });

    Span carried;
    bool carriedKnown = true;
    for (size_t i : order) {
        const FillUp& f = fillUps[i];
        switch (f.mark) {
        case Mark::AfterMissed:
            // The tank is full again here, but what went in since the last
            // full tank is not known.
            carried = {};
            // The gap ends here: the next full fill-up gets a span again, even if an earlier
            // partial one had no distance.
            carriedKnown = true;
            break;
        case Mark::Partial:
            if (f.miles) {
                carried.miles += *f.miles;
                carried.gallons += f.gallons;
            } else {
                // Stays false until the next Full or AfterMissed row, however many partial ones
                // with a distance come between.
                carriedKnown = false;
            }
            break;
        case Mark::Full:
            if (f.miles && carriedKnown)
                result[i] = Span{carried.miles + *f.miles, carried.gallons + f.gallons};
            // Cleared even when no span was given, since the next span starts from this full tank.
            // A partial of 100 miles and 4 gallons before a full one of 200 and 8 gives 300 and 12
            // once, not again.
            carried = {};
            carriedKnown = true;
            break;
        }
    }
    return result;
}

} // namespace FuelEconomy
