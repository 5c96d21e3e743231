#pragma once

#include "graphs/logic/GraphState.h"
#include "graphs/mainwindow/RuvexGraph.h"
#include "tests/support/common/ScriptedCommonDialogs.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

using namespace graphs;

// The graphing program's main window over a fresh folder holding the files
// of the mile-based vehicle TRUCK ("Work truck", from 5/1/1994 at 12000):
// three years of fill-ups and a few rows in every other category, and a
// vehicle list that also names TRACTOR (hours, its own fuel file) and
// NOFILES. Modal windows go to `onDialog` instead of running; today is fixed.
struct GraphProgram {
    static constexpr int MilesPerGallon = 0;
    static constexpr int TotalExpensesPie = 3;
    static constexpr int FuelCostPerYear = 5;
    static constexpr int AllEight = 14;

    // `files`: write the vehicle's files (else the folder starts empty).
    explicit GraphProgram(bool files = true);
    ~GraphProgram();

    static void writeFiles();

    // Starts the window as the program does; the graph selection it opens
    // with a vehicle is recorded and closed.
    void start();
    // Opens the graph selection and creates graph kind `kind` with the range
    // it offers; true when the graph is shown.
    bool build(int kind);
    // Opens the setup window and hands it to `work` while it is open.
    void withSetup(const std::function<void(QDialog&)>& work);

    TestDir dir;
    ScriptedMessageBox box;
    ScriptedCommonDialogs dialogs;
    GraphState state;
    std::unique_ptr<RuvexGraph> window;
    // The objectName of every modal window opened, in order.
    QStringList opened;
    std::function<void(QDialog&)> onDialog;
    QDate today{2026, 6, 15};
};
