#pragma once

class QLabel;
class QString;
class QWidget;

// What a screen reader is told beyond what Qt's own widgets say.
namespace Accessibility {

// Installs the interfaces below once; every window calls it as it is built.
void install();

// A button that is one choice of several (the category buttons): a radio
// button to a screen reader, checked while it is the choice.
void markOneOfMany(QWidget* button);

// A label whose accessible name is its caption shows `figure`: the figure is
// also its accessible description, so both are read.
void showFigure(QLabel* label, const QString& figure);

} // namespace Accessibility
