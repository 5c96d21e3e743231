/*
 * Runs the graphing window on a folder of sample files, with modal dialogs handed to a callback
 * instead of being shown. The constructor writes the files into the temporary folder that `dir`
 * has already made current, then creates the window and installs the hooks. After start(), build()
 * and withSetup() put their own callback in `onDialog`, open the dialog through the window and put
 * the earlier callback back.
 */
#include "tests/support/graphs/GraphProgram.h"

#include "components/chart/Graph.h"
#include "data/Text.h"
#include "tests/support/graphs/GraphFiles.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// Each of the 36 rows starts at the mile where the one before ended, 30 days later. The first
// drives 250 miles on 250 / 15 = 16.7 gallons, and the last ends at mile 22400, below the 22800 in
// the header.
QByteArray fuelFile()
{
    QStringList lines = {"\" 22800\",\" 999999\",\"1/1/9999\""};
    double mile = 12000;
    QDate day(1994, 5, 10);
    for (int i = 0; i < 36; ++i) {
        const double driven = 250 + (i % 5) * 20;
        const double gallons = driven / (15 + (i % 4));
        lines.append(QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\",\"%5\",\"\",,")
                         .arg(Text::shortDate(day))
                         .arg(mile, 0, 'f', 1)
                         .arg(mile + driven, 0, 'f', 1)
                         .arg(gallons, 0, 'f', 1)
                         .arg(1.05 + i * 0.005, 0, 'f', 3));
        mile += driven;
        day = day.addDays(30);
    }
    return GraphFiles::crlf(lines);
}

// Each row comes with three fields; the five commas added make it 8.
QByteArray simpleFile(const QStringList& rows)
{
    QStringList lines = {"\"Work truck\",\"5/1/1994\",\"12000\""};
    for (const QString& row : rows)
        lines.append(row + ",,,,,");
    return GraphFiles::crlf(lines);
}
} // namespace

GraphProgram::GraphProgram(bool files) : state(box)
{
    if (files)
        writeFiles();
    // Reads the member at each call, so a test can change `today` after the window exists.
    state.today = [this] { return today; };
    window = std::make_unique<RuvexGraph>(state, dialogs);
    // The dialog is never executed, so its result is whatever the callback left in it; untouched,
    // that is 0, which Qt reads as rejected.
    window->setDialogRunner([this](QDialog& dialog) {
        opened.append(dialog.objectName());
        if (onDialog)
            onDialog(dialog);
        return dialog.result();
    });
    window->setQuit([] {});
}

// The window's dialog hook uses `opened` and `onDialog`, which are declared after `window` and
// would otherwise be destroyed before it.
GraphProgram::~GraphProgram()
{
    window.reset();
}

void GraphProgram::writeFiles()
{
    QMap<int, QString> values = GraphFiles::truck();
    // Replaces the 45210 from truck() so that the setting agrees with the header of the TRUCK.DT1
    // and TRUCK.DT2 files below.
    values[40] = " 22800";
    TestDir::write("RUVEX3DF.DAT", GraphFiles::settings(values));
    TestDir::write("TRUCK.DT1", fuelFile());
    TestDir::write("TRUCK.DT2",
                   GraphFiles::crlf({"\" 22800\",\" 999999\",\"1/1/9999\"",
                                     "\"3/1/1995\",\"3/2/1995\",\"\",\"15000\",\"Oil\",\"Joe\","
                                     "\"25.00\",\"\"",
                                     "\"3/1/1996\",\"3/4/1996\",\"\",\"19000\",\"Oil\",\"Joe\","
                                     "\"27.50\",\"\""}));
    TestDir::write("TRUCK.DT3", GraphFiles::crlf({"\"Work truck\",\"5/1/1994\",\"12000\"",
                                                  "\"6/1/1995\",\"16000\",\"Brakes\",\"Main St\","
                                                  "\"180.00\",\"\",,",
                                                  "\"9/1/1996\",\"21000\",\"Clutch\",\"Main St\","
                                                  "\"610.00\",\"\",,"}));
    TestDir::write("TRUCK.DT4", simpleFile({"\"1/15/1995\",\"Policy\",\"480.00\"",
                                            "\"1/15/1996\",\"Policy\",\"500.00\""}));
    TestDir::write("TRUCK.DT5", simpleFile({"\"6/1/1995\",\"Plates\",\"65.00\""}));
    TestDir::write("TRUCK.DT6", simpleFile({"\"5/1/1994\",\"Bought used\",\"8500.00\""}));
    TestDir::write("TRUCK.DT7", simpleFile({"\"2/10/1995\",\"Wash\",\"8.50\""}));
    TestDir::write("TRUCK.DT8", simpleFile({"\"9/9/1996\",\"Permit\",\"40.00\""}));
    TestDir::write("TRACTOR.DT1", GraphFiles::crlf({"\" 340.5\",\" 999999\",\"1/1/9999\""}));
    QStringList list = {"\"Work truck\",\"05/01/1994\",\"12000\",\"Mile\",\"TRUCK\"",
                        "\"Tractor\",\"3/1/1996\",\" 100\",\"Hour\",\"TRACTOR\"",
                        "\"No files\",\"1/1/1997\",\"0\",\"Mile\",\"NOFILES\"",
                        "\"No file name\",\"1/1/1997\",\"0\",\"Mile\",\"\""};
    // Four vehicles are followed by 96 blank records, making 100 in all.
    while (list.size() < 100)
        list.append("\"\",\"\",\"\",\"\",\"\"");
    TestDir::write("RUVEX3VS.DAT", GraphFiles::crlf(list));
}

void GraphProgram::start()
{
    window->startUp();
}

bool GraphProgram::build(int kind)
{
    const auto previous = onDialog;
    onDialog = [kind](QDialog& dialog) {
        auto* option = dialog.findChild<QRadioButton*>(QStringLiteral("G(%1)").arg(kind));
        auto* create = dialog.findChild<QPushButton*>(QStringLiteral("CreateGraphButton"));
        // QVERIFY leaves only this callback: the test is marked as failed, but build() carries on
        // and still restores `onDialog`.
        QVERIFY(option && create);
        option->click();
        create->click();
    };
    window->openGraphSelection();
    onDialog = previous;
    // isHidden() looks at the graph's own state, so a parent window that is not on screen does not
    // make this false.
    return state.graphShown && !window->graph()->isHidden();
}

// `work` runs inside openSetup(), so the dialog it receives must not be kept for use afterwards.
void GraphProgram::withSetup(const std::function<void(QDialog&)>& work)
{
    const auto previous = onDialog;
    onDialog = work;
    window->openSetup();
    onDialog = previous;
}
