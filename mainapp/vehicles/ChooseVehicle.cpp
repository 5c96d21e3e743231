/*
 * Lets the user edit the vehicle list in a grid and make one of its rows the current vehicle.
 * table_ holds the rows, and the grid works on it through the handler methods: cellValue supplies
 * text, keyPress and cellCommitted filter and check entries, and cellStored writes them back.
 * state_.DataChanged marks unsaved edits; opening and a successful save clear it, and done asks
 * before closing. Actions on a row first end a pending edit, so that table_ is up to date.
 * SelectVehicle copies a row into the settings, which the main window then follows.
 */
#include "mainapp/vehicles/ChooseVehicle.h"

#include "components/FixedColours.h"
#include "data/AppState.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/SettingsFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/common/ChangeWarning.h"
#include "mainapp/logic/MaintenanceWarning.h"
#include "mainapp/vehicles/VehicleListHost.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace mainapp {

namespace {

// Character codes as keyPress receives them, followed by grid columns, which count from 1.
constexpr int Quote = 34;
constexpr int Comma = 44;
constexpr int Blank = 32;
constexpr int TypeColumn = 4;
constexpr int FileColumn = 5;

const QString SelectMessage =
    QStringLiteral("A vehicle name and file name must be entered before selecting");

QString lightStyle(const QColor& background, const QColor& text)
{
    return QStringLiteral("background-color: %1; color: %2;").arg(background.name(), text.name());
}

// Pasted text never passes the key filter, so a committed cell is held to the
// same characters the filter lets through.
void keepTypedCharacters(int column, QString& value)
{
    // Quotes turn into commas in all columns, as they do in keyPress: a pasted a"b is kept as a,b.
    value.replace(QLatin1Char('"'), QLatin1Char(','));
    if (column != FileColumn)
        return;
    QString kept;
    for (const QChar c : value) {
        // A comma is kept without asking fileNameCharacter, because a typed quote also arrives in
        // this column as a comma. Other characters are kept, exchanged or, on 0, dropped.
        const char16_t k =
            c == QLatin1Char(',') ? u',' : VehicleList::fileNameCharacter(c.unicode());
        if (k != 0)
            kept.append(QChar(k));
    }
    // Cut to length only after filtering, so dropped characters do not use up any of the allowed
    // length.
    value = kept.left(VehicleList::MaxFileNameLength);
}

// Paints what has just changed, such as a marked row, before a message box opens over it. User
// input is held back, so a waiting click cannot start another action in the middle of the current
// one.
void letWindowRepaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

// The host's window is preferred as parent, and the parent argument serves only when the host has
// none. host is kept as a reference and is still called from the destructor, so it must outlive
// this window.
ChooseVehicle::ChooseVehicle(AppState& state, VehicleListHost& host, QWidget* parent)
    : ModalWindow(host.hostWindow() ? host.hostWindow() : parent, 0), state_(state), host_(host)
{
    setHelpSection(QStringLiteral("vehicle-list"));
    buildControls();
    openWindow();
}

// Covers a window destroyed without passing through done, so the host is not left with a pointer
// to a deleted label. After a normal close the flag is already down and nothing happens here.
ChooseVehicle::~ChooseVehicle()
{
    unregisterLight();
}

void ChooseVehicle::buildControls()
{
    setObjectName(QStringLiteral("ChooseVehicle"));
    setWindowTitle(QStringLiteral("Vehicle List"));
    setModal(true);

    currentVehicleLabel_ = new QLabel(QStringLiteral("Current Vehicle:"), this);
    currentVehicleLabel_->setObjectName(QStringLiteral("Label1"));
    namePanel_ = new QLabel(this);
    namePanel_->setObjectName(QStringLiteral("NamePanel"));
    namePanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    namePanel_->setMinimumWidth(200);
    namePanel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    warningLight_ = new QLabel(this);
    warningLight_->setObjectName(QStringLiteral("MWLight"));
    warningLight_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    warningLight_->setAlignment(Qt::AlignCenter);
    warningLight_->setMinimumWidth(90);
    warningLight_->setStyleSheet(lightStyle(FixedColours::LightGrey, Qt::white));

    vehicleGrid_ = new DataGrid(VehicleTable::Fields, this);
    vehicleGrid_->setAccessibleName(QStringLiteral("Vehicle List"));
    vehicleGrid_->setObjectName(QStringLiteral("VehicleGrid"));
    // Captions and limits are in column order, so column c uses entry c - 1. The caption of the
    // StartField column is taken from the settings, and its entry here is not used.
    const char* const captions[] = {"Name", "Start Date", "Start Mi|Hr", "Type", "File Name"};
    const int limits[] = {35, 12, 10, 0, VehicleList::MaxFileNameLength};
    for (int c = 1; c <= VehicleTable::Fields; ++c) {
        vehicleGrid_->setColumnCaption(c, c == VehicleList::StartField
                                              ? VehicleList::startCaption(state_.settings)
                                              : QString::fromLatin1(captions[c - 1]));
        vehicleGrid_->setColumnMaxLength(c, limits[c - 1]);
        vehicleGrid_->setColumnWidthUnits(c, VehicleListFiles::DesignWidths.at(c - 1));
    }
    vehicleGrid_->setColumnsResizable(true);
    vehicleGrid_->setHandler(this);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Enter belongs to the grid's editor, never to a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    selectVehicleButton_ = button("SelectVehicleButton", "Select");
    deleteRowButton_ = button("DeleteRowButton", "Delete Row");
    saveButton_ = button("SaveButton", "Save Changes");
    closeButton_ = button("CloseButton", "Close");
    connect(selectVehicleButton_, &QPushButton::clicked, this, [this] { SelectVehicle(); });
    connect(deleteRowButton_, &QPushButton::clicked, this, [this] { deleteRow(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveChanges(); });
    // Saving is on the keyboard here as in the main window.
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, [this] { saveChanges(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { reject(); });

    auto* top = new QHBoxLayout;
    top->addWidget(currentVehicleLabel_);
    top->addWidget(namePanel_, 1);
    top->addWidget(warningLight_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectVehicleButton_);
    buttons->addWidget(deleteRowButton_);
    buttons->addWidget(saveButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(vehicleGrid_, 1);
    layout->addLayout(buttons);

    setTabOrder(vehicleGrid_, selectVehicleButton_);
    setTabOrder(selectVehicleButton_, deleteRowButton_);
    setTabOrder(deleteRowButton_, saveButton_);
    setTabOrder(saveButton_, closeButton_);
    vehicleGrid_->setFocus();
    resize(680, 440);
}

// Brings the window to its starting state and fills it. The step number goes into the error report
// and tells how far the setup had come.
void ChooseVehicle::openWindow()
{
    int step = 1;
    try {
        state_.DataChanged = 0;
        // cellValue answers with empty text while this flag is set, so it has to be down before
        // the grid asks for its first cells.
        state_.FetchStopped = false;
        step = 2;
        table_.clear();
        step = 3;
        // Filled with the design widths beforehand, so a column for which the loader sets nothing
        // keeps its design width.
        ListColumnWidths widths = VehicleListFiles::DesignWidths;
        LoadListColumnWidths(state_, widths);
        for (int c = 1; c <= VehicleTable::Fields; ++c)
            vehicleGrid_->setColumnWidthUnits(c, widths.at(static_cast<size_t>(c - 1)));
        step = 4;
        // The grid always offers the full capacity of the table; the rows after the last vehicle
        // are empty and are where new ones are typed.
        vehicleGrid_->setRowCount(VehicleTable::Rows);
        step = 5;
        vehicleGrid_->setColumnColours(FileColumn, FixedColours::DarkGrey, Qt::white);
        step = 6;
        const QColor accent = MaintenanceWarning::accentColour(state_);
        vehicleGrid_->setAccentColours(accent, accent);
        step = 7;
        placeWindow();
        step = 8;
        LoadVehicleList(state_, table_);
        vehicleGrid_->redisplay();
        step = 9;
        namePanel_->setText(state_.settings[Slot::VehicleName]);
        step = 10;
        warningLight_->setVisible(state_.settings.value(Slot::WarningOff) != 1);
        step = 11;
        const MaintenanceWarning::Colours light =
            MaintenanceWarning::lightColours(MaintenanceWarning::shownState(state_));
        warningLight_->setStyleSheet(lightStyle(light.background, light.text));
        // The host gets the light even when it is hidden. The flag goes up only after this call,
        // so unregisterLight takes back only what was handed over.
        host_.setWarningLight(warningLight_);
        lightRegistered_ = true;
        step = 12;
        warningLight_->setText(state_.settings[Slot::categoryTitle(2)]);
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error loading Vehicle List form"), failure, step, 0, 0);
    }
}

void ChooseVehicle::unregisterLight()
{
    if (lightRegistered_) {
        lightRegistered_ = false;
        host_.setWarningLight(nullptr);
    }
}

ListColumnWidths ChooseVehicle::gridWidths() const
{
    ListColumnWidths widths{};
    for (int c = 1; c <= VehicleTable::Fields; ++c) {
        // A dragged width comes back as a long fraction; two decimals keep
        // the file readable and are far below one pixel.
        widths.at(static_cast<size_t>(c - 1)) =
            std::round(vehicleGrid_->columnWidthUnits(c) * 100) / 100;
    }
    return widths;
}

// The text as the user sees it, which for a start reading can differ from what table_ holds. Use
// table_.text where the stored value is wanted.
QString ChooseVehicle::shownText(int row, int column) const
{
    return VehicleList::shownField(state_.settings, table_, row, column);
}

QString ChooseVehicle::cellValue(int row, int column)
{
    if (state_.FetchStopped)
        return QString();
    try {
        return shownText(row, column);
    } catch (const Failure& failure) {
        state_.reportRequestFailure(QStringLiteral("Error fetching data for vehicle list"), failure,
                                    1, row, column);
    }
    return QString();
}

// Checks an entry and may rewrite text in place; storing the outcome is left to cellStored.
void ChooseVehicle::cellCommitted(int row, int column, QString& text)
{
    try {
        validate(row, column, text);
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error validating vehicle list data"), failure, 1, row,
                           column);
    }
}

// Works on value in place: a good entry stays or is normalised, a refused one is replaced by
// earlier text. The Name and Type columns have no check beyond the character filter.
void ChooseVehicle::validate(int row, int column, QString& value)
{
    keepTypedCharacters(column, value);
    // An empty entry is accepted in every column, which is how a cell is cleared. This also covers
    // a file name of which the filter left nothing.
    if (value.isEmpty())
        return;
    // A refused entry gives the cell back what it held before the edit.

    if (column == 2) {
        const QDate date = Text::parseDate(value, state_.today());
        if (!date.isValid()) {
            state_.report.show(QStringLiteral("Invalid date entry"), MessageBox::Ok);
            value = table_.text(row, column);
        } else {
            // Dates are put into one short form, however they were typed.
            value = Text::shortDate(date);
        }
        return;
    }
    if (column == VehicleList::StartField) {
        if (!Text::isNumeric(value)) {
            state_.report.show(QStringLiteral("Invalid number format"), MessageBox::Ok);
            // Restored through shownText and not from table_, because the cell shows the reading
            // in the user's units and the stored figure may be in others.
            value = shownText(row, column);
        }
        return;
    }
    if (column != FileColumn)
        return;

    if (VehicleList::isReservedDeviceName(value)) {
        state_.report.show(
            QStringLiteral("Invalid file name (used by operating system for other purposes)."),
            MessageBox::Ok);
        value = table_.text(row, column);
        return;
    }
    // editStarted leaves a single dot when there is nothing to ask, and otherwise the file name
    // the row had when the edit began. Typing that same name again raises no question.
    if (fileNameMarker_ != QLatin1String(".") && fileNameMarker_ != value) {
        const int answer = state_.report.show(
            QStringLiteral("Note: Changing the filename for a vehicle which has previously had "
                           "data entered for it, will dissassociate the vehicle from that data.  "
                           "Continue?"),
            MessageBox::YesNoQuestion, ProgramTitles::Main);
        if (answer != MessageBox::AnswerYes) {
            value = fileNameMarker_;
            fileNameMarker_.clear();
            return;
        }
    }
    const QString previous = table_.text(row, FileColumn);
    // A Yes lets the search go on, so each further row with the same name is asked about
    // separately. If rows 2 and 5 both use van and row 7 is given van, two questions appear, and a
    // No to either restores the earlier name of row 7.
    for (int i = 1; i <= VehicleTable::Rows; ++i) {
        if (i == row || table_.text(i, FileColumn) != value)
            continue;
        const int answer = state_.report.show(
            QStringLiteral("Note: The filename \"") + value +
                QStringLiteral("\" is currently being used by another vehicle (") +
                table_.text(i, 1) +
                QStringLiteral(").  Using the same filename will cause both vehicles to use the "
                               "same data.  Continue?"),
            MessageBox::YesNoQuestion, ProgramTitles::Main);
        fileNameMarker_.clear();
        if (answer != MessageBox::AnswerYes) {
            // The row keeps the name it had; asking on about that name (or,
            // for a new row, about every empty row) would only repeat the
            // question the user has just declined.
            value = previous;
            return;
        }
    }
}

// Writes an entry into table_ in its stored form, which keptField derives from the shown text.
void ChooseVehicle::cellStored(int row, int column, const QString& text)
{
    if (state_.FetchStopped)
        return;
    try {
        // Leaving an untouched cell keeps it as it was in the file (nothing,
        // not a pair of quotes; the miles of a start reading shown in km).
        if (shownText(row, column) == text)
            return;
        const QString kept = VehicleList::keptField(state_.settings, table_, row, column, text);
        FieldValue& field = table_(row, column);
        // A text that looks different but comes to the same stored value changes nothing and does
        // not set DataChanged from here.
        if (field.toText() != kept) {
            field = FieldValue::text(kept);
            state_.DataChanged = 1;
        }
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error updating vehicle list table"), failure, 1, row,
                           column);
    }
}

// Sets the flag without looking at the text, and cellStored does not take it back. Closing can
// therefore ask even if the edit ended with the old value.
void ChooseVehicle::cellChanged()
{
    try {
        state_.DataChanged = 1;
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error setting vehicle grid change marker"), failure, 1,
                           state_.DataChanged, 0);
    }
}

// key is both input and result: left alone it passes, another code replaces it, and 0 drops it.
// Codes below 32, such as Enter, Backspace and Escape, pass in every column.
void ChooseVehicle::keyPress(int& key, bool editing)
{
    int step = 1;
    const int code = key;
    int column = 0;
    try {
        column = vehicleGrid_->currentColumn();
        if (key < Blank)
            return;
        step = 2;
        if (key == Quote) {
            // The Type column is never typed into; the quote does not cycle it.
            key = column == TypeColumn ? 0 : Comma;
            return;
        }
        step = 3;
        // Outside the Type column, a space on a cell that is not being edited opens the editor. It
        // is dropped itself, or the text would gain a blank.
        if (key == Blank && column != TypeColumn && !editing) {
            key = 0;
            vehicleGrid_->setEditMode(true);
            return;
        }
        switch (column) {
        case 2:
            step = 4;
            // Codes 47 to 57 are the slash and the digits, and 45 is the hyphen. A full stop is 46
            // and falls between them, so it is refused here although the next column takes it.
            if (!((key >= 47 && key <= 57) || key == 45))
                key = 0;
            break;
        case 3:
            step = 5;
            // Digits and the full stop only; a minus sign cannot be typed here.
            if (!((key >= 48 && key <= 57) || key == 46))
                key = 0;
            break;
        case TypeColumn:
            step = 6;
            // The key only chooses the next unit and is then dropped, so no character is ever
            // typed into this column.
            cycleUnit(key);
            key = 0;
            break;
        case FileColumn:
            step = 7;
            // The bound comes before the cast, which would cut a larger code down to 16 bits:
            // 0x10041 would turn into 0x41, the letter A.
            key = key <= 0xffff ? VehicleList::fileNameCharacter(static_cast<char16_t>(key)) : 0;
            break;
        default:
            break;
        }
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error filtering vehicle list key presses"), failure,
                           step, column, code);
    }
}

// Shared by keyPress and clicked; a click acts like the space key. unitForKey picks the unit from
// the present one and the key, and the same unit coming back means there is nothing to write.
void ChooseVehicle::cycleUnit(int key)
{
    try {
        if (vehicleGrid_->currentRow() < 1)
            return;
        const QString unit = vehicleGrid_->currentText(TypeColumn);
        const QString next = VehicleList::unitForKey(unit, key);
        if (next == unit)
            return;
        vehicleGrid_->setCurrentText(TypeColumn, next);
        // Committed at once, so each click or key moves one step on.
        vehicleGrid_->setEditMode(false);
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Toggle error in vehicle list"), failure, 1, 0, 0);
    }
}

void ChooseVehicle::editStarted()
{
    try {
        const int row = vehicleGrid_->currentRow();
        // Only a row with both a vehicle name and a file name can have data tied to that file. A
        // row still being filled in gets the dot, and validate then does not ask about a changed
        // name.
        if (vehicleGrid_->currentColumn() == FileColumn && row >= 1 &&
            table_.holdsText(row, FileColumn) && table_.holdsText(row, 1))
            fileNameMarker_ = table_.text(row, FileColumn);
        else
            fileNameMarker_ = QStringLiteral(".");
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error setting vehicle list file name marker"), failure,
                           1, 0, 0);
    }
}

void ChooseVehicle::clicked()
{
    if (vehicleGrid_->currentColumn() == TypeColumn)
        cycleUnit(Blank);
}

void ChooseVehicle::doubleClicked()
{
    try {
        SelectVehicle();
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error with Vehicle Grid double-click"), failure, 1, 0,
                           0);
    }
}

void ChooseVehicle::SelectVehicle()
{
    int step = 1;
    try {
        // A pending edit is checked and kept first, so the vehicle selected is
        // the one the row shows.
        if (vehicleGrid_->editMode())
            vehicleGrid_->setEditMode(false);
        const int row = vehicleGrid_->currentRow();
        // A file base name read from a hand-edited list could reach outside
        // the working directory; it counts as no file name.
        if (row < 1 || !table_.holdsText(row, 1) || !usableBaseName(table_.text(row, FileColumn))) {
            vehicleGrid_->setRowMarking(true);
            letWindowRepaint();
            state_.report.show(SelectMessage, MessageBox::Ok);
            vehicleGrid_->setRowMarking(false);
            return;
        }
        // The main window must never show a vehicle that a restart would not
        // find: a row the saved list does not hold yet is saved first, and a
        // failed save selects nothing. A list file that cannot be read (the
        // reader has said so) is not replaced unasked.
        const int saved = savedListHolds(row);
        // The order of the tests matters: saveChanges runs only if the file was readable and lacks
        // this row. It writes the whole list, so unsaved edits of other rows are stored along with
        // it.
        if (saved < 0 || (saved == 0 && !saveChanges()))
            return;
        step = 2;
        // The settings take the values as table_ stores them, not as the grid shows them, so a
        // start reading is copied unconverted.
        Settings& s = state_.settings;
        s[Slot::VehicleName] = table_.text(row, 1);
        s[Slot::StartDate] = table_.text(row, 2);
        s[Slot::StartReading] = table_.text(row, 3);
        s[Slot::Unit] = table_.text(row, 4);
        s[Slot::FileBaseName] = table_.text(row, FileColumn);
        step = 3;
        namePanel_->setText(s[Slot::VehicleName]);
        step = 4;
        // These would otherwise keep figures of the vehicle selected before. They are emptied
        // before the warning data is loaded for the new one.
        s[Slot::HighestReading].clear();
        s[Slot::LowestOpenReading].clear();
        s[Slot::EarliestOpenDate].clear();
        step = 5;
        host_.setMainCaption(s[Slot::FileBaseName].isEmpty()
                                 ? QStringLiteral("Ruvex")
                                 : QStringLiteral("Ruvex: ") + s[Slot::VehicleName]);
        step = 6;
        // Must come after the slots above are set, since they now describe the new vehicle, and
        // before the host updates its warning from the result.
        MaintenanceWarning::LoadWarningData(state_);
        step = 7;
        if (s.value(Slot::WarningOff) != 1)
            host_.updateMaintenanceWarning();
        step = 8;
        // Written last, so the settings file takes the new selection only after all the steps
        // above have gone through.
        SaveSettings(state_);
    } catch (const Failure& failure) {
        vehicleGrid_->setRowMarking(false);
        state_.ReportError(QStringLiteral("Error selecting vehicle"), failure, step, 0, 0);
    }
}

// Asks first, then closes the gap by moving the later rows up. row and field are declared outside
// the try block so that an error report can tell which cell was being moved.
void ChooseVehicle::deleteRow()
{
    int step = 1;
    int row = 0;
    int field = 0;
    try {
        // A pending edit belongs to the row as it is now, before rows move.
        if (vehicleGrid_->editMode())
            vehicleGrid_->setEditMode(false);
        row = vehicleGrid_->currentRow();
        if (row < 1 || row > VehicleTable::Rows)
            return;
        step = 2;
        vehicleGrid_->setRowMarking(true);
        letWindowRepaint();
        // No is the default: the vehicle's row is gone once Yes is pressed.
        const int answer =
            state_.report.show(QStringLiteral("Delete the highlighted Row?"),
                               MessageBox::YesNoExclamation | MessageBox::SecondButtonDefault,
                               QStringLiteral("Warning"));
        // The marking comes off before the answer is looked at, so a No also leaves the grid as it
        // was.
        vehicleGrid_->setRowMarking(false);
        if (answer != MessageBox::AnswerYes)
            return;
        step = 3;
        BusyPointer busy(state_);
        step = 4;
        // Deleting row 3 copies row 4 into 3, 5 into 4 and so on, from the top down so that no row
        // is overwritten before it has been copied. The last row is then emptied separately, which
        // is also all that happens when the last row itself is deleted.
        for (int i = row; i < VehicleTable::Rows; ++i)
            for (field = 1; field <= VehicleTable::Fields; ++field)
                table_(i, field) = table_(i + 1, field);
        for (field = 1; field <= VehicleTable::Fields; ++field)
            table_(VehicleTable::Rows, field) = FieldValue();
        // The removal is a change like any edit: closing asks before it is lost.
        state_.DataChanged = 1;
        step = 5;
        vehicleGrid_->redisplay();
        step = 6;
        busy.release();
    } catch (const Failure& failure) {
        vehicleGrid_->setRowMarking(false);
        state_.ReportError(QStringLiteral("Error removing vehicle from list"), failure, step, row,
                           field);
    }
}

// Answers 1 if the list file contains this row's record, 0 if it does not or there is no file yet,
// and -1 if the file could not be read. SelectVehicle saves on 0 but stops on -1.
int ChooseVehicle::savedListHolds(int row)
{
    if (!FileExists(QString::fromLatin1(VehicleListFiles::ListName)))
        return 0;
    // The file is read into a table of its own, so the edits in table_ stay untouched by the
    // comparison.
    VehicleTable saved;
    if (LoadVehicleList(state_, saved) != 0)
        return -1;
    return VehicleList::holdsRecord(saved, table_, row) ? 1 : 0;
}

// Returns true only if the vehicle list itself was written; SelectVehicle relies on that before it
// changes the settings. A failure caught here counts as not saved.
bool ChooseVehicle::saveChanges()
{
    int step = 1;
    try {
        // Ending the edit first runs it through the checks and into table_, so the value still in
        // the editor is saved too.
        if (vehicleGrid_->editMode())
            vehicleGrid_->setEditMode(false);
        step = 2;
        SaveListColumnWidths(state_, gridWidths());
        step = 3;
        const int failed = SaveVehicleList(state_, table_);
        step = 4;
        vehicleGrid_->redisplay();
        step = 5;
        // A failed save keeps the flag, so closing still asks before the
        // edits are dropped.
        if (failed == 0)
            state_.DataChanged = 0;
        return failed == 0;
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error saving vehicle list to disk"), failure, step, 0,
                           state_.DataChanged);
    }
    return false;
}

// The Close button gets here through reject, so the question about unsaved edits is asked in one
// place.
void ChooseVehicle::done(int result)
{
    int answer = 0;
    try {
        int step = 1;
        answer = askChangeWarning(state_, *vehicleGrid_, step);
        // A No keeps the window open with its edits. A failure while asking is reported and the
        // window then closes all the same, so an error cannot trap the user in it.
        if (answer == MessageBox::AnswerNo)
            return;
    } catch (const Failure& failure) {
        state_.ReportError(QStringLiteral("Error exiting Vehicle List form"), failure, 1, answer,
                           0);
    }
    state_.FetchStopped = false;
    // The host has to let go of the light before the window goes away; the destructor then finds
    // nothing left to do.
    unregisterLight();
    table_.clear();
    QDialog::done(result);
}

} // namespace mainapp
