#pragma once

#include "components/chart/GraphSettings.h"
#include "graphs/logic/GraphState.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

using namespace graphs;

// A fresh working folder with a graphing state whose today is fixed.
struct GraphFolder {
    GraphFolder()
    {
        state.today = [] { return QDate(2026, 6, 15); };
    }

    TestDir dir;
    ScriptedMessageBox box;
    GraphState state{box};
    // The chart a build fills when no window draws it.
    GraphSettings chart;
};

namespace GraphFiles {
// RUVEX3DF.DAT with the given slots set (the others empty).
QByteArray settings(const QMap<int, QString>& values);
// The settings of the mile-based vehicle TRUCK ("Work truck", from 5/1/1994
// at 12000, highest mile 45210).
QMap<int, QString> truck();
// Lines joined with CR LF after each.
QByteArray crlf(const QStringList& lines);
// A category file: its header and `rows` rows of 8 fields, row r dated
// r days after 1/1/1995 and costing r.
QByteArray category(int rows);
// Every file of the folder with its bytes, to prove nothing was written.
QMap<QString, QByteArray> snapshot();
} // namespace GraphFiles
