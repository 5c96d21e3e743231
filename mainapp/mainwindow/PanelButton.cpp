#include "PanelButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace {
// The bevel's width in pixels and the caption's distance from it.
constexpr int Bevel = 2;
constexpr int Margin = 3;
} // namespace

PanelButton::PanelButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void PanelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const QRect r = rect();
    const bool inset = isChecked() || isDown();
    painter.fillRect(r, colours.color(QPalette::Button));
    qDrawShadePanel(&painter, r, colours, inset, Bevel);
    const QRect caption = r.adjusted(Bevel + Margin, Bevel, -Bevel - Margin, -Bevel);
    painter.setPen(
        colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(inset ? caption.translated(1, 1) : caption,
                     Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = caption.adjusted(-1, 0, 1, 0);
        focus.backgroundColor = colours.color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
