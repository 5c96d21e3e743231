#include "graphs/builders/FuelGraph.h"

#include "components/chart/GraphSettings.h"
#include "data/CaughtFailure.h"
#include "data/FileExists.h"
#include "data/FuelEconomy.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "graphs/builders/GraphBuild.h"
#include "graphs/logic/GraphState.h"
#include "graphs/logic/GraphUnits.h"

#include <cmath>

namespace graphs {

namespace {

QString titleWord(const GraphBuild& build, const Units::Conversion& units, FuelGraphKind kind)
{
    const QString fuel = build.categoryName(1);
    switch (kind) {
    case FuelGraphKind::Economy:
        return units.economyWord();
    case FuelGraphKind::CostPerDistance:
        return fuel + QStringLiteral(" Cost Per ") + units.distanceOne();
    case FuelGraphKind::CostPerGallon:
        break;
    }
    return fuel + QStringLiteral(" Cost Per ") + units.volumeOne();
}

// The figures a fuel row carries on to the rows after it.
struct Carried {
    double lastEnd = 0;
    double gallons = 0;
    double price = 0;
    int lastMonth = 0;
    int lastYear = 0;
};

// The point's value, or false when the row gives none: the chart leaves a
// gap there. Without both readings, or with an end reading that is not past
// the start, a fill-up tells no distance, so it has no economy and no cost
// per mile (drawn as zero it would read as a fill-up that went nowhere).
bool pointValue(FuelGraphKind kind, bool hours, const GraphState::Row& r, const Carried& c,
                double& value)
{
    if (kind == FuelGraphKind::CostPerGallon) {
        value = c.price;
        return true;
    }
    double start = 0;
    double end = 0;
    if (!Text::isNumeric(r[2], start) || !Text::isNumeric(r[3], end) || end <= start)
        return false;
    const double distance = end - start;
    if (kind == FuelGraphKind::CostPerDistance) {
        value = c.gallons * c.price / distance;
        return true;
    }
    if (hours) {
        value = c.gallons / distance;
        return true;
    }
    if (c.gallons <= 0)
        return false;
    value = distance / c.gallons;
    return true;
}

AxisWords valueAxis(const Units::Conversion& units, FuelGraphKind kind)
{
    AxisWords words;
    switch (kind) {
    case FuelGraphKind::Economy:
        words.valueTitle = GraphUnits::economyAxis(units);
        break;
    case FuelGraphKind::CostPerDistance:
        words = AxisWords::money(QStringLiteral("$ per ") + units.distanceOne().toLower());
        break;
    case FuelGraphKind::CostPerGallon:
        words = AxisWords::money(QStringLiteral("$ per ") + units.volumeOne().toLower());
        break;
    }
    words.colourKey = 1;
    return words;
}

Units::Quantity quantityOf(FuelGraphKind kind)
{
    switch (kind) {
    case FuelGraphKind::Economy:
        return Units::Quantity::Economy;
    case FuelGraphKind::CostPerDistance:
        return Units::Quantity::CostPerDistance;
    case FuelGraphKind::CostPerGallon:
        break;
    }
    return Units::Quantity::PricePerVolume;
}

// The economy spans of the loaded fill-ups when any of them is marked; none
// when no row is (each row then gives its own economy, as it always did).
std::vector<std::optional<FuelEconomy::Span>> markedSpans(const GraphState& state)
{
    std::vector<FuelEconomy::FillUp> fillUps;
    const QDate today = state.today();
    for (int row = 1; row <= state.LoadedRowCount; ++row) {
        const GraphState::Row r = state.loadedRow(row);
        fillUps.push_back(FuelEconomy::fillUpOf(r[1], r[2], r[3], r[4], r[7], today));
    }
    if (!FuelEconomy::anyMarked(fillUps))
        return {};
    return FuelEconomy::spans(fillUps);
}

} // namespace

void fuelGraph(GraphBuild& build, FuelGraphKind kind)
{
    GraphState& state = build.state;
    const QString fuel = build.categoryName(1);
    int step = 1;
    int row = 0;
    try {
        if (!FileExists(state.settings[Slot::FileBaseName] + QStringLiteral(".DT1"))) {
            state.report.show(QStringLiteral("No ") + fuel.toLower() +
                              QStringLiteral(" data not found for ") + build.vehicleName());
            state.BuildFailed = true;
            return;
        }

        step = 2;
        build.ProgressTo(10);
        build.load(1);
        if (state.LoadedRowCount < 2) {
            state.report.show(fuel + QStringLiteral(" graphs require at least two ") + fuel +
                              QStringLiteral(" data entries."));
            state.BuildFailed = true;
            return;
        }
        build.ProgressTo(30);

        step = 3;
        const Units::Conversion units = GraphUnits::of(state.settings);
        const QString title =
            build.vehicleName() + QStringLiteral(": ") + titleWord(build, units, kind);
        step = 4;
        GraphSettings& chart = build.chart;
        const int thick = state.GraphOptions[GraphOption::ThickLines] ? 1 : 0;
        step = 5;
        if (PrepareChart(build, GraphSettings::Line, state.LoadedRowCount, 1, title,
                         state.GraphOptions[GraphOption::GridStyle], GraphSettings::LineStyle, 1,
                         state.GraphOptions[GraphOption::LineStats], 1) == -1)
            return;
        chart.setThickLines(thick);
        setAxisWords(chart, valueAxis(units, kind));

        step = 6;
        int counter = 1;
        build.ProgressTo(50);

        step = 7;
        const bool hours = state.settings.isHour();
        const RangeTest range(state, build.range);
        Carried carried;
        const auto spans = kind == FuelGraphKind::Economy
                               ? markedSpans(state)
                               : std::vector<std::optional<FuelEconomy::Span>>();
        for (row = 1; row <= state.LoadedRowCount; ++row) {
            const GraphState::Row r = state.loadedRow(row);
            if (double end = 0; Text::isNumeric(r[2]) && Text::isNumeric(r[3], end))
                carried.lastEnd = end;
            QDate date;
            if (range.InRange(r[1], carried.lastEnd, &date) != 1)
                continue;

            // an empty gallons or price field keeps the last counted row's
            Text::isNumeric(r[4], carried.gallons);
            Text::isNumeric(r[5], carried.price);
            chart.setThisPoint(counter);
            double value = 0;
            // A partial fill-up, or one after a missed fill-up, has no
            // economy point; a full one takes the span since the last full tank.
            bool given = false;
            if (!spans.empty()) {
                if (const auto& span = spans[static_cast<size_t>(row - 1)];
                    span && span->miles > 0 && (hours || span->gallons > 0)) {
                    value = hours ? span->gallons / span->miles : span->miles / span->gallons;
                    given = true;
                }
            } else {
                given = pointValue(kind, hours, r, carried, value);
            }
            // Converted before the chart has it, so that its mean, min and
            // max and best fit are those of the figures shown (litres per
            // 100 km are not proportional to miles per gallon).
            if (const auto shown = units.shown(quantityOf(kind), value); given && shown)
                chart.setGraphData(*shown);
            ++counter;

            chart.setThisPoint(counter - 1);
            if (date.isValid() &&
                (date.month() != carried.lastMonth || date.year() != carried.lastYear)) {
                // the first label of each year carries the year under its month
                QString label = Text::formatDate(date, QStringLiteral("mmm"));
                if (date.year() != carried.lastYear)
                    label += QLatin1Char('\n') + QString::number(date.year());
                chart.setLabelText(label);
                carried.lastMonth = date.month();
                carried.lastYear = date.year();
            } else {
                chart.setLabelText(QString());
            }
            if (counter <= chart.numPoints())
                chart.setThisPoint(counter);
        }

        step = 8;
        if (counter < 3) {
            state.report.show(QStringLiteral("Less than two rows of data fall within the criteria "
                                             "selected.  At least two are necessary for ") +
                              fuel + QStringLiteral(" graphs."));
            state.BuildFailed = true;
            return;
        }

        step = 9;
        chart.setNumPoints(counter - 1);
        chart.setBottomTitle(rangeBottomTitle(build.range));
        build.ProgressTo(70);
        chart.setGraphStat(state.GraphOptions[GraphOption::LineStats]);
        build.ProgressTo(90);
    } catch (...) {
        reportBuildFailure(state,
                           QStringLiteral("Error creating ") + fuel + QStringLiteral(" graph"),
                           step, static_cast<int>(kind), row);
    }
}

} // namespace graphs
