#include "mainapp/common/ChangeWarning.h"

#include "components/grid/DataGrid.h"
#include "data/AppState.h"
#include "data/MessageBox.h"

namespace mainapp {

int askChangeWarning(AppState& state, DataGrid& table, int& step)
{
    step = 1;
    if (table.editMode()) {
        table.setEditMode(false);
        state.ui->processEvents();
    }
    step = 2;
    int answer = 0;
    // Yes drops the edits: a Return that was meant for the table keeps them.
    if (state.DataChanged == 1)
        answer = state.report.show(
            QStringLiteral("Data has changed, but has not been saved.  Continue anyway?"),
            MessageBox::YesNoQuestion | MessageBox::SecondButtonDefault, QStringLiteral("Caution"));
    step = 3;
    if (answer == MessageBox::AnswerYes || answer == 0)
        state.DataChanged = 0;
    return answer;
}

} // namespace mainapp
