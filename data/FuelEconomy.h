#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class CategoryTable;

// Field 7 of a fuel row, empty in a full fill-up, marks a fill-up that did not
// fill the tank to the top ("P") or one that follows a fill-up nobody wrote
// down ("M"). The economy of a fill-up is worked out over the span since the
// last full tank: a partial fill-up's miles and gallons are carried to the
// next full one, and a fill-up after a missed one has no known span.
namespace FuelEconomy {

enum class Mark { Full, Partial, AfterMissed };

inline constexpr char PartialMark[] = "P";
inline constexpr char MissedMark[] = "M";

Mark markOf(const QString& field7);
QString textOf(Mark mark);

struct FillUp {
    QDate date;                  // invalid when the row's date cannot be read
    std::optional<double> miles; // no value without both readings
    double gallons = 0;
    Mark mark = Mark::Full;
};

// A fuel row as its fields hold it: date, start and end reading, gallons
// and field 7.
FillUp fillUpOf(const QString& date, const QString& start, const QString& end,
                const QString& gallons, const QString& mark, const QDate& today);
// Rows 1 to `rows` of a fuel table, in the table's order (index 0 is row 1).
// The miles (or hours) of fuel row `row`: none without both readings, never
// a distance made from the whole odometer.
std::optional<double> distanceOf(const CategoryTable& data, int row);

std::vector<FillUp> fillUpsOf(const CategoryTable& data, int rows, const QDate& today);

// The miles (or hours) and gallons a fill-up's economy is worked out from;
// none for a partial fill-up, a fill-up after a missed one, and a full one
// whose span holds a fill-up without a distance.
struct Span {
    double miles = 0;
    double gallons = 0;
};

// One answer for each fill-up, in the order given. The spans are followed in
// the order of the fill-ups' dates (rows of one day, and rows whose date
// cannot be read, keep their order in the table), so a table sorted by
// another field gives the same figures.
std::vector<std::optional<Span>> spans(const std::vector<FillUp>& fillUps);

// True when any fill-up carries a mark: without one, every span is the
// fill-up's own miles and gallons.
bool anyMarked(const std::vector<FillUp>& fillUps);

} // namespace FuelEconomy
