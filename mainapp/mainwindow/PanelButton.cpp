#include "mainapp/mainwindow/PanelButton.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include <algorithm>

namespace mainapp {

namespace {
// The bevel's width in pixels and the caption's distance from it.
constexpr int Bevel = 2;
constexpr int Margin = 3;
} // namespace

void PanelButton::drawBevel(QPainter& painter, const QRect& r, const QPalette& colours, bool inset)
{
    // Lines of a pixel drawn with a pen go through the line rasterizer, at
    // some 150,000 instructions a button; fills of a pixel's width give the
    // same pixels at a fraction. Scaled painting keeps the lines, whose width
    // stays one device pixel.
    if (painter.device()->devicePixelRatio() != 1 || !painter.transform().isIdentity()) {
        qDrawShadePanel(&painter, r, colours, inset, Bevel);
        return;
    }
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w <= 0 || h <= 0)
        return;
    const QColor light = colours.color(QPalette::Light);
    const QColor shade = colours.color(QPalette::Dark);
    const QColor& topLeft = inset ? shade : light;
    const QColor& bottomRight = inset ? light : shade;
    const auto line = [&painter](int x1, int y1, int x2, int y2, const QColor& colour) {
        painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                               QPoint(std::max(x1, x2), std::max(y1, y2))),
                         colour);
    };
    for (int i = 0; i < Bevel; ++i) {
        line(x, y + i, x + w - 2 - i, y + i, topLeft);
        line(x + i, y + h - 2, x + i, y + Bevel - i, topLeft);
    }
    // The bottom and right edges go over the ends of the top and left ones.
    for (int i = 0; i < Bevel; ++i) {
        line(x + i, y + h - 1 - i, x + w - 1, y + h - 1 - i, bottomRight);
        line(x + w - 1 - i, y + i, x + w - 1 - i, y + h - Bevel - 1, bottomRight);
    }
}

PanelButton::PanelButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void PanelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const QRect r = rect();
    const bool inset = isChecked() || isDown();
    const QColor caption =
        colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    painter.fillRect(r, colours.color(QPalette::Button));
    drawBevel(painter, r, colours, inset);
    const QRect captionRect = r.adjusted(Bevel + Margin, Bevel, -Bevel - Margin, -Bevel);
    painter.setPen(caption);
    painter.drawText(inset ? captionRect.translated(1, 1) : captionRect,
                     Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = captionRect.adjusted(-1, 0, 1, 0);
        frame.backgroundColor = colours.color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

} // namespace mainapp
