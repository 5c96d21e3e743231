/*
 * Drives the main window in tests: writes its settings file, starts it, types into its table and
 * reads cells back. Dialogs are recorded by object name and passed to `onDialog` instead of being
 * run. Settings have to be written before start() if the window is to find them as it starts.
 */
#include "tests/support/mainapp/RuvexFixture.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

RuvexFixture::RuvexFixture() : state(box, ProgramTitles::MainError, ProgramTitles::Main)
{
    state.today = [] { return QDate(2026, 12, 20); };
    window = std::make_unique<Ruvex>(state);
    window->setDialogRunner([this](QDialog& d) {
        dialogs.append(d.objectName());
        if (onDialog)
            onDialog(d);
        // The answer is 0 whatever the callback did to the dialog, so only the callback's side
        // effects count.
        return 0;
    });
}

// The dialog hook holds `this`, so the window goes while the other members still exist.
RuvexFixture::~RuvexFixture()
{
    window.reset();
}

void RuvexFixture::writeSettings(const QMap<int, QString>& values)
{
    QStringList lines;
    // An unset slot is written as "" to keep line n equal to slot n.
    for (int i = 1; i <= 50; ++i)
        lines.append(QLatin1Char('"') + values.value(i) + QLatin1Char('"'));
    TestDir::write(QStringLiteral("RUVEX3DF.DAT"), crlf(lines));
}

QMap<int, QString> RuvexFixture::truckSettings(int category)
{
    QMap<int, QString> values;
    values[1] = "1";
    values[2] = QString::number(category);
    values[7] = "Work truck";
    values[22] = "TRUCK";
    values[23] = "12000";
    values[24] = "5/1/1994";
    values[25] = "Mile";
    values[32] = "1";
    values[33] = "1";
    return values;
}

QByteArray RuvexFixture::crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

void RuvexFixture::start()
{
    window->startUp();
    // On failure QVERIFY returns from start() only; the calling test continues, marked as failed.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void RuvexFixture::type(int row, int column, const QString& keys, bool commit)
{
    DataGrid* grid = window->table();
    grid->setCurrentRow(row);
    grid->setCurrentColumn(column);
    for (const QChar c : keys) {
        // Looked up again for each key, because the first key may open an editor that has to
        // receive the rest.
        QWidget* target = grid->editor() ? static_cast<QWidget*>(grid->editor()) : grid;
        QTest::keyClick(target, c.toLatin1());
    }
    if (commit) {
        QWidget* target = grid->editor() ? static_cast<QWidget*>(grid->editor()) : grid;
        QTest::keyClick(target, Qt::Key_Return);
    }
}

QString RuvexFixture::shown(int row, int column) const
{
    QAbstractItemModel* m = window->table()->model();
    // Rows and columns count from 1 here, so shown(1, 1) reads model index (0, 0).
    return m->index(row - 1, column - 1).data(Qt::DisplayRole).toString();
}
