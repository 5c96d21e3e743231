/*
 * Decides whether scheduled maintenance is due or approaching and picks the colours that show it.
 * The highest reading, lowest open reading and earliest open date reach the settings either from
 * the loaded table rows or from the headers of the data files. UpdateMaintenanceWarning has to run
 * after that, because it derives the overall state from those settings. Table cells take another
 * path: each is judged from its own row and shares just the highest reading, the margins and the
 * switch with the overall state.
 */
#include "mainapp/logic/MaintenanceWarning.h"

#include "components/FixedColours.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/CaughtFailure.h"
#include "data/FieldReader.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/OutputFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/Units.h"

#include <cmath>
#include <exception>
#include <optional>

namespace mainapp {

namespace MaintenanceWarning {

namespace {

// Stands for "nothing open": the search starts from this date, and it is what gets stored when no
// open row has an earlier one.
const QString NoOpenDate = QStringLiteral("1/1/9999");
// The same for readings: a schedule counts only when it is below this number, so one of 999999 or
// more is never picked up.
constexpr double NoOpenReading = 999999;

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

// A done row has a done date or a done reading; it never warns.
bool rowDone(const AppState& state, int row, const QDate& today)
{
    // Field 2 has to parse as a date to count, so other text there leaves the row open unless
    // field 4 holds a reading above 0.
    return Text::parseDate(state.CategoryData.text(2, row), today).isValid() ||
           state.CategoryData.value(4, row) > 0;
}

// The reading margin in whole units. The unit test is the same for the light
// and the cells: only "Hour" means hours. Miles are whole in the units the
// Setup shows them in: typed kilometres are kept in slot 28 as miles with
// decimals, and count as the whole kilometres they were.
double readingMargin(const AppState& state)
{
    if (state.settings.isHour())
        return std::round(state.settings.value(Slot::WarningHours));
    const Units::Conversion units(Units::systemOf(state.settings), false);
    // Rounding happens in the shown unit and the result goes back to miles: 100 km kept as 62.14
    // miles shows as 100.004, becomes 100 and returns as about 62.137. Rounding the miles
    // themselves would give 62, a margin of just under 100 km.
    const double shown = std::round(
        units.shownOr0(Units::Quantity::Reading, state.settings.value(Slot::WarningMiles)));
    // If the conversion gives no value the margin is 0, and a reading then goes straight from no
    // warning to due.
    return units.stored(Units::Quantity::Reading, shown).value_or(0);
}

// Days are compared as numbers, so a margin far outside the calendar cannot
// push a date out of range.
double daysFrom(const QDate& from, const QDate& to)
{
    // Negative when `to` lies before `from`. QDate gives 0 days when either date is invalid, which
    // would look like "today", so callers check isValid first.
    return static_cast<double>(from.daysTo(to));
}

// nullopt: the cell keeps the colours the grid gave it.
std::optional<State> requestedState(const AppState& state, int row, int column)
{
    if (state.FetchStopped)
        return std::nullopt;
    if (state.CurrentCategory != Categories::Maintenance ||
        state.settings.value(Slot::WarningOff) != 0 || (column != 1 && column != 3))
        return std::nullopt;

    const QDate today = state.today();
    // None is an answer, unlike nullopt: the cell is painted in the plain colours instead of being
    // left alone.
    if (rowDone(state, row, today))
        return None;

    State s = None;
    if (column == 1) {
        const QDate scheduled = Text::parseDate(state.CategoryData.text(1, row), today);
        if (scheduled.isValid()) {
            // With today 1 June, a schedule for 8 June and 10 warning days, `ahead` is 7 and the
            // cell is approaching; from 8 June on it is 0 or less and the second test turns it to
            // due.
            const double ahead = daysFrom(today, scheduled);
            if (ahead <= state.settings.value(Slot::WarningDays))
                s = Approaching;
            if (ahead <= 0)
                s = Due;
        }
    } else {
        const double scheduled = state.CategoryData.value(3, row);
        const double highest = state.settings.value(Slot::HighestReading);
        // A schedule of 50000 with a margin of 500 is approaching from 49500 and due from 50000.
        // Without the test for above 0, a row with no scheduled reading would count as reached.
        if (scheduled > 0 && highest >= scheduled - readingMargin(state))
            s = Approaching;
        if (scheduled > 0 && highest >= scheduled)
            s = Due;
    }
    return s;
}

// The header fields of a data file, read a small block at a time, as the
// table's reader does, so a long file is not read for three fields. The texts
// are copies: none holds on to the block they were read from.
class HeaderReader {
public:
    explicit HeaderReader(const QString& name) : file_(name)
    {
        openForReading(file_);
        // The reader is built only once the file is open, hence the optional. It works on file_,
        // so file_ must stay declared before it to be destroyed after it.
        reader_.emplace(file_, HeaderBlockSize);
    }
    QString next()
    {
        QString text = reader_->readText();
        text.detach();
        return text;
    }

private:
    static constexpr qint64 HeaderBlockSize = 4096;
    QFile file_;
    std::optional<FieldReader> reader_;
};

// Expects Due or Approaching: any state other than Due gets the yellow, so the callers handle None
// themselves.
Colours warningColours(State s)
{
    if (s == Due)
        return {White, FixedColours::DueRed};
    return {Black, FixedColours::ApproachingYellow};
}

} // namespace

int FindHighestMile(AppState& state)
{
    // The step, row and field live outside the try block so that the handlers can report how far
    // the scan got.
    int step = 1;
    int row = 0;
    int field = 0;
    try {
        double highest = 0;
        int emptyRun = 0;
        step = 2;
        for (row = 1; row <= CategoryTable::Rows; ++row) {
            field = 0;
            // Only fields 1 to 6 decide here, so a fill-up mark alone in field 7 does not keep a
            // row from counting as empty. One or two empty rows are passed over; the third in
            // succession stops the scan.
            if (state.CategoryData.rowEmpty(row, 6)) {
                // Three empty rows in a row end the table.
                if (++emptyRun >= 3)
                    break;
                continue;
            }
            emptyRun = 0;
            for (field = 2; field <= 3; ++field)
                highest = std::max(highest, state.CategoryData.value(field, row));
        }
        step = 3;
        field = 0;
        // Stored only after the whole scan, so a failure on the way leaves the earlier value in
        // place.
        state.settings[Slot::HighestReading] = Text::numberTextWithBlank(highest);
        return 0;
    } catch (const Failure& f) {
        state.ReportError(QStringLiteral("Error attempting to determine highest mile"), f, step,
                          row, field);
    } catch (const std::exception& e) {
        state.ReportError(QStringLiteral("Error attempting to determine highest mile"),
                          failureOf(e), step, row, field);
    }
    return 1;
}

int FindNextScheduled(AppState& state)
{
    int step = 1;
    int firstRow = 0;
    int secondRow = 0;
    try {
        const QDate today = state.today();
        QString earliest = NoOpenDate;
        QDate earliestDate = Text::parseDate(earliest, today);
        int emptyRun = 0;
        int lastRow = 0;

        step = 2;
        for (firstRow = 1; firstRow <= CategoryTable::Rows; ++firstRow) {
            if (state.CategoryData.rowEmpty(firstRow, 8)) {
                if (++emptyRun >= 3) {
                    lastRow = firstRow;
                    break;
                }
                continue;
            }
            emptyRun = 0;
            // A done row still breaks a run of empty rows, which is why the counter is reset
            // before this test.
            if (rowDone(state, firstRow, today))
                continue;
            const QString text = state.CategoryData.text(1, firstRow);
            const QDate scheduled = Text::parseDate(text, today);
            // The comparison is strict, so of two rows with the same date the first one's text is
            // kept. That text is stored as the user wrote it, not reformatted.
            if (scheduled.isValid() && scheduled < earliestDate) {
                earliest = text;
                earliestDate = scheduled;
            }
        }

        step = 3;
        double lowest = NoOpenReading;
        // Without a run of three empty rows the readings are taken over the
        // whole table.
        if (lastRow == 0)
            lastRow = CategoryTable::Rows;
        // A separate pass, so the report's two row numbers tell which search failed. It may
        // include the empty rows that ended the first pass; the test for above 0 leaves out rows
        // without a scheduled reading.
        for (secondRow = 1; secondRow <= lastRow; ++secondRow) {
            if (rowDone(state, secondRow, today))
                continue;
            const double scheduled = state.CategoryData.value(3, secondRow);
            if (scheduled > 0 && scheduled < lowest)
                lowest = scheduled;
        }

        step = 4;
        state.settings[Slot::LowestOpenReading] = Text::numberTextWithBlank(lowest);
        state.settings[Slot::EarliestOpenDate] = earliest;
        return 0;
    } catch (const Failure& f) {
        state.ReportError(
            QStringLiteral("Error determining maintenance low mile|hr and/or low date"), f, step,
            firstRow, secondRow);
    } catch (const std::exception& e) {
        state.ReportError(
            QStringLiteral("Error determining maintenance low mile|hr and/or low date"),
            failureOf(e), step, firstRow, secondRow);
    }
    return 1;
}

int LoadWarningData(AppState& state)
{
    int step = 1;
    int existed = 0;
    // The first slot this run has not yet set: after a failure it and the
    // later ones are emptied, so a previous vehicle's values cannot warn.
    int unsetFrom = Slot::HighestReading;
    try {
        const QString fuelName = categoryFileName(state, Categories::Fuel);
        existed = FileExists(fuelName) ? -1 : 0;
        if (existed == 0) {
            state.settings[Slot::HighestReading].clear();
        } else {
            HeaderReader header(fuelName);
            state.settings[Slot::HighestReading] = header.next();
        }
        // From here a failure concerns the maintenance file alone: the handlers then clear the two
        // open-schedule slots and keep the highest reading just loaded.
        unsetFrom = Slot::LowestOpenReading;

        step = 2;
        // Reset so that a failure before the second check does not report the fuel file's result.
        existed = 0;
        const QString maintenanceName = categoryFileName(state, Categories::Maintenance);
        existed = FileExists(maintenanceName) ? -1 : 0;
        if (existed == 0) {
            state.settings[Slot::LowestOpenReading].clear();
            state.settings[Slot::EarliestOpenDate].clear();
        } else {
            HeaderReader header(maintenanceName);
            // The first header field is not needed here, but fields come in sequence, so it must
            // be read to reach the lowest reading and the earliest date.
            header.next();
            const QString lowest = header.next();
            const QString earliest = header.next();
            state.settings[Slot::LowestOpenReading] = lowest;
            state.settings[Slot::EarliestOpenDate] = earliest;
        }
        return 0;
    } catch (const Failure& f) {
        // Counts through the slot numbers, so the three slots must stay consecutive and in the
        // order they are loaded.
        for (int slot = unsetFrom; slot <= Slot::EarliestOpenDate; ++slot)
            state.settings[slot].clear();
        state.ReportError(QStringLiteral("Error loading maintenance warning data"), f, step,
                          existed, 0);
    } catch (const std::exception& e) {
        for (int slot = unsetFrom; slot <= Slot::EarliestOpenDate; ++slot)
            state.settings[slot].clear();
        state.ReportError(QStringLiteral("Error loading maintenance warning data"), failureOf(e),
                          step, existed, 0);
    }
    return 1;
}

int UpdateMaintenanceWarning(AppState& state)
{
    int step = 1;
    try {
        Settings& s = state.settings;
        // Cleared before anything else, so neither a switched-off warning nor a failure while
        // reading the inputs leaves the previous state standing.
        s[Slot::WarningState] = QStringLiteral("0");
        if (s[Slot::WarningOff] == QLatin1String("1"))
            return 0;

        // Later checks win: a schedule both approaching and due ends as due.
        const QDate today = state.today();
        const QDate earliest = Text::parseDate(s[Slot::EarliestOpenDate], today);
        const double highest = s.value(Slot::HighestReading);
        const double lowest = s.value(Slot::LowestOpenReading);

        step = 2;
        // The day count is negative while the date lies ahead: 10 days before it, with a margin of
        // 14, -10 >= -14 holds and the state becomes approaching.
        if (earliest.isValid() && daysFrom(earliest, today) >= -s.value(Slot::WarningDays))
            s[Slot::WarningState] = QStringLiteral("2");

        step = 3;
        // At 49600 with a margin of 500, a schedule of 50000 is approaching, since 50100 reaches
        // it; the check in step 5 still fails, so it is not yet due.
        if (lowest > 0 && highest + readingMargin(state) >= lowest)
            s[Slot::WarningState] = QStringLiteral("2");

        step = 4;
        // Both due checks follow both approaching checks, so an approaching reading cannot
        // overwrite a date that is already due.
        if (earliest.isValid() && today >= earliest)
            s[Slot::WarningState] = QStringLiteral("1");

        step = 5;
        if (lowest > 0 && highest >= lowest)
            s[Slot::WarningState] = QStringLiteral("1");
        return 0;
    } catch (const Failure& f) {
        state.ReportError(QStringLiteral("Error calculating maintenance warning"), f, step, 0, 0);
    } catch (const std::exception& e) {
        state.ReportError(QStringLiteral("Error calculating maintenance warning"), failureOf(e),
                          step, 0, 0);
    }
    return 1;
}

State currentState(const AppState& state)
{
    const QString& s = state.settings[Slot::WarningState];
    if (s == QLatin1String("1"))
        return Due;
    if (s == QLatin1String("2"))
        return Approaching;
    return None;
}

State shownState(const AppState& state)
{
    if (state.settings.value(Slot::WarningOff) == 1)
        return None;
    return currentState(state);
}

State cellState(const AppState& state, int row, int column)
{
    // Folds "leave the cell alone" into None; callers that need the difference use
    // cellColourRequest.
    return requestedState(state, row, column).value_or(None);
}

int cellColourRequest(AppState& state, int row, int column, QColor& text, QColor& background)
{
    int step = 1;
    try {
        const std::optional<State> s = requestedState(state, row, column);
        step = 2;
        if (s) {
            // Both colours are worked out before either is assigned, so a failure cannot leave the
            // cell with just one of them changed.
            const Colours c = cellColours(*s);
            text = c.text;
            background = c.background;
        }
        return 0;
    } catch (const Failure& f) {
        state.reportRequestFailure(QStringLiteral("Error setting maintenance warning highlights"),
                                   f, step, row, column);
    } catch (const std::exception& e) {
        state.reportRequestFailure(QStringLiteral("Error setting maintenance warning highlights"),
                                   failureOf(e), step, row, column);
    }
    return 1;
}

Colours buttonColours(State s, bool chosen, const QColor& accent)
{
    // A warning takes precedence over the selection: while it lasts, the button looks the same
    // whether chosen or not.
    if (s == Due || s == Approaching)
        return warningColours(s);
    if (chosen)
        return {White, accent};
    return {Black, FixedColours::LightGrey};
}

Colours lightColours(State s)
{
    if (s == Due || s == Approaching)
        return warningColours(s);
    return {White, FixedColours::LightGrey};
}

Colours cellColours(State s)
{
    if (s == Due || s == Approaching)
        return warningColours(s);
    return {Black, White};
}

QColor accentColour(const AppState& state)
{
    return FixedColours::fromNumber(state.settings.value(Slot::TableColour)).value_or(Black);
}

} // namespace MaintenanceWarning

} // namespace mainapp
