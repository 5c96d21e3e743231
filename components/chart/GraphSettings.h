#pragma once

#include <QDate>
#include <QList>
#include <QString>

// Everything the graphing program tells the chart before it draws: the
// graph's kind, its data sets and points, labels, titles and styles. It is
// plain data, so the graph builders can be checked without a window; the
// chart widget `Graph` and the renderer draw what it holds.
//
// Sets and points are numbered from 1. Values, labels, legends and x positions
// are written for the current set and point, as the builders walk them.
// A value out of its range raises a Failure (invalid property value), which
// the calling command reports.
class GraphSettings {
public:
    static constexpr int MaxSets = 8;
    // the 2000 rows of a loaded category and one point more
    static constexpr int MaxPoints = 2001;

    enum Type { Pie2D = 1, Pie3D = 2, Bar2D = 3, Bar3D = 4, Line = 6, Scatter = 9 };
    enum Grid { GridNone = 0, GridHorizontal = 1, GridVertical = 2, GridBoth = 3 };
    enum Style { SideBySide = 0, Stacked = 2, LineStyle = 4 };
    enum LineStats { StatMean = 1, StatMinMax = 2, StatStdDev = 4, StatBestFit = 8 };
    enum Font { Roman = 0, Swiss = 1, Modern = 2 };
    enum Colour { Monochrome = 0, InColour = 1 };
    enum Background { LightGrey = 7, White = 15 };
    static constexpr int ResetAll = 9;

    GraphSettings();

    // 9 clears all data values, point labels, legends and x positions.
    void setDataReset(int value);

    void setGraphType(int type);
    int graphType() const { return type_; }
    bool isPie() const { return type_ == Pie2D || type_ == Pie3D; }

    void setNumSets(int sets);
    int numSets() const { return sets_; }
    void setNumPoints(int points);
    int numPoints() const { return points_; }
    void setThisSet(int set);
    int thisSet() const { return thisSet_; }
    void setThisPoint(int point);
    int thisPoint() const { return thisPoint_; }

    // For the current set and point; with automatic point advance on, the
    // next value goes to the next point (after a set's last point, to the
    // first point of the next set).
    void setGraphData(double value);
    // For the current point.
    void setLabelText(const QString& text);
    // For the current point on a pie (one per slice), else for the current set.
    void setLegendText(const QString& text);
    // For the current set and point (the scatter graph places points by it).
    void setXPosData(double x);

    double value(int set, int point) const;
    // False for a point no value was given since the data reset (and for a
    // value that is no number): a line leaves a gap there and its statistics
    // leave it out.
    bool hasValue(int set, int point) const;
    double xPosition(int set, int point) const;
    QString label(int point) const;
    QString legend(int index) const;
    bool hasLegends() const;

    // The palette entry (1 to 8) of the current set, or of the current point
    // on a pie, so that one thing keeps one colour and hatch in every chart;
    // 0 (after a data reset) gives each set or slice the entry of its number.
    void setColourKey(int key);
    int colourKey(int index) const;

    // A line under the bottom title (what a build left out, say).
    void setNote(const QString& text) { note_ = text; }
    QString note() const { return note_; }
    // Written over an empty plot instead of leaving it blank.
    void setEmptyText(const QString& text) { emptyText_ = text; }
    QString emptyText() const { return emptyText_; }
    // The title beside the value axis, and what its numbers start with ("$").
    void setValueTitle(const QString& text) { valueTitle_ = text; }
    QString valueTitle() const { return valueTitle_; }
    void setValuePrefix(const QString& text) { valuePrefix_ = text; }
    QString valuePrefix() const { return valuePrefix_; }
    // On a scatter graph whose x positions count days: the date of day 0, so
    // the x axis is labelled with dates.
    void setXOriginDate(const QDate& date) { xOrigin_ = date; }
    QDate xOriginDate() const { return xOrigin_; }

    void setGraphTitle(const QString& text) { title_ = text; }
    QString graphTitle() const { return title_; }
    void setBottomTitle(const QString& text) { bottomTitle_ = text; }
    QString bottomTitle() const { return bottomTitle_; }

    void setGridStyle(int style);
    int gridStyle() const { return grid_; }
    void setGraphStyle(int style);
    int graphStyle() const { return graphStyle_; }
    void setGraphStat(int mask);
    int graphStat() const { return stats_; }
    // 0: the y axis starts at zero; 1: fitted to the data
    void setYAxisStyle(int mode);
    int yAxisStyle() const { return yAxisStyle_; }
    void setThickLines(int on);
    int thickLines() const { return thick_; }
    void setFontFamily(int family);
    int fontFamily() const { return fontFamily_; }
    void setFontSize(int size);
    int fontSize() const { return fontSize_; }
    void setColorMode(int mode);
    int colorMode() const { return colorMode_; }
    void setPrintStyle(int style);
    int printStyle() const { return printStyle_; }
    void setBackground(int colour);
    int background() const { return background_; }
    void setAutoInc(int on);
    int autoInc() const { return autoInc_; }
    // 1 normally, 3 on the scatter timeline (its x axis counts days)
    void setLabels(int mode);
    int labels() const { return labels_; }
    // A: 1, but 0 on the timeline; B: 3 when a bar graph has fewer than three
    // points, else 1; C: 3 on the timeline. Drawn: B 3 keeps a bar group to a
    // fifth of the plot's width, so two bars do not fill the chart; C 3
    // stands each scattered point on a stem from the zero line. A and the set
    // style are kept and read back but change nothing drawn.
    void setDisplayA(int v) { displayA_ = v; }
    int displayA() const { return displayA_; }
    void setDisplayB(int v) { displayB_ = v; }
    int displayB() const { return displayB_; }
    void setDisplayC(int v) { displayC_ = v; }
    int displayC() const { return displayC_; }
    // For the current set and point: 1 cross, 2 plus, 3 square, 4 disc,
    // 5 triangle, 6 diamond, 7 inverted triangle, 8 circle; 0 the set's own
    // symbol. On the timeline only points with a style of their own show.
    void setPointStyle(int v);
    int pointStyle() const { return pointStyleAt(thisSet_, thisPoint_); }
    int pointStyleAt(int set, int point) const;
    void setSetStyle(int v) { setStyle_ = v; }
    int setStyle() const { return setStyle_; }

private:
    int index(int set, int point) const;

    int type_ = Bar2D;
    int sets_ = 1;
    int points_ = 5;
    int thisSet_ = 1;
    int thisPoint_ = 1;
    QList<double> values_;
    QList<bool> assigned_;
    QList<int> colourKeys_;
    QString note_;
    QString emptyText_;
    QString valueTitle_;
    QString valuePrefix_;
    QDate xOrigin_;
    QList<double> xPositions_;
    QList<QString> pointLabels_;
    QList<QString> legends_;
    QString title_;
    QString bottomTitle_;
    int grid_ = GridNone;
    int graphStyle_ = SideBySide;
    int stats_ = 0;
    int yAxisStyle_ = 0;
    int thick_ = 0;
    int fontFamily_ = Swiss;
    int fontSize_ = 120;
    int colorMode_ = InColour;
    int printStyle_ = InColour;
    int background_ = LightGrey;
    int autoInc_ = 0;
    int labels_ = 1;
    int displayA_ = 1;
    int displayB_ = 1;
    int displayC_ = 0;
    QList<int> pointStyles_;
    int setStyle_ = 0;
};
