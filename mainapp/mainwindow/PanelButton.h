#pragma once

#include "components/grid/KeptPixels.h"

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

    // Paints copied from kept pixels so far (for the tests).
    int copied() const { return pixels_.copied(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What a button's pixels depend on besides its font and the style (a
    // change of which clears them). A button painted once in a state is
    // copied the next time it comes back to it: the category buttons repaint
    // at every switch of table, the caption laid out again each time.
    struct Look {
        QString text;
        QSize size;
        bool inset = false;
        bool enabled = false;
        QRgb button = 0;
        QRgb caption = 0;
        QRgb light = 0;
        QRgb dark = 0;
        bool operator==(const Look& other) const = default;
        friend size_t qHash(const Look& key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.inset,
                              key.enabled, key.button, key.caption, key.light, key.dark);
        }
    };
    KeptPixels<Look> pixels_{256 * 1024};
};

} // namespace mainapp
