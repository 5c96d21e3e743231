/*
 * Checks a window's controls as a keyboard or screen reader user meets them and reports the faults
 * as lines of text. controlFaults first walks the window once with Tab, then finds each listed
 * control by object name and tests its position, its place in the layouts, its Tab reach and its
 * accessible name. unexpectedFaults then compares such a report with a list of known faults. The
 * walk uses real keyboard focus, so the window must be able to become active.
 */
#include "tests/support/common/WindowControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLayout>
#include <QRadioButton>
#include <QSet>
#include <QWidget>
#include <QtTest>

namespace {

// Follows nested layouts but not the layouts of child widgets; placedInWindow deals with those by
// testing every parent on the way up.
bool holds(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && holds(item->layout(), w))
            return true;
    }
    return false;
}

// Where the parent has a layout, being in it is what counts, not the geometry. A widget without a
// parent is not placed.
bool placed(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent)
        return false;
    if (parent->layout())
        return holds(parent->layout(), w);
    return parent->rect().contains(w->geometry());
}

// Placed, and so is every panel that holds it.
bool placedInWindow(const QWidget* w, const QWidget* window)
{
    for (; w && w != window; w = w->parentWidget()) {
        if (!placed(w))
            return false;
    }
    return w == window;
}

// The widgets Tab gives the keyboard to, from the window's first focus round
// to it again.
QSet<QWidget*> tabStops(QWidget& window)
{
    QSet<QWidget*> reached;
    window.activateWindow();
    // Without an active window there is no focus to follow; the empty set makes controlFaults
    // report that Tab reaches nothing.
    if (!QTest::qWaitForWindowActive(&window))
        return reached;
    QWidget* first = QApplication::focusWidget();
    if (!first) {
        QTest::keyClick(&window, Qt::Key_Tab);
        first = QApplication::focusWidget();
    }
    QWidget* current = first;
    // The limit of 300 ends a walk that never returns to `first`, for example when focus circles
    // among later widgets.
    for (int i = 0; current && i < 300; ++i) {
        reached.insert(current);
        const bool table = qobject_cast<QAbstractItemView*>(current) != nullptr;
        QTest::keyClick(current, Qt::Key_Tab, table ? Qt::ControlModifier : Qt::NoModifier);
        current = QApplication::focusWidget();
        if (current == first)
            break;
    }
    return reached;
}

bool groupReached(const QRadioButton* button, const QSet<QWidget*>& reached)
{
    for (QWidget* w : reached) {
        auto* other = qobject_cast<QRadioButton*>(w);
        if (!other)
            continue;
        // Matches the two ways Qt makes option buttons exclusive: a shared QButtonGroup, or
        // auto-exclusive buttons with no group under the same parent.
        if (button->group()
                ? other->group() == button->group()
                : (!other->group() && other->autoExclusive() && button->autoExclusive() &&
                   other->parentWidget() == button->parentWidget()))
            return true;
    }
    return false;
}

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

QList<WindowControl> controlArray(const QString& name, int first, int last, bool tabStop)
{
    QList<WindowControl> out;
    for (int i = first; i <= last; ++i)
        out.append({QStringLiteral("%1(%2)").arg(name).arg(i), tabStop});
    return out;
}

QStringList controlFaults(QWidget& window, const QList<WindowControl>& controls)
{
    QStringList faults;
    const QSet<QWidget*> reached = tabStops(window);
    if (reached.isEmpty())
        faults.append(QStringLiteral("%1: Tab reaches nothing").arg(window.objectName()));
    const QRect inside = window.rect();
    for (const WindowControl& c : controls) {
        auto* w = window.findChild<QWidget*>(c.name);
        if (!w) {
            faults.append(c.name + QStringLiteral(": missing"));
            continue;
        }
        const QRect box(w->mapTo(&window, QPoint(0, 0)), w->size());
        // At most one of these two lines is added, but the Tab and name checks still run, so one
        // control can give up to three lines.
        if (!w->isVisibleTo(&window) || box.isEmpty() || !inside.contains(box))
            faults.append(c.name + QStringLiteral(": not shown inside the window"));
        else if (!placedInWindow(w, &window))
            faults.append(c.name + QStringLiteral(": not placed by the window's layout"));
        if (c.tabStop) {
            auto* radio = qobject_cast<QRadioButton*>(w);
            if (!reached.contains(w) && !(radio && groupReached(radio, reached)))
                faults.append(c.name + QStringLiteral(": not reached by Tab"));
        }
        if (c.named && accessibleName(w).isEmpty())
            faults.append(c.name + QStringLiteral(": no accessible name"));
    }
    return faults;
}

// Lines are compared as whole strings, so a known fault must be worded exactly as controlFaults
// words it. Faults A and B with known B and C give A, and C marked as mended.
QStringList unexpectedFaults(const QStringList& faults, const QStringList& known)
{
    QStringList out;
    for (const QString& f : faults) {
        if (!known.contains(f))
            out.append(f);
    }
    for (const QString& k : known) {
        if (!faults.contains(k))
            out.append(k + QStringLiteral(": mended, no longer a known fault"));
    }
    return out;
}
