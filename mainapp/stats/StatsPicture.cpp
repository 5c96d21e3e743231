/*
 * Paints a statistics table from a stored copy of its texts. draw() keeps the drawing, asks for a
 * repaint and tells screen readers that the data cells changed; paintEvent() then works from that
 * copy, so a resize needs no new data. Rows and columns are placed by rowHeight(), rowMiddle() and
 * columnRight(), which the accessible cells use too, so a change there moves both.
 */
#include "mainapp/stats/StatsPicture.h"

#include "components/FixedColours.h"
#include "mainapp/stats/StatsPictureAccessible.h"

#include <QAccessible>

#include <QPainter>

#include <algorithm>

namespace mainapp {

namespace {
// The box stops short of the right edge by 100 twips, about 7 pixels.
constexpr int RightMargin = 7;
} // namespace

StatsPicture::StatsPicture(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    // Qt does not clear the background of an opaque widget, so paintEvent() must cover the whole
    // rectangle itself, even before the first draw().
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMinimumSize(kind == Kind::History ? 7 * 64 : 6 * 72, Rows * 20);
    StatsPictureAccessible::install();
}

void StatsPicture::draw(const Drawing& drawing)
{
    drawing_ = drawing;
    drawn_ = true;
    update();
    QAccessibleTableModelChangeEvent changed(this, QAccessibleTableModelChangeEvent::DataChanged);
    changed.setFirstRow(0);
    // Event rows count the data cells from 0, so Rows - 2 = 8 is the totals row.
    changed.setLastRow(Rows - 2);
    changed.setFirstColumn(0);
    changed.setLastColumn(columns() - 1);
    QAccessible::updateAccessibility(&changed);
}

QColor StatsPicture::rowColour(bool included)
{
    return included ? QColor(Qt::white) : FixedColours::DarkGrey;
}

int StatsPicture::rowMiddle(int row) const
{
    const int h = rowHeight();
    // A row's band begins an eighth of a row above row * h, where the lines are drawn: at h = 20
    // row 1 lies between 18 and 38, and its middle is 20 - 2 + 10 = 28.
    return row * h - h / 8 + h / 2;
}

int StatsPicture::columnRight(int column) const
{
    const int w = width() / columns();
    // History values end a quarter of a column before its line, summary values
    // half a column before the column's end (a quarter before its line).
    return kind_ == Kind::History ? column * w - w / 4 : column * w - w / 2;
}

void StatsPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (!drawn_)
        return;

    const int h = rowHeight();
    const int w = width() / columns();
    const int top = h - h / 8;
    // Row 8 ends here, so the totals row stands below the box.
    const int bottom = 9 * h - h / 8;
    const QColor grey = FixedColours::LightGrey;
    const QRect box(QPoint(1, top), QPoint(width() - RightMargin, bottom));
    p.fillRect(box, drawing_.tableColour);
    p.setPen(grey);
    p.drawRect(box);
    for (int i = 2; i <= 8; ++i)
        p.drawLine(0, i * h - h / 8, width(), i * h - h / 8);
    for (int j = 1; j < columns(); ++j) {
        const int x = kind_ == Kind::History ? j * w : j * w - w / 4;
        p.drawLine(x, top, x, bottom);
    }

    QFont normal = font();
    normal.setPixelSize(std::clamp(h * 11 / 20, 9, 22));
    QFont bold = normal;
    bold.setBold(true);
    // Measures with the painter's current font, so the font must be set before each call.
    const auto write = [&](int row, int column, const QString& text) {
        const QFontMetrics m(p.font());
        const int right = columnRight(column);
        const QRect cell(right - m.horizontalAdvance(text), rowMiddle(row) - m.height() / 2,
                         m.horizontalAdvance(text), m.height());
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    };
    for (int i = 1; i <= 9 && i <= drawing_.rows.size(); ++i) {
        const QStringList& row = drawing_.rows.at(i - 1);
        const bool totals = i == 9;
        p.setFont(totals ? bold : normal);
        p.setPen(totals ? QColor(Qt::black) : rowColour(drawing_.included[static_cast<size_t>(i)]));
        for (int j = 1; j <= columns() && j <= row.size(); ++j)
            write(i, j, row.at(j - 1));
    }
    p.setFont(bold);
    p.setPen(Qt::black);
    for (int j = 1; j <= columns() && j <= drawing_.headings.size(); ++j)
        write(0, j, drawing_.headings.at(j - 1));
}

} // namespace mainapp
