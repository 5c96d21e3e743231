#pragma once

#include "tests/support/graphs/GraphFiles.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// The graphing program with a vehicle chosen: "Work Truck" with base name CAR,
// the default category names, miles, the accent colour blue, and the graph
// options a run starts with (thick lines, y origin at zero, stacked bars).
struct GraphVehicle : GraphFolder {
    GraphVehicle();

    // Writes category c of CAR as the main program does: the header record,
    // then each row's 8 fields as texts (missing fields empty).
    static void writeCategory(int c, const QList<QStringList>& rows);
    // Writes the categories of a map from "1".."8" to lists of rows
    // (a QStringList each).
    static void writeCategories(const QVariantMap& files);
};
