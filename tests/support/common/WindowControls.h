#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// One control a window must offer, by its object name: shown in its place,
// when `named` named for a screen reader (a panel that only holds others
// needs no name) and, when `tabStop`, reached by Tab.
struct WindowControl {
    QString name;
    bool tabStop = true;
    bool named = true;
};

// Controls of one name with the indexes first to last: "CT(1)" to "CT(8)".
QList<WindowControl> controlArray(const QString& name, int first, int last, bool tabStop = true);

// What is wrong with the controls of `window`, which must be shown: one line
// per control that is missing, not shown inside the window, not placed (by
// its parent's layout, or inside a parent that places its children itself),
// not reached by Tab from the window's first focus (an
// option button counts as reached when one of its group is: arrows reach the
// rest) or without an accessible name. Tab walks as a keyboard user does:
// Ctrl+Tab leaves a table.
QStringList controlFaults(QWidget& window, const QList<WindowControl>& controls);

// `faults` less the `known` ones, which are not mended yet; a known fault
// that no longer occurs is a fault of the list.
QStringList unexpectedFaults(const QStringList& faults, const QStringList& known);
