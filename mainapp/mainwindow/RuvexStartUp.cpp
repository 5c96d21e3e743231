/*
 * Brings the main window from its constructed state to its first showing. startUp loads the column
 * widths and settings, shows About unless it is turned off, and has ApplySettings carry the
 * settings over to the state and the controls before SetWindow sets up the window. ApplySettings
 * also repairs values that are missing or out of range, writing several of the repairs back into
 * the settings. The order matters, as each stage reads what an earlier one left in state_.
 */
#include "mainapp/mainwindow/Ruvex.h"

#include "components/FixedColours.h"
#include "components/about/About.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/ContinuingSteps.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/SettingsFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/logic/MaintenanceWarning.h"
#include "mainapp/logic/TableCells.h"
#include "mainapp/vehicles/ChooseVehicle.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainapp {

namespace {

// Turns a setting into a category, with 0 for none: 3 gives 3, while 2.5, 0 and 9 give 0. The
// range is tested first, so the cast only sees values that fit an int.
int asCategory(double v)
{
    return (v >= 1 && v <= 8 && v == static_cast<int>(v)) ? static_cast<int>(v) : 0;
}

} // namespace

void Ruvex::startUp()
{
    ContinuingSteps each(state_, QStringLiteral("Error starting Ruvex"));
    // The window first shows once the settings have set its size and the
    // table has its rows, so it comes up once, as it stays; a window opened
    // over it (About, the vehicle list, a report) brings it up first.
    each(2, [&] { LoadColumnWidths(state_); });
    each(3, [&] { LoadSettings(state_); });
    // This has to follow step 3, as the choice to skip About is itself a setting.
    each(4, [&] {
        if (state_.settings.value(Slot::AboutOff) != 1) {
            showOnce(true);
            About about(state_, this);
            about.setCloseCaption(QStringLiteral("Continue"));
            runDialog(about);
        }
    });
    each(5, [&] { ApplySettings(); });
    each(6, [&] { SetWindow(); });
    each(7, [&] {
        table_->setColumnColourRequests(1, true);
        table_->setColumnColourRequests(3, true);
    });
    // Numbered 1 in a report but run last. If About or the vehicle list has already brought the
    // window up, showOnce has nothing left to do.
    each(1, [&] { showOnce(false); });
}

void Ruvex::ApplySettings()
{
    Settings& s = state_.settings;
    // The part being applied, for the error report. All parts share one try block, so a failure in
    // one skips those after it.
    int i = 1;
    try {
        if (s.value(Slot::StartupVehicle) == 1) {
            // Cut to length before the check, so that the name checked is the name used.
            s[Slot::FileBaseName] = s[Slot::FileBaseName].left(8);
            // A base name that would reach outside the folder names no file
            // a save could write: no vehicle, as an empty slot is.
            if (!usableBaseName(s[Slot::FileBaseName]))
                s[Slot::FileBaseName].clear();
            s[Slot::VehicleName] = s[Slot::VehicleName].left(50);
            if (s.value(Slot::StartReading) < 0 || s.value(Slot::StartReading) > 1000000)
                s[Slot::StartReading] = s[Slot::StartReading].left(10);
            if (!Text::isDate(s[Slot::StartDate], state_.today()) ||
                s[Slot::StartDate] == QLatin1String("0"))
                s[Slot::StartDate].clear();
            if (s[Slot::Unit] != QLatin1String("Mile") && s[Slot::Unit] != QLatin1String("Hour"))
                s[Slot::Unit] = QStringLiteral("Mile");
        } else {
            // With any other start-up choice no vehicle is open yet, so nothing of the last one
            // may remain. Part 9 then finds no vehicle name and loads no warning data; choice 2
            // opens the vehicle list in part 10.
            for (int slot : {Slot::FileBaseName, Slot::StartReading, Slot::StartDate, Slot::Unit,
                             Slot::VehicleName})
                s[slot].clear();
        }

        i = 2;
        const QColor accent = MaintenanceWarning::accentColour(state_);
        table_->setAccentColours(accent, accent);

        i = 3;
        // 1 to 8 name a category to start with, and 9 means the one that was shown at the last
        // save. If that one is not a valid category, CurrentCategory stays as it was.
        const double start = s.value(Slot::StartupCategory);
        if (start >= 1 && start <= 8) {
            state_.CurrentCategory = asCategory(start);
        } else if (start == 9) {
            if (const int last = asCategory(s.value(Slot::LastCategory))) {
                state_.CurrentCategory = last;
                MarkCategory(last);
            }
        } else if (start < 1 || start > 9) {
            state_.CurrentCategory = 0;
        }

        i = 4;
        const bool normal = s.value(Slot::WindowNormal) == 1;
        // showNormal and showMaximized would also show a hidden window, too early for startUp. A
        // hidden window only has its state flag set, which takes effect when it is shown.
        if (isVisible())
            normal ? showNormal() : showMaximized();
        else
            setWindowState(normal ? windowState() & ~Qt::WindowMaximized
                                  : windowState() | Qt::WindowMaximized);

        i = 5;
        for (int k = 1; k <= 8; ++k) {
            // An empty title or one of more than 25 characters gives way to the default name, in
            // the settings too.
            if (s[Slot::categoryTitle(k)].isEmpty() || s[Slot::categoryTitle(k)].size() > 25)
                s[Slot::categoryTitle(k)] = Categories::defaultName(k);
            categoryButton_[static_cast<size_t>(k)]->setText(s[Slot::categoryTitle(k)]);
            // Comes after setText, because the menu entry takes its caption from the button.
            nameCategoryEntry(k);
        }

        i = 6;
        const double rows = s.value(Slot::TableRows);
        // A row count outside the limits, such as 0 from an empty setting, gives the full table.
        table_->setRowCount(rows >= MinTableRows && rows <= CategoryTable::Rows
                                ? static_cast<int>(rows)
                                : CategoryTable::Rows);

        i = 7;
        table_->setColumnsResizable(s.value(Slot::ColumnsFixed) != 1);

        // A font the system lacks is replaced by the closest one it has.
        i = 8;
        QFont font = table_->tableFont();
        if (!s[Slot::TableFontName].isEmpty())
            font.setFamily(s[Slot::TableFontName]);
        const double size = s.value(Slot::TableFontSize);
        // Sizes from 1 up to but not including 30 are used: 29.5 is kept, while 30 becomes 9.6.
        font.setPointSizeF(size >= 1 && size < 30 ? size : 9.6);
        // Only the exact text False turns bold off, so an empty setting gives a bold font.
        font.setBold(s[Slot::TableFontBold] != QLatin1String("False"));
        table_->setTableFont(font);

        i = 9;
        if (!s[Slot::VehicleName].isEmpty()) {
            MaintenanceWarning::LoadWarningData(state_);
            updateMaintenanceWarning();
        }

        i = 10;
        if (s.value(Slot::StartupVehicle) == 2) {
            // The main window has to be up and laid out before the list opens over it. Its size
            // and table rows were set in the parts above.
            showOnce(true);
            ChooseVehicle list(state_, *this, this);
            runDialog(list);
        }

        i = 11;
        ConfigureColumns();
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Error setting default setup preferences"), f, i, i, 0);
    }
}

} // namespace mainapp
