#pragma once

#include "components/GuiHooks.h"
#include "components/dialogs/ModalWindow.h"
#include "components/grid/DataGrid.h"

#include <QMainWindow>
#include <QPrinter>

#include <functional>
#include <memory>

class CommonDialogs;
class Graph;
class GuidancePanel;
class HelpKey;
class QAction;
class QMenu;

namespace graphs {

class GraphState;

// The graphing program's main window: the chart `Graph` (hidden until a graph
// is built) under the menus that choose the vehicle, open the graph selection
// and the setup, print, copy, help and exit. It never writes a file.
class RuvexGraph : public QMainWindow {
    Q_OBJECT
public:
    RuvexGraph(GraphState& state, CommonDialogs& dialogs, QWidget* parent = nullptr);
    ~RuvexGraph() override;

    // Reads the settings, checks the vehicle, shows the window maximised and,
    // with a vehicle, opens the graph selection.
    void startUp();

    // Which menu entries are available and whether the graph shows, from the
    // vehicle and the graph shown.
    void WindowAvailability();

    // The menu commands.
    void openVehicleList();
    void openGraphSelection();
    void openSetup();
    void printGraph(bool colour);
    void copyGraph(bool colour);
    void openHelp();
    void showAbout();
    void exitGraphs();

    // Shows the chart with what it now holds, or hides it.
    void showGraph(bool shown);

    Graph* graph() const { return graph_; }
    QPrinter& printer() { return printer_; }
    GuiHooks& hooks() { return hooks_; }

    // Tests run the modal windows through this instead of exec().
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    // Where the help document is looked for (by default beside the program).
    void setProgramDir(const QString& dir) { programDir_ = dir; }
    // How the program ends (by default the application quits).
    void setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    // The help window at `section` of the document, else at the graphs
    // chapter.
    void openHelpAt(const QString& section);
    void resizeGraph();
    // While no graph shows: what to do next, for the vehicle or the lack of one.
    void showGuidance(bool vehicle, bool shown);
    int runDialog(QDialog& dialog);
    QString programDir() const;

    GraphState& state_;
    CommonDialogs& dialogs_;
    GuiHooks hooks_;
    QPrinter printer_;
    DialogRunner runDialog_;
    QString programDir_;
    std::function<void()> quit_;

    QWidget* graphArea_ = nullptr;
    Graph* graph_ = nullptr;
    GuidancePanel* guidance_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* chooseVehicleAction_ = nullptr;
    QAction* setupAction_ = nullptr;
    QMenu* copyMenu_ = nullptr;
    QAction* copyBWAction_ = nullptr;
    QAction* copyColorAction_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QAction* printBWAction_ = nullptr;
    QAction* printColorAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* graphsAction_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QAction* viewHelpAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    HelpKey* helpKey_ = nullptr;
};

} // namespace graphs
