#pragma once

#include "components/dialogs/ModalWindow.h"

#include <array>
#include <vector>

class AppState;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace mainapp {

// The table sort window: the direction, and one frame of field options for
// the current category (the other frames hidden). "Sort" reloads the category
// from its file and sorts it; the sorted rows stay in memory, unsaved.
class Sorter : public ModalWindow {
    Q_OBJECT
public:
    Sorter(AppState& state, QWidget* mainWindow);

    // The field chosen: 1 on opening, the index of the option last chosen,
    // 0 once the window has closed.
    int sortColumn() const { return sortColumn_; }
    // The "Sort" button.
    void sort();

    // The frame of a category's options (1 fuel, 2 maintenance, 3 repairs,
    // 4 to 8 the simple expenses) and its option `index` (from 1).
    QGroupBox* frame(int category) const;
    QRadioButton* option(int category, int index) const;

public slots:
    void done(int result) override;

private:
    void buildControls();
    void openWindow();
    QGroupBox* buildFrame(const char* name, int category, const char* optionName,
                          const char* errorMessage);
    void chooseOption(int index, const char* errorMessage);

    AppState& state_;
    int sortColumn_ = 1;

    QGroupBox* sortTypeFrame_ = nullptr;
    std::array<QRadioButton*, 3> sortOrder_{};
    QGroupBox* gasFrame_ = nullptr;
    QGroupBox* maintFrame_ = nullptr;
    QGroupBox* repairFrame_ = nullptr;
    QGroupBox* threeColFrame_ = nullptr;
    // GOB(1..9), MaintOB(1..8), MOB(1..6) and OOB(1..3), index 0 unused.
    std::array<std::vector<QRadioButton*>, 4> options_{};
    QPushButton* sortButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace mainapp
