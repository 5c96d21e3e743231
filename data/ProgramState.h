#pragma once

#include "data/ErrorReport.h"
#include "data/Settings.h"
#include "data/WindowHooks.h"

#include <QDate>
#include <QString>

#include <functional>

// What the state of either program holds alike: the 50 settings, the one
// error report with the program's titles, the hooks into its windows and the
// calendar. Each program's own state adds its tables.
class ProgramState {
public:
    ProgramState(MessageBox& box, QString errorTitle, QString programTitle)
        : report(box, std::move(errorTitle), std::move(programTitle))
    {
    }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    Settings settings;
    ErrorReport report;
    WindowHooks* ui = &noUi_;

    // Today's date; tests fix it so they do not depend on the calendar.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // Back to the hooks that do nothing (when the window that set them goes).
    void resetUi() { ui = &noUi_; }

    int ReportError(const QString& message, const Failure& failure, int step, int context1,
                    int context2, int buttons = 0, const QString& extra = QString())
    {
        return report.ReportError(message, failure, step, context1, context2, buttons, extra);
    }

private:
    WindowHooks noUi_;
};

// Shows the busy pointer for its lifetime, so every path restores it.
class BusyPointer {
public:
    explicit BusyPointer(ProgramState& state) : BusyPointer(state.ui) {}
    explicit BusyPointer(WindowHooks* ui) : ui_(ui) { ui_->setBusy(true); }
    ~BusyPointer() { release(); }
    void release()
    {
        if (active_) {
            active_ = false;
            ui_->setBusy(false);
        }
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    WindowHooks* ui_;
    bool active_ = true;
};

// RUVEX_VERSION is the project's version, "3.8", set once in the build; the
// tag stays "38" as it is part of the file names of the programs and the help.
namespace ProgramTitles {
inline const QString Main = QStringLiteral("Ruvex V" RUVEX_VERSION);
inline const QString MainError = QStringLiteral("Ruvex Error");
inline const QString Graphs = QStringLiteral("Ruvex Graphs V" RUVEX_VERSION);
inline const QString GraphsError = QStringLiteral("Ruvex Graphs Error");
inline const QString VersionText = QStringLiteral(RUVEX_VERSION);
inline const QString VersionTag = QStringLiteral("38");
} // namespace ProgramTitles
