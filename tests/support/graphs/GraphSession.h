#pragma once

#include "GraphSettings.h"
#include "GraphState.h"
#include "ScriptedMessageBox.h"
#include "TestDir.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// One vehicle of the graphing program in a fresh working folder: "Work Truck"
// with base name CAR, the default category names, miles, today fixed in 1999,
// and the start values of the graph options.
struct GraphSession {
    GraphSession();

    // Writes category c of CAR as the main program does: the header record,
    // then each row's fields quoted (missing fields empty), CR LF line ends.
    static void writeCategory(int c, const QList<QStringList>& rows);
    // Writes the categories of a map from "1".."8" to lists of rows
    // (QStringList each).
    static void writeCategories(const QVariantMap& files);

    TestDir dir;
    ScriptedMessageBox box;
    GraphState state{box};
    GraphSettings chart;
};
