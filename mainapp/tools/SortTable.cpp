/*
 * Sorts the current category's rows in two stages: an order is worked out first, then applied to
 * the rows. sortCategory checks the category, reloads it, picks how the field is compared and
 * hands over to SortTable, which does both stages. The split decides how a failure is handled:
 * while the order is being worked out no row has moved, so the failure is only reported; once rows
 * are moving, the category is loaded again. Notes about bad dates or numbers wait until the new
 * order is in place.
 */
#include "mainapp/tools/SortTable.h"

#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/CaughtFailure.h"
#include "data/Units.h"
#include "mainapp/tools/SortKeys.h"
#include "mainapp/tools/SortOptions.h"

#include <vector>

namespace mainapp {

namespace TableSort {

void sortCategory(AppState& state, int field, int direction)
{
    const int category = state.CurrentCategory;
    int step = 1;
    try {
        if (category < 1 || category > 8)
            return;
        step = 2;
        if (LoadCategory(state, category) != 0)
            return;
        step = 3;
        // Field 1 is compared as a date in every category, without asking SortOptions::kind;
        // SortTable accepts that same pair in its own check.
        const int kind = field == 1 ? SortOptions::DateKind : SortOptions::kind(category, field);
        step = 4;
        const int d =
            direction == SortOptions::Descending ? SortOptions::Descending : SortOptions::Ascending;
        step = 5;
        if (state.CategoryRowCount < 2)
            // Nothing is reordered, but the reload may have dropped edits.
            state.ui->tableRedisplay();
        SortTable(state, kind, field, d);
    } catch (...) {
        state.ReportError(QStringLiteral("Error preparing for sorting"), caughtFailure(), step,
                          category, field, 0, QStringLiteral("Table not sorted."));
    }
}

void SortTable(AppState& state, int kind, int field, int direction)
{
    const int rows = state.CategoryRowCount;
    if (rows < 2)
        return;
    BusyPointer busy(state);
    CategoryTable& data = state.CategoryData;
    const int category = state.CurrentCategory;
    SortKeys::Notes notes;
    std::vector<int> order;
    int step = 3;
    int row = 0;
    try {
        // A kind that does not belong to this field ends the call before a row is touched, so
        // DataChanged stays as it was.
        const bool known = kind == SortOptions::kind(category, field) ||
                           (kind == SortOptions::DateKind && field == 1);
        if (!known)
            return;
        if (kind == SortOptions::DateKind || kind == SortOptions::NumberKind) {
            step = kind == SortOptions::DateKind ? 3 : 4;
            // The notes are gathered while the keys are written. A text sort writes no keys, so it
            // has no notes to show.
            SortKeys::writeKeys(data, rows, category, kind, field, direction,
                                Units::Conversion::of(state.settings), state.today(), notes, row);
            order = SortKeys::keyOrder(data, rows);
        } else if (kind == SortOptions::TextKind) {
            step = 5;
            order = SortKeys::textOrder(data, rows, field, direction);
        } else {
            return;
        }
    } catch (...) {
        busy.release();
        state.DataChanged = 0;
        state.ReportError(QStringLiteral("Error while preparing to sort table"), caughtFailure(),
                          step, row, field, 0, QStringLiteral("Table not sorted"));
        return;
    }

    try {
        SortKeys::applyOrder(data, order);
    } catch (...) {
        busy.release();
        const Failure failure = caughtFailure();
        state.ReportError(QStringLiteral("Error during sorting"), failure, step, category, field, 0,
                          QStringLiteral("Will restore previous data."));
        // applyOrder may have stopped with some rows moved and others not, so the category is read
        // again and the half-done order is dropped.
        LoadCategory(state, category);
        state.DataChanged = 0;
        state.ui->tableRedisplay();
        return;
    }

    // The rows are reordered from here on, whatever the notes do.
    state.DataChanged = 1;
    step = 7;
    try {
        if (notes.invalidDate) {
            notes.invalidDate = false;
            busy.release();
            state.report.show(
                QStringLiteral("Note:  One or more of the dates is in an invalid format"));
        }
        if (notes.invalidNumber) {
            notes.invalidNumber = false;
            busy.release();
            state.report.show(
                QStringLiteral("Note:  One or more of the numbers is in an invalid format"));
        }
        state.ui->tableRedisplay();
    } catch (...) {
        busy.release();
        state.ReportError(QStringLiteral("Error while preparing to sort table"), caughtFailure(),
                          step, row, field);
    }
}

} // namespace TableSort

} // namespace mainapp
