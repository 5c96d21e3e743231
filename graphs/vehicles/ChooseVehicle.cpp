/*
 * Shows the vehicle list in a grid and makes the chosen row the current vehicle. The grid gets its
 * cells through this window: cellValue reads them from table_ and cellStored puts edited text back
 * there. Loading sets the widths before the window is fitted to them, and fills the table before
 * the grid is told to display it. Selecting goes through GraphVehicleList, after which the name
 * shown and the main window's title are taken from the settings. Closing detaches the grid before
 * the table is emptied.
 */
#include "graphs/vehicles/ChooseVehicle.h"

#include "components/FixedColours.h"
#include "components/widgets/Accessibility.h"
#include "data/CaughtFailure.h"
#include "data/MessageBox.h"
#include "data/SettingsSlots.h"
#include "graphs/logic/GraphState.h"
#include "graphs/vehicles/GraphVehicleList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace graphs {

namespace {
constexpr int FileColumn = 5;
} // namespace

ChooseVehicle::ChooseVehicle(GraphState& state, QWidget* mainWindow)
    : ModalWindow(mainWindow), state_(state)
{
    setHelpSection(QStringLiteral("graph-vehicle-list"));
    buildControls();
    loadForm();
}

void ChooseVehicle::buildControls()
{
    setObjectName(QStringLiteral("ChooseVehicle"));
    setWindowTitle(QStringLiteral("Vehicle List"));

    currentVehicleLabel_ = new QLabel(QStringLiteral("Current Vehicle:"), this);
    currentVehicleLabel_->setObjectName(QStringLiteral("Label1"));
    namePanel_ = new QLabel(this);
    namePanel_->setObjectName(QStringLiteral("NamePanel"));
    namePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    namePanel_->setMinimumWidth(200);
    namePanel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    namePanel_->setAccessibleName(QStringLiteral("Current Vehicle"));

    vehicleGrid_ = new DataGrid(VehicleTable::Fields, this);
    vehicleGrid_->setObjectName(QStringLiteral("VehicleGrid"));
    vehicleGrid_->setAccessibleName(QStringLiteral("Vehicle List"));
    const char* const captions[] = {"Name", "Start Date", "Start Mi|Hr", "Type", "File Name"};
    // Grid columns count from 1, while the captions and the width array count from 0, hence the c
    // - 1.
    for (int c = 1; c <= VehicleTable::Fields; ++c) {
        vehicleGrid_->setColumnCaption(c, c == VehicleList::StartField
                                              ? VehicleList::startCaption(state_.settings)
                                              : QString::fromLatin1(captions[c - 1]));
        // Gives the columns a usable width at once; loadForm sets them again after asking for the
        // stored ones.
        vehicleGrid_->setColumnWidthUnits(c, VehicleListFiles::DesignWidths.at(c - 1));
    }
    vehicleGrid_->setHandler(this);

    selectVehicleButton_ = new QPushButton(QStringLiteral("&Select"), this);
    selectVehicleButton_->setObjectName(QStringLiteral("SelectVehicleButton"));
    closeButton_ = new QPushButton(QStringLiteral("&Close"), this);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    // Enter belongs to the grid's editor, never to a default button.
    for (QPushButton* b : {selectVehicleButton_, closeButton_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(selectVehicleButton_, &QPushButton::clicked, this, [this] { SelectVehicle(); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(currentVehicleLabel_);
    top->addWidget(namePanel_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectVehicleButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(vehicleGrid_, 1);
    layout->addLayout(buttons);

    setTabOrder(vehicleGrid_, selectVehicleButton_);
    setTabOrder(selectVehicleButton_, closeButton_);
    vehicleGrid_->setFocus();
    // Also the least width the window opens with, since fitColumns only widens it.
    resize(620, 420);
}

void ChooseVehicle::loadForm()
{
    int step = 1;
    try {
        fetchStopped_ = false;
        step = 2;
        // Starts from the design widths, so a column that loadWidths does not replace keeps its
        // own.
        ListColumnWidths widths = VehicleListFiles::DesignWidths;
        GraphVehicleList::loadWidths(state_, widths);
        for (int c = 1; c <= VehicleTable::Fields; ++c)
            vehicleGrid_->setColumnWidthUnits(c, widths.at(static_cast<size_t>(c - 1)));
        step = 3;
        vehicleGrid_->setRowCount(VehicleTable::Rows);
        vehicleGrid_->setColumnColours(FileColumn, FixedColours::DarkGrey, Qt::white);
        // A table colour setting that gives no colour falls back to black.
        const QColor accent = FixedColours::fromNumber(state_.settings.value(Slot::TableColour))
                                  .value_or(QColor(Qt::black));
        vehicleGrid_->setAccentColours(accent, accent);
        step = 4;
        // Needs the final column widths from step 2, and comes before the placing because it
        // changes the window's width.
        fitColumns();
        placeOnScreen();
        step = 5;
        GraphVehicleList::loadTable(state_, table_);
        vehicleGrid_->redisplay();
        step = 6;
        Accessibility::showFigure(namePanel_, state_.settings[Slot::VehicleName]);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error loading graphs vehicle list form"),
                           caughtFailure(), step, 0, 0);
    }
}

void ChooseVehicle::fitColumns()
{
    // Adds up all that stands beside the cells: row header, scroll bar and both frame edges. Size
    // hints are used because they can be had before the window is laid out.
    int width = vehicleGrid_->verticalHeader()->sizeHint().width() +
                vehicleGrid_->verticalScrollBar()->sizeHint().width() +
                2 * vehicleGrid_->frameWidth();
    // columnWidth is the table view's own call and counts columns from 0, unlike
    // setColumnWidthUnits above.
    for (int c = 0; c < VehicleTable::Fields; ++c)
        width += vehicleGrid_->columnWidth(c);
    const QMargins m = layout()->contentsMargins();
    width += m.left() + m.right();
    if (const QScreen* s = screen())
        width = std::min(width, s->availableGeometry().width());
    // With the starting width of 620, columns needing 540 leave it at 620 and columns needing 900
    // widen it to 900; on a screen 800 wide, the 900 is first cut to 800.
    resize(std::max(width, this->width()), height());
}

void ChooseVehicle::placeOnScreen()
{
    placeWindow();
    // A negative x would put the left edge, and with it the first columns, off the screen.
    if (x() < 0)
        move(0, y());
}

QString ChooseVehicle::cellValue(int row, int column)
{
    // After a failure that the user did not answer with OK, cells come back empty without a new
    // message for each one.
    if (fetchStopped_)
        return QString();
    try {
        return VehicleList::shownField(state_.settings, table_, row, column);
    } catch (...) {
        // Silenced while the box is up, so the repaints it causes ask nothing.
        fetchStopped_ = true;
        const int answer =
            state_.ReportError(QStringLiteral("Error fetching data for graphs vehicle list"),
                               caughtFailure(), 1, row, column, MessageBox::OkCancelQuestion);
        // OK lets the other cells be fetched again, and a further failure asks again. Another
        // answer keeps fetching stopped until the list is loaded anew or closed. The cell that
        // failed is empty in both cases.
        fetchStopped_ = answer != MessageBox::AnswerOk;
    }
    return QString();
}

void ChooseVehicle::cellStored(int row, int column, const QString& text)
{
    try {
        // keptField turns the typed text into the form the table holds. It runs before setText, so
        // if it throws, the cell keeps its old text.
        table_.setText(row, column,
                       VehicleList::keptField(state_.settings, table_, row, column, text));
    } catch (...) {
        state_.ReportError(QStringLiteral("Error updating graphs vehicle list table"),
                           caughtFailure(), 1, row, column);
    }
}

void ChooseVehicle::doubleClicked()
{
    try {
        // Does the same as the Select button. SelectVehicle reports its own failures, so the
        // handler here only meets one that escapes from there.
        SelectVehicle();
    } catch (...) {
        state_.ReportError(QStringLiteral("Error with graphs vehicle grid double-click"),
                           caughtFailure(), 1, 0, 0);
    }
}

void ChooseVehicle::SelectVehicle()
{
    try {
        // A cell being edited counts with its typed text.
        if (vehicleGrid_->editMode())
            vehicleGrid_->setEditMode(false);
        // A refused row changes neither the name panel nor the title. The reason is shown if there
        // is one; an empty reason means nothing is said. The window stays open after a refusal and
        // after a success alike, until it is closed.
        if (!GraphVehicleList::select(state_, table_, vehicleGrid_->currentRow())) {
            const QString why = GraphVehicleList::refusal(table_, vehicleGrid_->currentRow());
            if (!why.isEmpty())
                state_.report.show(why, MessageBox::OkExclamation);
            return;
        }
        Accessibility::showFigure(namePanel_, state_.settings[Slot::VehicleName]);
        // The window may have been opened without a main window, and then there is no title to
        // change.
        if (QWidget* main = mainWindow())
            main->setWindowTitle(GraphVehicleList::caption(state_.settings));
    } catch (...) {
        state_.ReportError(QStringLiteral("Error selecting vehicle"), caughtFailure(), 1,
                           vehicleGrid_->currentRow(), 0);
    }
}

void ChooseVehicle::done(int result)
{
    try {
        fetchStopped_ = false;
        // Comes before the table is cleared, so that a repaint during closing does not ask for
        // rows that are gone.
        vehicleGrid_->setHandler(nullptr);
        table_.clear();
    } catch (...) {
        state_.ReportError(QStringLiteral("Error exiting vehicle list form"), caughtFailure(), 1, 0,
                           0);
    }
    // Outside the try, so the window closes even when the clean-up failed. Both the Close button,
    // through reject, and an accept end up here.
    ModalWindow::done(result);
}

} // namespace graphs
