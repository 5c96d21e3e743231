#pragma once

#include "components/dialogs/ModalWindow.h"

class AppState;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mainapp {

// The table filler: the user enters a total cost, a starting date, a number
// of months and a description; "Test" shows the monthly share and "Enter Into
// Table" appends one row per month to the current simple-expense table. The
// rows stay in memory, unsaved, until the main window saves them.
class TableFiller : public ModalWindow {
    Q_OBJECT
public:
    // `tableRows` is the number of rows the main table offers.
    TableFiller(AppState& state, QWidget* mainWindow, int tableRows);

    // The "Test" button: returns FillerTest's answer (1 refused, 0 accepted).
    int test();
    // The "Enter Into Table" button.
    void enterIntoTable();

protected:
    // The key filters of the three boxes that have one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    bool filterKey(QLineEdit* box, QKeyEvent* event);

    AppState& state_;
    int tableRows_;

    QLineEdit* descriptionBox_ = nullptr;
    QLineEdit* costBox_ = nullptr;
    QLineEdit* dateBox_ = nullptr;
    QLineEdit* monthsBox_ = nullptr;
    QLabel* expenseLabel_ = nullptr;
    QPushButton* testButton_ = nullptr;
    QPushButton* enterButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace mainapp
