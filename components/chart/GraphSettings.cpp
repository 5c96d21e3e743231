/*
 * Stores a chart's data and options and checks numbers against their ranges as they are set.
 * Values lie in flat lists sized for the maximum sets and points, so changing the counts neither
 * moves nor clears them. Data setters write at a cursor, the current set and point, while readers
 * take explicit numbers counted from 1 and check them against the maximums. Storing a value may
 * advance the cursor, so a point's label, position and style go in before its value.
 */
#include "components/chart/GraphSettings.h"

#include "data/Failure.h"

#include <cmath>

namespace {
// The chart refuses a value outside its range as an invalid property value.
void require(bool ok)
{
    if (!ok)
        raiseFailure(FailureNumber::InvalidPropertyValue);
}
} // namespace

GraphSettings::GraphSettings()
{
    // The fills in the reset also give the lists their size, so this has to run before anything
    // indexes them.
    setDataReset(ResetAll);
}

int GraphSettings::index(int set, int point) const
{
    // The stride is MaxPoints, not the current number of points: set 2, point 3 lies at MaxPoints
    // + 2 whatever the count. Nothing is checked here, so callers pass numbers already in range.
    return (set - 1) * MaxPoints + (point - 1);
}

void GraphSettings::setDataReset(int value)
{
    require(value >= 0 && value <= 9);
    // Other values in the range are accepted without effect. A full reset clears data and texts
    // but leaves the type, the counts and the cursor as they are.
    if (value != ResetAll)
        return;
    values_.fill(0.0, MaxSets * MaxPoints);
    assigned_.fill(false, MaxSets * MaxPoints);
    // Sized by points rather than sets, like the legends, because a pie has one entry for each
    // slice.
    colourKeys_.fill(0, MaxPoints);
    note_.clear();
    emptyText_.clear();
    valueTitle_.clear();
    valuePrefix_.clear();
    xOrigin_ = QDate();
    xPositions_.fill(0.0, MaxSets * MaxPoints);
    pointLabels_.fill(QString(), MaxPoints);
    legends_.fill(QString(), MaxPoints);
    pointStyles_.fill(0, MaxSets * MaxPoints);
}

void GraphSettings::setGraphType(int type)
{
    require(type == Pie2D || type == Pie3D || type == Bar2D || type == Bar3D || type == Line ||
            type == Scatter);
    type_ = type;
}

void GraphSettings::setNumSets(int sets)
{
    require(sets >= 1 && sets <= MaxSets);
    sets_ = sets;
    // Pulls the cursor back into range: going from 5 sets to 3 while on set 5 leaves it on set 3.
    thisSet_ = qMin(thisSet_, sets_);
}

void GraphSettings::setNumPoints(int points)
{
    require(points >= 1 && points <= MaxPoints);
    points_ = points;
    thisPoint_ = qMin(thisPoint_, points_);
}

void GraphSettings::setThisSet(int set)
{
    require(set >= 1 && set <= sets_);
    thisSet_ = set;
}

void GraphSettings::setThisPoint(int point)
{
    require(point >= 1 && point <= points_);
    thisPoint_ = point;
}

void GraphSettings::setGraphData(double value)
{
    // A value that is no number (a total past a double's range) counts as none.
    const bool finite = std::isfinite(value);
    values_[index(thisSet_, thisPoint_)] = finite ? value : 0;
    // Tells a stored 0 from no value: both read as 0 through value(), and only hasValue()
    // separates them.
    assigned_[index(thisSet_, thisPoint_)] = finite;
    if (!autoInc_)
        return;
    // With 2 sets of 3 points the cursor goes from set 1, point 3 to set 2, point 1. At set 2,
    // point 3 it stays, so a further value overwrites the last one.
    if (thisPoint_ < points_) {
        ++thisPoint_;
    } else if (thisSet_ < sets_) {
        ++thisSet_;
        thisPoint_ = 1;
    }
}

void GraphSettings::setLabelText(const QString& text)
{
    pointLabels_[thisPoint_ - 1] = text;
}

void GraphSettings::setLegendText(const QString& text)
{
    // The slot depends on the type at the time of the call, so the graph type has to be set before
    // legends and colour keys.
    legends_[(isPie() ? thisPoint_ : thisSet_) - 1] = text;
}

void GraphSettings::setXPosData(double x)
{
    xPositions_[index(thisSet_, thisPoint_)] = x;
}

void GraphSettings::setPointStyle(int v)
{
    require(v >= 0 && v <= 20);
    pointStyles_[index(thisSet_, thisPoint_)] = v;
}

int GraphSettings::pointStyleAt(int set, int point) const
{
    // Checked against the maximums, not the current counts, so entries beyond a reduced count can
    // still be read.
    if (set < 1 || set > MaxSets || point < 1 || point > MaxPoints)
        return 0;
    return pointStyles_[index(set, point)];
}

bool GraphSettings::hasValue(int set, int point) const
{
    if (set < 1 || set > MaxSets || point < 1 || point > MaxPoints)
        return false;
    return assigned_[index(set, point)];
}

void GraphSettings::setColourKey(int key)
{
    require(key >= 0 && key <= MaxSets);
    colourKeys_[(isPie() ? thisPoint_ : thisSet_) - 1] = key;
}

int GraphSettings::colourKey(int index) const
{
    if (index < 1 || index > MaxPoints)
        return index;
    const int key = colourKeys_[index - 1];
    // A key of 0 means none was given, so after a reset set 3 has key 3.
    return key > 0 ? key : index;
}

double GraphSettings::value(int set, int point) const
{
    if (set < 1 || set > MaxSets || point < 1 || point > MaxPoints)
        return 0.0;
    return values_[index(set, point)];
}

double GraphSettings::xPosition(int set, int point) const
{
    if (set < 1 || set > MaxSets || point < 1 || point > MaxPoints)
        return 0.0;
    return xPositions_[index(set, point)];
}

QString GraphSettings::label(int point) const
{
    if (point < 1 || point > MaxPoints)
        return QString();
    return pointLabels_[point - 1];
}

QString GraphSettings::legend(int index) const
{
    if (index < 1 || index > MaxPoints)
        return QString();
    return legends_[index - 1];
}

bool GraphSettings::hasLegends() const
{
    // Counts only the entries in use; a legend left beyond a reduced count does not matter.
    const int count = isPie() ? points_ : sets_;
    for (int i = 0; i < count; ++i)
        if (!legends_[i].isEmpty())
            return true;
    return false;
}

void GraphSettings::setGridStyle(int style)
{
    require(style >= GridNone && style <= GridBoth);
    grid_ = style;
}

void GraphSettings::setGraphStyle(int style)
{
    require(style >= 0 && style <= 9);
    graphStyle_ = style;
}

void GraphSettings::setGraphStat(int mask)
{
    // The four statistic bits 1, 2, 4 and 8 add up to 15; 5, for instance, asks for 1 and 4
    // together.
    require(mask >= 0 && mask <= 15);
    stats_ = mask;
}

void GraphSettings::setYAxisStyle(int mode)
{
    require(mode == 0 || mode == 1 || mode == 2);
    yAxisStyle_ = mode;
}

void GraphSettings::setThickLines(int on)
{
    require(on == 0 || on == 1);
    thick_ = on;
}

void GraphSettings::setFontFamily(int family)
{
    require(family >= Roman && family <= Modern);
    fontFamily_ = family;
}

void GraphSettings::setFontSize(int size)
{
    // By GraphRenderer::fontPoints these limits come to 6.5 and 54 points.
    require(size >= 50 && size <= 1000);
    fontSize_ = size;
}

void GraphSettings::setColorMode(int mode)
{
    require(mode == Monochrome || mode == InColour);
    colorMode_ = mode;
}

void GraphSettings::setPrintStyle(int style)
{
    require(style == Monochrome || style == InColour);
    printStyle_ = style;
}

void GraphSettings::setBackground(int colour)
{
    require(colour >= 0 && colour <= 15);
    background_ = colour;
}

void GraphSettings::setAutoInc(int on)
{
    require(on == 0 || on == 1);
    autoInc_ = on;
}

void GraphSettings::setLabels(int mode)
{
    require(mode >= 0 && mode <= 3);
    labels_ = mode;
}
