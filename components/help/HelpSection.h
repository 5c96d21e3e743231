#pragma once

#include <QString>

class QWidget;

// Which section of the help document belongs to a window. A window names its
// section (an anchor of the document); F1 in any of its controls opens that
// section. A control inside a window may name a section of its own.
namespace HelpSection {

void set(QWidget* widget, const QString& anchor);
// The section of the widget itself, empty when it names none.
QString own(const QWidget* widget);
// The section of the nearest of the widget and the widgets it sits in that
// names one; empty when none does.
QString of(const QWidget* widget);

} // namespace HelpSection
