#pragma once

#include <QPushButton>

class QPainter;

namespace mainapp {

// A button of the main window's two rows: a flat 3-D panel in its palette's
// button colour with a raised bevel, pressed in (an inset bevel) while it is
// down or checked, its caption centred. Thirteen of them are drawn at start-up
// and the category buttons at every switch, where the style's shaded, rounded
// buttons cost more.
class PanelButton : public QPushButton {
    Q_OBJECT
public:
    PanelButton(const QString& text, QWidget* parent);

    // The panel's bevel, the very pixels of qDrawShadePanel with a width of 2.
    static void drawBevel(QPainter& painter, const QRect& r, const QPalette& colours, bool inset);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mainapp
