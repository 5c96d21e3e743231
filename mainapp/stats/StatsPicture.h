#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <array>

namespace mainapp {

// A drawn statistics table: the summary table (`OS`, six columns) or the
// annual history (`AH`, seven year columns). It keeps what it was last asked
// to draw, as a picture keeps its drawing, and draws it again at whatever size
// the window gives it: a box in the table colour behind the eight category
// rows, light grey lines between rows and columns, values right-aligned, rows
// of categories left out in dark grey, the totals and headings bold.
class StatsPicture : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Summary, History };

    struct Drawing {
        // Drawn bold along the top: the column headings or the years.
        QStringList headings;
        // Rows 1 to 9 (index 0 to 8), the last one the totals.
        QList<QStringList> rows;
        // What the rows are, read out with them (drawn beside the picture).
        QStringList rowHeadings;
        std::array<bool, 9> included{};
        QColor tableColour;
    };

    StatsPicture(Kind kind, QWidget* parent);

    // Draws anew from `drawing`.
    void draw(const Drawing& drawing);
    bool isDrawn() const { return drawn_; }
    const Drawing& drawing() const { return drawing_; }
    Kind kind() const { return kind_; }

    // Ten rows share the height: the headings, eight categories, the totals.
    static constexpr int Rows = 10;
    int rowHeight() const { return height() / Rows; }
    // The middle of row `row` (0 the headings), from the top of the picture.
    int rowMiddle(int row) const;
    // The spot where text of row `row`, column `column` ends on the right.
    int columnRight(int column) const;

    // The colours the rows of a category are written in.
    static QColor rowColour(bool included);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columns() const { return kind_ == Kind::History ? 7 : 6; }

    Kind kind_;
    Drawing drawing_;
    bool drawn_ = false;
};

} // namespace mainapp
