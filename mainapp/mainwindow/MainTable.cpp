/*
 * Passes each request of the grid on to TableCells or MaintenanceWarning and hands the answer back
 * through the return value, the reference arguments or the grid itself. A Failure thrown while a
 * cell is read, checked, stored or filtered by key is caught and reported here, so it does not
 * travel on into the grid. Edits raise DataChanged in the shared AppState.
 */
#include "mainapp/mainwindow/MainTable.h"

#include "data/AppState.h"
#include "data/MessageBox.h"
#include "mainapp/logic/MaintenanceWarning.h"
#include "mainapp/logic/TableCells.h"

namespace mainapp {

QString MainTable::cellValue(int row, int column)
{
    try {
        return TableCells::cellValue(state_, row, column);
    } catch (const Failure& f) {
        state_.reportRequestFailure(QStringLiteral("Error inserting data into table"), f, 1, row,
                                    column);
    }
    return QString();
}

void MainTable::cellCommitted(int row, int column, QString& text)
{
    try {
        const QString message = TableCells::checkCell(state_, row, column, text);
        if (!message.isEmpty())
            state_.report.show(message);
    } catch (const Failure& f) {
        // text belongs to the caller, so clearing it means an entry whose check failed does not go
        // back as it was typed.
        text.clear();
        state_.ReportError(QStringLiteral("Error testing format of input"), f, 1, row, column);
    }
}

void MainTable::cellStored(int row, int column, const QString& text)
{
    try {
        TableCells::storeCell(state_, row, column, text);
    } catch (const Failure& f) {
        // Any answer but OK sets FetchStopped, which Ruvex::chooseCategory lowers again.
        if (state_.ReportError(QStringLiteral("Error saving table data to memory"), f, 1, row,
                               column, MessageBox::OkCancelQuestion) != MessageBox::AnswerOk)
            state_.FetchStopped = true;
    }
}

void MainTable::cellChanged()
{
    state_.DataChanged = 1;
}

void MainTable::keyPress(int& key, bool editing)
{
    const int code = key;
    try {
        const int row = grid_.currentRow();
        const int column = grid_.currentColumn();
        const TableCells::KeyResult r = TableCells::filterKey(state_, row, column, editing, code);
        if (r.dataChanged)
            state_.DataChanged = 1;
        // If filterKey throws, this line is not reached and the caller's key stays as pressed.
        key = r.key;
        if (r.startEdit)
            grid_.setEditMode(true);
        if (r.setText)
            grid_.setCurrentText(column, r.text);
    } catch (const Failure& f) {
        state_.ReportError(QStringLiteral("Keyboard filter error"), f, 1, state_.CurrentCategory,
                           code);
    }
}

void MainTable::cellColour(int row, int column, QColor& text, QColor& background)
{
    MaintenanceWarning::cellColourRequest(state_, row, column, text, background);
}

} // namespace mainapp
