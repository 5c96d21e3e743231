#pragma once

#include <QString>

#include <array>

class GraphSettings;

namespace graphs {

// What the graph setup window does to the graph options and the chart,
// without the window: which choices the graph on screen allows, what each
// check box changes, and the font size options.
namespace GraphSetupRules {

using Options = std::array<int, 22>;

// Which of CB(1) to CB(10) (index 1 to 10) can be changed, and the line
// statistics panel, for the graph type last built (option 20) and whether
// that bar graph has several sets (option 21).
struct Availability {
    std::array<bool, 11> box{};
    bool lineStats = false;
};
Availability availableFor(int lastType, int severalSets);

// The font size option 0 to 4 ("1" to "5") of a chart font size: size / 100
// - 1 to the nearest whole number, halves to the even one.
int fontSizeOption(int fontSize);
// The chart font size of option k: 120, 210, 300, 390 or 480.
int fontSizeOfOption(int k);

// CB(i) turned to v: option i takes v, then the chart and the options take
// what the box means. A chart that refuses a value raises its failure.
void applyCheckBox(Options& options, GraphSettings& chart, int i, int v);
// The message a failure of applyCheckBox(i) is reported with.
QString checkBoxFailureMessage(int i);

// "Clear": the four line statistics off, no statistic lines.
void clearLineStats(Options& options, GraphSettings& chart);

} // namespace GraphSetupRules

} // namespace graphs
