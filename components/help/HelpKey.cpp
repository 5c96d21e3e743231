/*
 * Catches a plain F1 press on its way to a widget and turns it into one call of the opener with
 * that widget's help section.
 */
#include "components/help/HelpKey.h"

#include "components/help/HelpSection.h"
#include "components/help/HelpWindow.h"

#include <QApplication>
#include <QKeyEvent>

HelpKey::HelpKey(Opener open, QObject* parent) : QObject(parent), open_(std::move(open))
{
    qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // Objects that are not widgets get keys too, and the cast to QWidget below must not see them.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (qobject_cast<HelpWindow*>(widget->window()))
        return QObject::eventFilter(watched, event);
    // A key the focus widget ignores travels on to its parents: one F1, one
    // help window.
    if (key->isAutoRepeat())
        return true;
    open_(HelpSection::of(widget));
    // Taken here, so the press does not travel on to the parents and open the help again.
    return true;
}
