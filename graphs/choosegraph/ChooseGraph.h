#pragma once

#include "components/dialogs/ModalWindow.h"

#include <array>
#include <functional>
#include <memory>

class GraphSettings;
class GuiHooks;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace graphs {

class GraphState;

// The graph selection window: the user picks one of the fifteen graph kinds
// and a date and mile (or hour) range; "Create Graph" checks the range, builds
// the graph into the chart while the progress bar runs, has the main window
// show it and closes. A refused or failed build leaves the window open.
class ChooseGraph : public ModalWindow {
    Q_OBJECT
public:
    static constexpr int KindCount = 15;

    // `showGraph(false)` hides the main window's graph; `showGraph(true)` has
    // the chart draw what it now holds and shows it.
    ChooseGraph(GraphState& state, GraphSettings& chart, std::function<void(bool shown)> showGraph,
                QWidget* mainWindow);
    ~ChooseGraph() override;

    // The "Create Graph" button: true when the graph was built (the window
    // has closed).
    bool createGraph();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setDefaults();
    bool filterKey(QLineEdit* box, QKeyEvent* event);

    GraphState& state_;
    GraphSettings& chart_;
    std::function<void(bool)> showGraph_;
    std::unique_ptr<GuiHooks> ui_;

    std::array<QRadioButton*, KindCount> graphOption_{};
    QButtonGroup* kinds_ = nullptr;
    QGroupBox* fuelLabel_ = nullptr;
    QLabel* vehicleName_ = nullptr;
    QLineEdit* startDateBox_ = nullptr;
    QLineEdit* endDateBox_ = nullptr;
    QLineEdit* startMileBox_ = nullptr;
    QLineEdit* endMileBox_ = nullptr;
    QLabel* startMileLabel_ = nullptr;
    QLabel* endMileLabel_ = nullptr;
    QPushButton* createGraphButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QFrame* calculatingNote_ = nullptr;
    QProgressBar* meter_ = nullptr;
};

} // namespace graphs
