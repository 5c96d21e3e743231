#pragma once

#include "data/CategoryTable.h"
#include "data/ColumnWidths.h"
#include "data/ProgramState.h"

// The program-wide state of one program, handed to every window by reference.
// Tests build a fresh one for each case.
class AppState : public ProgramState {
public:
    AppState(MessageBox& box, QString errorTitle, QString programTitle)
        : ProgramState(box, std::move(errorTitle), std::move(programTitle))
    {
    }

    CategoryTable CategoryData;
    int CategoryRowCount = 0;
    int CurrentCategory = 0;
    ColumnWidthTable ColumnWidths;
    int DataChanged = 0;
    // False while CategoryData holds only part of its file (a read that
    // failed part-way, or a file with more rows than the table): the next
    // save asks before it cuts the file.
    bool categoryReadWhole = true;
    bool FetchStopped = false;

    // The report of a failed grid request (a cell's text or colours), asked
    // with OK and Cancel. The grid asks while it paints: the requests stay
    // silenced while the box is up, so the repaints it causes cannot raise a
    // second box inside the first; OK lets them go on, Cancel keeps them
    // silenced until a category is chosen again.
    int reportRequestFailure(const QString& message, const Failure& failure, int step, int row,
                             int column)
    {
        FetchStopped = true;
        const int answer = ReportError(message, failure, step, row, column, 33);
        FetchStopped = answer != 1;
        return answer;
    }
};
