#pragma once

#include "components/dialogs/ModalWindow.h"

#include <array>

class Graph;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace graphs {

class GraphState;

// The graph setup window ("Graphs Setup"): restyles the graph on screen
// (title, font, grid lines, thick lines, y origin, stacking, 3-D, line
// statistics), redrawing it after each change, and keeps the choices in the
// graph options for the graphs built after it.
class Setup : public ModalWindow {
    Q_OBJECT
public:
    Setup(GraphState& state, Graph& graph, QWidget* mainWindow);

    // CB(1) to CB(10), index 1 to 10.
    QCheckBox* box(int i) const { return graphOption_.at(static_cast<size_t>(i)); }

private:
    void buildControls();
    void loadForm();
    void setAvailability();
    void checkBoxChanged(int i, bool on);
    void clearLineStats();
    void fontFamilyClicked(int f);
    void fontSizeClicked(int k);
    void setTitle();
    // Draws the chart again; a failure is reported with `message`.
    void redraw(const QString& message, int context1, int context2);

    GraphState& state_;
    Graph& graph_;
    // Set while the window fills its controls, so they do not act.
    bool loading_ = false;

    QGroupBox* titleFrame_ = nullptr;
    QLineEdit* titleBox_ = nullptr;
    QPushButton* textSetButton_ = nullptr;
    std::array<QRadioButton*, 3> fontFamilyOB_{};
    std::array<QRadioButton*, 5> fontSizeOB_{};
    QButtonGroup* families_ = nullptr;
    QButtonGroup* sizes_ = nullptr;
    QGroupBox* optionFrame_ = nullptr;
    std::array<QCheckBox*, 11> graphOption_{};
    QGroupBox* lineStatsPanel_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

} // namespace graphs
