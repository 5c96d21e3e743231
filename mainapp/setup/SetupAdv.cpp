/*
 * Builds and runs the modal window for the table text colour, the on-screen table font, the
 * printer font and the number of table rows, with a button that leads on to an import. The
 * constructor creates the controls and then fills the read-only values, taking the table's figures
 * from the host and the printer's from the settings. A choice takes effect at once: its handler
 * updates the value shown (colour has none), the live table through the host (the printer font has
 * no such part) and the matching slot in state_.settings. Nothing waits for Close, and the code
 * here changes the settings in memory without writing the settings file itself. Handlers do their
 * work inside ReportedHandler or ContinuingSteps, whose step numbers mark where a failure
 * happened.
 */
#include "mainapp/setup/SetupAdv.h"

#include "components/dialogs/CommonDialogs.h"
#include "components/widgets/Accessibility.h"
#include "components/widgets/FilteredTextBox.h"
#include "data/AppState.h"
#include "data/ContinuingSteps.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/logic/ReportedHandler.h"
#include "mainapp/setup/SetupHost.h"
#include "mainapp/setup/SetupRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainapp {

namespace {

// The parent owns the button, so no delete is needed. Auto-default is off because a dialog would
// otherwise let Enter press a button, and Enter in the rows box has to mean "Set" alone.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A value shown on a sunken panel, read by its caption.
QLabel* makeValue(QWidget* parent, const char* name, QLabel* caption)
{
    // The caption must already exist, since its text supplies the accessible name. Dropping the
    // last character removes the colon: "Size:" becomes "Size". That is ambiguous with two fonts
    // in the window, so buildControls() replaces it with fuller names such as "Printer font size".
    QLabel* l = makeLabel(parent, name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(150);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QString accessible = caption->text();
    accessible.chop(1);
    l->setAccessibleName(accessible);
    return l;
}

// Shared by the runPlain handlers below, which pass their own opening words and the step reached
// when the failure happened.
QString plain(const QString& text, const Failure& failure, int location)
{
    return SetupRules::plainFailureText(text, failure, location);
}

} // namespace

SetupAdv::SetupAdv(AppState& state, SetupHost& host, CommonDialogs& dialogs, QWidget* setupWindow)
    : ModalWindow(setupWindow, 0), state_(state), host_(host), dialogs_(dialogs)
{
    // The order matters: openWindow() writes into labels that buildControls() creates.
    buildControls();
    openWindow();
}

void SetupAdv::buildControls()
{
    setObjectName(QStringLiteral("SetupAdv"));
    setWindowTitle(QStringLiteral("Advanced Setup"));
    setHelpSection(QStringLiteral("advanced-setup"));
    setModal(true);

    colorButton_ = makeButton(this, "ColorButton", QStringLiteral("Custom Color..."));
    importV2Button_ = makeButton(this, "ImportV2Button", QStringLiteral("Import Ruvex V2.x..."));

    notePanel_ = new QGroupBox(QStringLiteral("Note"), this);
    notePanel_->setObjectName(QStringLiteral("Panel3D1"));
    auto* note = new QVBoxLayout(notePanel_);
    label2_ = makeLabel(notePanel_, "Label2",
                        QStringLiteral("These settings have been called \"Advanced\", because "
                                       "careless settings can cause problems.  See \"Help\" for "
                                       "details."));
    label2_->setWordWrap(true);
    note->addWidget(label2_);

    tableFontFrame_ = new QGroupBox(QStringLiteral("On-Screen Table Font"), this);
    // The object names follow neither the member names nor the order on screen: the table font is
    // Frame2, the printer font Frame4 and the rows Frame1. Anything that finds a control by object
    // name depends on these exact strings.
    tableFontFrame_->setObjectName(QStringLiteral("Frame2"));
    auto* tableFont = new QGridLayout(tableFontFrame_);
    label4_ = makeLabel(tableFontFrame_, "Label4", QStringLiteral("Name:"));
    label6_ = makeLabel(tableFontFrame_, "Label6", QStringLiteral("Size:"));
    label1_ = makeLabel(tableFontFrame_, "Label1", QStringLiteral("Bold:"));
    currentTableFontLabel_ = makeValue(tableFontFrame_, "CurrentTableFontLabel", label4_);
    currentTableFontSizeLabel_ = makeValue(tableFontFrame_, "CurrentTableFontSizeLabel", label6_);
    tableFontBold_ = makeValue(tableFontFrame_, "SFontBold", label1_);
    currentTableFontLabel_->setAccessibleName(QStringLiteral("Table font name"));
    currentTableFontSizeLabel_->setAccessibleName(QStringLiteral("Table font size"));
    tableFontBold_->setAccessibleName(QStringLiteral("Table font bold"));
    tableFontButton_ = makeButton(tableFontFrame_, "TableFontButton", QStringLiteral("Change..."));
    tableFontButton_->setAccessibleName(QStringLiteral("Change table font"));
    tableFont->addWidget(label4_, 0, 0, Qt::AlignRight);
    tableFont->addWidget(currentTableFontLabel_, 0, 1);
    tableFont->addWidget(label6_, 1, 0, Qt::AlignRight);
    tableFont->addWidget(currentTableFontSizeLabel_, 1, 1);
    tableFont->addWidget(label1_, 2, 0, Qt::AlignRight);
    tableFont->addWidget(tableFontBold_, 2, 1);
    tableFont->addWidget(tableFontButton_, 3, 1, Qt::AlignRight);

    printerFontFrame_ = new QGroupBox(QStringLiteral("Printer Font"), this);
    printerFontFrame_->setObjectName(QStringLiteral("Frame4"));
    auto* printerFont = new QGridLayout(printerFontFrame_);
    label8_ = makeLabel(printerFontFrame_, "Label8", QStringLiteral("Name:"));
    label7_ = makeLabel(printerFontFrame_, "Label7", QStringLiteral("Size:"));
    currentPrinterFontLabel_ = makeValue(printerFontFrame_, "CurrentPrinterFontLabel", label8_);
    currentPrinterFontSizeLabel_ =
        makeValue(printerFontFrame_, "CurrentPrinterFontSizeLabel", label7_);
    currentPrinterFontLabel_->setAccessibleName(QStringLiteral("Printer font name"));
    currentPrinterFontSizeLabel_->setAccessibleName(QStringLiteral("Printer font size"));
    printerFontButton_ =
        makeButton(printerFontFrame_, "PrinterFontButton", QStringLiteral("Change..."));
    printerFontButton_->setAccessibleName(QStringLiteral("Change printer font"));
    printerFont->addWidget(label8_, 0, 0, Qt::AlignRight);
    printerFont->addWidget(currentPrinterFontLabel_, 0, 1);
    printerFont->addWidget(label7_, 1, 0, Qt::AlignRight);
    printerFont->addWidget(currentPrinterFontSizeLabel_, 1, 1);
    // The printer frame has no "Bold" row, so the empty row 2 takes up the spare height. That
    // keeps its "Change..." button at the bottom, in row 3 like the one in the table font frame
    // beside it.
    printerFont->setRowStretch(2, 1);
    printerFont->addWidget(printerFontButton_, 3, 1, Qt::AlignRight);

    rowsFrame_ = new QGroupBox(QStringLiteral("Rows in Tables"), this);
    rowsFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(rowsFrame_);
    label3_ = makeLabel(rowsFrame_, "Label3", QStringLiteral("Current:"));
    label12_ = makeLabel(rowsFrame_, "Label12", QStringLiteral("New:"));
    currentRowsBox_ = makeValue(rowsFrame_, "CurrentRowsBox", label3_);
    currentRowsBox_->setMinimumWidth(70);
    currentRowsBox_->setAccessibleName(QStringLiteral("Current rows"));
    newRowsBox_ = new FilteredTextBox(rowsFrame_);
    newRowsBox_->setObjectName(QStringLiteral("NewRowsBox"));
    newRowsBox_->setMaximumWidth(80);
    // The box hands key codes to filterRows(), which answers with the code to use. This only
    // filters typing; the range is checked in setRows().
    newRowsBox_->setFilter([this](int code) { return filterRows(code); });
    // The caption has no mnemonic, so the buddy link serves mainly to give the box its accessible
    // name.
    label12_->setBuddy(newRowsBox_);
    setButton_ = makeButton(rowsFrame_, "SetButton", QStringLiteral("Set"));
    setButton_->setAccessibleName(QStringLiteral("Set rows"));
    rows->addWidget(label3_, 0, 0, Qt::AlignRight);
    rows->addWidget(currentRowsBox_, 0, 1);
    rows->addWidget(label12_, 1, 0, Qt::AlignRight);
    rows->addWidget(newRowsBox_, 1, 1);
    rows->addWidget(setButton_, 1, 2);

    closeButton_ = makeButton(this, "CloseButton", QStringLiteral("Close"));
    closeButton_->setMinimumWidth(110);

    auto* top = new QHBoxLayout;
    auto* commands = new QVBoxLayout;
    commands->addWidget(colorButton_);
    commands->addWidget(importV2Button_);
    commands->addStretch(1);
    top->addLayout(commands);
    top->addWidget(notePanel_, 1);
    auto* fonts = new QHBoxLayout;
    fonts->addWidget(tableFontFrame_);
    fonts->addWidget(printerFontFrame_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(rowsFrame_);
    bottom->addStretch(1);
    bottom->addWidget(closeButton_, 0, Qt::AlignBottom);
    // The nested layouts above were made without a parent; addLayout() hands them over to this
    // one, which belongs to the window.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fonts);
    layout->addLayout(bottom);
    // The window keeps to its size hint, so the user can't resize it, but it still grows when a
    // longer font name is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A word-wrapped label can settle for a narrow, tall shape; the minimum width keeps the note
    // readable in a window of fixed size.
    label2_->setMinimumWidth(300);

    connect(colorButton_, &QPushButton::clicked, this, [this] { chooseColour(); });
    connect(importV2Button_, &QPushButton::clicked, this, [this] { openImport(); });
    connect(tableFontButton_, &QPushButton::clicked, this, [this] { chooseTableFont(); });
    connect(printerFontButton_, &QPushButton::clicked, this, [this] { choosePrinterFont(); });
    connect(setButton_, &QPushButton::clicked, this, [this] { setRows(); });
    // Enter in the rows box sets the rows, as the Set beside it.
    connect(newRowsBox_, &QLineEdit::returnPressed, this, [this] { setRows(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Each call places its second control straight after its first, so the calls have to form an
    // unbroken chain in this order. A new control needs its own link between two neighbours.
    setTabOrder(colorButton_, importV2Button_);
    setTabOrder(importV2Button_, tableFontButton_);
    setTabOrder(tableFontButton_, printerFontButton_);
    setTabOrder(printerFontButton_, newRowsBox_);
    setTabOrder(newRowsBox_, setButton_);
    setTabOrder(setButton_, closeButton_);
    // The focus starts on Close, although it is last in the tab order, so opening the window
    // doesn't land on a control that changes something.
    closeButton_->setFocus();
}

// Fills the values in separate numbered steps, so that each figure is fetched and shown on its
// own. The font name and size come from one copy of the host's font in step 3, while boldness is
// asked for again in step 6.
void SetupAdv::openWindow()
{
    // Placing the window (step 1) comes with showing it.
    ContinuingSteps each(state_, QStringLiteral("Error loading Advanced Setup form"));
    const Settings& s = state_.settings;
    each(2, [&] {
        Accessibility::showFigure(currentRowsBox_, QString::number(host_.tableRowCount()));
    });
    each(3, [&] {
        const QFont font = host_.tableFont();
        Accessibility::showFigure(currentTableFontLabel_, font.family());
        Accessibility::showFigure(currentTableFontSizeLabel_,
                                  SetupRules::fontSizeText(font.pointSizeF()));
    });
    each(4, [&] {
        Accessibility::showFigure(currentPrinterFontLabel_, SetupRules::printerFontName(s));
    });
    each(5, [&] {
        Accessibility::showFigure(currentPrinterFontSizeLabel_, SetupRules::printerFontSize(s));
    });
    each(6, [&] {
        Accessibility::showFigure(tableFontBold_, SetupRules::boldText(host_.tableFont()));
    });
}

// Starts the colour dialog from the table's present text colour. The step number is raised before
// each piece of work, so a failure is tied to the piece that was running.
void SetupAdv::chooseColour()
{
    ReportedHandler::run(state_, QStringLiteral("Error setting color"), [&](int& step) {
        const std::optional<QColor> chosen = dialogs_.chooseColour(this, host_.tableTextColour());
        step = 2;
        // Cancelling gives an empty optional and leaves the table, the setting and the buttons
        // untouched.
        if (!chosen)
            return;
        // A picked colour may be held in another form such as HSV; converting once gives the
        // table, the setting and the button the same RGB value.
        const QColor c = chosen->toRgb();
        step = 3;
        host_.setTableTextColours(c);
        step = 4;
        state_.settings[Slot::TableColour] = SetupRules::colourText(c);
        step = 5;
        const int selected = host_.selectedCategoryButton();
        // The range test comes first, so the host is asked for a background only for buttons 1 to
        // 8. Button 3 takes the new colour unless its background is DueRed, which is kept; a
        // selection of 0 or 9 changes no button.
        if (selected >= 1 && selected <= 8 &&
            host_.categoryButtonBackground(selected) != SetupRules::DueRed)
            host_.setCategoryButtonBackground(selected, c);
    });
}

void SetupAdv::chooseTableFont()
{
    ContinuingSteps each(state_, QStringLiteral("Error setting table font"));
    // Declared outside the steps because step 1 fills it and the later ones read it. If the dialog
    // is cancelled or step 1 ends before assigning it, it stays empty and nothing is changed.
    std::optional<QFont> chosen;
    each(1, [&] {
        // The dialog starts from the values shown in the window, not from the host's font. A size
        // text that gives no positive number leaves the default size, as Qt rejects point sizes of
        // zero or less.
        QFont initial(currentTableFontLabel_->text());
        const double size = Text::value(currentTableFontSizeLabel_->text());
        if (size > 0)
            initial.setPointSizeF(size);
        // Boldness is read back from the label, so this word has to match the one written there in
        // step 4.
        initial.setBold(tableFontBold_->text() == QLatin1String("Yes"));
        chosen = dialogs_.chooseFont(this, initial, false);
    });
    if (!chosen)
        return;
    Settings& s = state_.settings;
    // Formatted once so that the label and the setting hold the same text.
    const QString size = SetupRules::fontSizeText(chosen->pointSizeF());
    each(3, [&] {
        Accessibility::showFigure(currentTableFontLabel_, chosen->family());
        Accessibility::showFigure(currentTableFontSizeLabel_, size);
        s[Slot::TableFontName] = chosen->family();
        s[Slot::TableFontSize] = size;
    });
    each(4, [&] {
        // Two spellings of one value: the setting stores "True" or "False", while the label shows
        // "Yes" or "No".
        s[Slot::TableFontBold] = chosen->bold() ? QStringLiteral("True") : QStringLiteral("False");
        Accessibility::showFigure(tableFontBold_,
                                  chosen->bold() ? QStringLiteral("Yes") : QStringLiteral("No"));
    });
    each(5, [&] {
        // Name, size and boldness only: the table keeps the rest of its font.
        QFont font = host_.tableFont();
        font.setFamily(chosen->family());
        font.setPointSizeF(chosen->pointSizeF());
        font.setBold(chosen->bold());
        host_.setTableFont(font);
    });
}

// Works like chooseTableFont(), but passes true to the font dialog and ends with the label and the
// settings: there is no live control to update, and boldness is neither offered as a starting
// value nor stored.
void SetupAdv::choosePrinterFont()
{
    ContinuingSteps each(state_, QStringLiteral("Error setting printer font"));
    std::optional<QFont> chosen;
    each(1, [&] {
        QFont initial(currentPrinterFontLabel_->text());
        const double size = Text::value(currentPrinterFontSizeLabel_->text());
        if (size > 0)
            initial.setPointSizeF(size);
        chosen = dialogs_.chooseFont(this, initial, true);
    });
    if (!chosen)
        return;
    each(3, [&] {
        const QString size = SetupRules::fontSizeText(chosen->pointSizeF());
        Accessibility::showFigure(currentPrinterFontLabel_, chosen->family());
        Accessibility::showFigure(currentPrinterFontSizeLabel_, size);
        state_.settings[Slot::PrinterFontName] = chosen->family();
        state_.settings[Slot::PrinterFontSize] = size;
    });
}

// Runs from both the "Set" button and Enter in the box. Too few or too many rows brings a message
// and an early return, so the shown figure, the table and the setting change only for an accepted
// number, and then all to answer.rows.
void SetupAdv::setRows()
{
    ReportedHandler::runPlain(
        state_,
        [](const Failure& f, int step) {
            return plain(QStringLiteral("Error setting new rows: "), f, step);
        },
        [&](int& step) {
            const SetupRules::RowsAnswer answer = SetupRules::checkRows(newRowsBox_->text());
            step = 2;
            if (answer.check == SetupRules::RowsCheck::TooFew) {
                state_.report.show(SetupRules::minimumRowsMessage(), 0);
                return;
            }
            step = 3;
            if (answer.check == SetupRules::RowsCheck::TooMany) {
                state_.report.show(SetupRules::maximumRowsMessage(), 0);
                return;
            }
            step = 4;
            Accessibility::showFigure(currentRowsBox_, QString::number(answer.rows));
            host_.setTableRowCount(answer.rows);
            // The setting uses a different number format from the label, so the two texts
            // shouldn't be compared directly.
            state_.settings[Slot::TableRows] = Text::numberTextWithBlank(answer.rows);
        });
}

int SetupAdv::filterRows(int code)
{
    // Stays 0 if the filter fails, so the box still gets a defined answer. The lambda writes to it
    // by reference, and it is read as soon as runPlain returns.
    int result = 0;
    ReportedHandler::runPlain(
        state_,
        [](const Failure& f, int step) {
            return plain(QStringLiteral("Error filtering new rows entry: "), f, step);
        },
        [&](int&) { result = SetupRules::filterDigitKey(code); });
    return result;
}

void SetupAdv::openImport()
{
    ReportedHandler::runPlain(
        state_,
        [](const Failure& f, int step) {
            return plain(QStringLiteral("Error selecting import form: "), f, step);
        },
        [&](int&) {
            // Without an opener the button does nothing; calling an empty std::function would
            // throw. The window passes itself so that the import can open over it.
            if (openImport_)
                openImport_(this);
        });
}

// Closing neither applies nor undoes anything, because earlier choices have already taken effect.
// A number typed under "New:" but not set is dropped.
void SetupAdv::closeWindow()
{
    ReportedHandler::runPlain(
        state_,
        [](const Failure& f, int step) {
            return plain(QStringLiteral("Error closing adv. setup form: "), f, step);
        },
        [&](int&) { accept(); });
}

} // namespace mainapp
