#pragma once

#include "data/AppState.h"
#include "mainapp/mainwindow/Ruvex.h"
#include "tests/support/common/ScriptedMessageBox.h"
#include "tests/support/common/TestDir.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <memory>

using namespace mainapp;

// The fuel file of TRUCK with the one fill-up of 1/5/1995 from 45000 to 45210.
inline const QByteArray FuelHeader = "\" 45210\",\" 999999\",\"1/1/9999\"\r\n";
inline const QByteArray TruckFillUp =
    "\"1/5/1995\",\"45000\",\"45210\",\"10.5\",\"1.099\",\"full tank\",,\r\n";

// One main window over a fresh working folder, with a scripted message box and
// modal windows recorded and closed instead of run.
struct RuvexFixture {
    RuvexFixture();
    ~RuvexFixture();

    // Writes RUVEX3DF.DAT with the given values (others empty).
    static void writeSettings(const QMap<int, QString>& values);
    // The settings of a current mile-based vehicle TRUCK ("Work truck") that
    // starts with `category`; no About window.
    static QMap<int, QString> truckSettings(int category);
    static QByteArray crlf(const QStringList& lines);

    void start();
    // Types `keys` into a cell, one key click at a time on whichever widget
    // has them (the view or its open editor), then Return when `commit`.
    void type(int row, int column, const QString& keys, bool commit = true);
    QString shown(int row, int column) const;

    TestDir dir;
    ScriptedMessageBox box;
    AppState state;
    std::unique_ptr<Ruvex> window;
    QStringList dialogs;
    std::function<void(QDialog&)> onDialog;
};
