/*
 * Keeps a widget's help anchor in a dynamic property, so a widget needs no class of its own to
 * carry one.
 */
#include "components/help/HelpSection.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* Property = "ruvexHelpSection";
}

namespace HelpSection {

void set(QWidget* widget, const QString& anchor)
{
    widget->setProperty(Property, anchor);
}

QString own(const QWidget* widget)
{
    return widget ? widget->property(Property).toString() : QString();
}

QString of(const QWidget* widget)
{
    // parentWidget() also leads out of a dialog to its owner, so a dialog that names no section
    // takes its owner's.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QString anchor = own(w);
        if (!anchor.isEmpty())
            return anchor;
    }
    return QString();
}

} // namespace HelpSection
