#pragma once

#include <QDate>
#include <QString>

namespace graphs {

class GraphState;

// The four range boxes of the graph selection window: start date, end date,
// start mile (or hour), end mile (or hour). After ValidateRange they hold the
// dates as "mm/dd/yyyy" and the values as "#######0.0".
struct GraphRange {
    QString startDate;
    QString endDate;
    QString startValue;
    QString endValue;
};

// Checks the boxes in order (presence, format, order; within the first two the
// last failing box speaks), shows the one message and returns -1; when the
// range is usable, rewrites the boxes and returns 0.
int ValidateRange(GraphState& state, GraphRange& boxes);

// The key filters of the range boxes: the code to keep, or 0 to discard it.
// Control keys (below 32) always pass.
int dateBoxKey(int code);
int valueBoxKey(int code);

// The test every builder puts each data row to. The range boxes are read once,
// when it is made; the rows are tested against them.
class RangeTest {
public:
    RangeTest(GraphState& state, const GraphRange& boxes);

    // 1 when the date text is a valid date between the start and end dates
    // (both inclusive) and the mile text is numeric and between the start and
    // end values (both inclusive), else 0.
    // `rowDate`, when given, receives the row's date (invalid when it is
    // none), so a builder need not read it a second time.
    int InRange(const QString& date, const QString& mile, QDate* rowDate = nullptr) const;
    // As InRange, for a mile that is a number already.
    int InRange(const QString& date, double mile, QDate* rowDate = nullptr) const;

    const QDate& startDate() const { return start_; }
    const QDate& endDate() const { return end_; }

private:
    int test(const QString& date, const QString* mileText, double mile, QDate* rowDate) const;

    GraphState& state_;
    // Read once: asking the clock for every row costs more than the test.
    QDate today_;
    QDate start_;
    QDate end_;
    double startValue_ = 0;
    double endValue_ = 0;
};

} // namespace graphs
