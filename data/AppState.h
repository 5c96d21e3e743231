#pragma once

#include "CategoryTable.h"
#include "ColumnWidths.h"
#include "ErrorReport.h"
#include "Settings.h"
#include "UiHooks.h"

#include <QDate>

#include <functional>

// The program-wide state of one program, handed to every window by reference.
// Tests build a fresh one for each case.
class AppState {
public:
    AppState(MessageBox& box, QString errorTitle, QString programTitle)
        : report(box, std::move(errorTitle), std::move(programTitle))
    {
    }

    Settings settings;
    CategoryTable CategoryData;
    int CategoryRowCount = 0;
    int CurrentCategory = 0;
    ColumnWidthTable ColumnWidths;
    int DataChanged = 0;
    // False while CategoryData holds only part of its file (a read that
    // failed part-way, or a file with more rows than the table): the next
    // save asks before it cuts the file.
    bool CategoryReadWhole = true;
    bool FetchStopped = false;

    ErrorReport report;
    UiHooks* ui = &noUi_;

    // Today's date; tests fix it so they do not depend on the calendar.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // Back to the hooks that do nothing (when the window that set them goes).
    void resetUi() { ui = &noUi_; }

    int ReportError(const QString& message, const Failure& failure, int step, int context1,
                    int context2, int buttons = 0, const QString& extra = QString())
    {
        return report.ReportError(message, failure, step, context1, context2, buttons, extra);
    }

    // The report of a failed grid request (a cell's text or colours), asked
    // with OK and Cancel. The grid asks while it paints: the requests stay
    // silenced while the box is up, so the repaints it causes cannot raise a
    // second box inside the first; OK lets them go on, Cancel keeps them
    // silenced until a category is chosen again.
    int ReportRequestFailure(const QString& message, const Failure& failure, int step, int row,
                             int column)
    {
        FetchStopped = true;
        const int answer = ReportError(message, failure, step, row, column, 33);
        FetchStopped = answer != 1;
        return answer;
    }

private:
    UiHooks noUi_;
};

// Shows the busy pointer for its lifetime, so every path restores it.
class BusyPointer {
public:
    explicit BusyPointer(AppState& state) : BusyPointer(state.ui) {}
    explicit BusyPointer(UiHooks* ui) : ui_(ui) { ui_->setBusy(true); }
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
    UiHooks* ui_;
    bool active_ = true;
};

namespace ProgramTitles {
inline const QString Main = QStringLiteral("Ruvex V3.8");
inline const QString MainError = QStringLiteral("Ruvex Error");
inline const QString Graphs = QStringLiteral("Ruvex Graphs V3.8");
inline const QString GraphsError = QStringLiteral("Ruvex Graphs Error");
inline const QString VersionText = QStringLiteral("3.8");
inline const QString VersionTag = QStringLiteral("38");
} // namespace ProgramTitles
