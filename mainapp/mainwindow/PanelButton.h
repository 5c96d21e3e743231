#pragma once

#include <QPushButton>

// A category button: a flat 3-D panel in its palette's button colour with a
// raised bevel, pressed in (an inset bevel) while it is checked, its caption
// centred. Eight of them are drawn at start-up and at every switch of
// category, where the style's shaded, rounded buttons cost more.
class PanelButton : public QPushButton {
    Q_OBJECT
public:
    PanelButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
