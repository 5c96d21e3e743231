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
    QLabel* l = makeLabel(parent, name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(150);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QString accessible = caption->text();
    accessible.chop(1);
    l->setAccessibleName(accessible);
    return l;
}

QString plain(const QString& text, const Failure& failure, int location)
{
    return SetupRules::plainFailureText(text, failure, location);
}

} // namespace

SetupAdv::SetupAdv(AppState& state, SetupHost& host, CommonDialogs& dialogs, QWidget* setupWindow)
    : ModalWindow(setupWindow, 0), state_(state), host_(host), dialogs_(dialogs)
{
    buildControls();
    openWindow();
}

void SetupAdv::buildControls()
{
    setObjectName(QStringLiteral("SetupAdv"));
    setWindowTitle(QStringLiteral("Advanced Setup"));
    setHelpSection(QStringLiteral("advanced-setup"));
    setModal(true);

    ColorButton = makeButton(this, "ColorButton", QStringLiteral("Custom Color..."));
    ImportV2Button = makeButton(this, "ImportV2Button", QStringLiteral("Import Ruvex V2.x..."));

    Panel3D1 = new QGroupBox(QStringLiteral("Note"), this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    auto* note = new QVBoxLayout(Panel3D1);
    Label2 = makeLabel(Panel3D1, "Label2",
                       QStringLiteral("These settings have been called \"Advanced\", because "
                                      "careless settings can cause problems.  See \"Help\" for "
                                      "details."));
    Label2->setWordWrap(true);
    note->addWidget(Label2);

    Frame2 = new QGroupBox(QStringLiteral("On-Screen Table Font"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* tableFont = new QGridLayout(Frame2);
    Label4 = makeLabel(Frame2, "Label4", QStringLiteral("Name:"));
    Label6 = makeLabel(Frame2, "Label6", QStringLiteral("Size:"));
    Label1 = makeLabel(Frame2, "Label1", QStringLiteral("Bold:"));
    CurrentTableFontLabel = makeValue(Frame2, "CurrentTableFontLabel", Label4);
    CurrentTableFontSizeLabel = makeValue(Frame2, "CurrentTableFontSizeLabel", Label6);
    SFontBold = makeValue(Frame2, "SFontBold", Label1);
    CurrentTableFontLabel->setAccessibleName(QStringLiteral("Table font name"));
    CurrentTableFontSizeLabel->setAccessibleName(QStringLiteral("Table font size"));
    SFontBold->setAccessibleName(QStringLiteral("Table font bold"));
    TableFontButton = makeButton(Frame2, "TableFontButton", QStringLiteral("Change..."));
    TableFontButton->setAccessibleName(QStringLiteral("Change table font"));
    tableFont->addWidget(Label4, 0, 0, Qt::AlignRight);
    tableFont->addWidget(CurrentTableFontLabel, 0, 1);
    tableFont->addWidget(Label6, 1, 0, Qt::AlignRight);
    tableFont->addWidget(CurrentTableFontSizeLabel, 1, 1);
    tableFont->addWidget(Label1, 2, 0, Qt::AlignRight);
    tableFont->addWidget(SFontBold, 2, 1);
    tableFont->addWidget(TableFontButton, 3, 1, Qt::AlignRight);

    Frame4 = new QGroupBox(QStringLiteral("Printer Font"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* printerFont = new QGridLayout(Frame4);
    Label8 = makeLabel(Frame4, "Label8", QStringLiteral("Name:"));
    Label7 = makeLabel(Frame4, "Label7", QStringLiteral("Size:"));
    CurrentPrinterFontLabel = makeValue(Frame4, "CurrentPrinterFontLabel", Label8);
    CurrentPrinterFontSizeLabel = makeValue(Frame4, "CurrentPrinterFontSizeLabel", Label7);
    CurrentPrinterFontLabel->setAccessibleName(QStringLiteral("Printer font name"));
    CurrentPrinterFontSizeLabel->setAccessibleName(QStringLiteral("Printer font size"));
    PrinterFontButton = makeButton(Frame4, "PrinterFontButton", QStringLiteral("Change..."));
    PrinterFontButton->setAccessibleName(QStringLiteral("Change printer font"));
    printerFont->addWidget(Label8, 0, 0, Qt::AlignRight);
    printerFont->addWidget(CurrentPrinterFontLabel, 0, 1);
    printerFont->addWidget(Label7, 1, 0, Qt::AlignRight);
    printerFont->addWidget(CurrentPrinterFontSizeLabel, 1, 1);
    printerFont->setRowStretch(2, 1);
    printerFont->addWidget(PrinterFontButton, 3, 1, Qt::AlignRight);

    Frame1 = new QGroupBox(QStringLiteral("Rows in Tables"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* rows = new QGridLayout(Frame1);
    Label3 = makeLabel(Frame1, "Label3", QStringLiteral("Current:"));
    Label12 = makeLabel(Frame1, "Label12", QStringLiteral("New:"));
    CurrentRowsBox = makeValue(Frame1, "CurrentRowsBox", Label3);
    CurrentRowsBox->setMinimumWidth(70);
    CurrentRowsBox->setAccessibleName(QStringLiteral("Current rows"));
    NewRowsBox = new FilteredTextBox(Frame1);
    NewRowsBox->setObjectName(QStringLiteral("NewRowsBox"));
    NewRowsBox->setMaximumWidth(80);
    NewRowsBox->setFilter([this](int code) { return filterRows(code); });
    Label12->setBuddy(NewRowsBox);
    SetButton = makeButton(Frame1, "SetButton", QStringLiteral("Set"));
    SetButton->setAccessibleName(QStringLiteral("Set rows"));
    rows->addWidget(Label3, 0, 0, Qt::AlignRight);
    rows->addWidget(CurrentRowsBox, 0, 1);
    rows->addWidget(Label12, 1, 0, Qt::AlignRight);
    rows->addWidget(NewRowsBox, 1, 1);
    rows->addWidget(SetButton, 1, 2);

    CloseButton = makeButton(this, "CloseButton", QStringLiteral("Close"));
    CloseButton->setMinimumWidth(110);

    auto* top = new QHBoxLayout;
    auto* commands = new QVBoxLayout;
    commands->addWidget(ColorButton);
    commands->addWidget(ImportV2Button);
    commands->addStretch(1);
    top->addLayout(commands);
    top->addWidget(Panel3D1, 1);
    auto* fonts = new QHBoxLayout;
    fonts->addWidget(Frame2);
    fonts->addWidget(Frame4);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame1);
    bottom->addStretch(1);
    bottom->addWidget(CloseButton, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fonts);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Label2->setMinimumWidth(300);

    connect(ColorButton, &QPushButton::clicked, this, [this] { chooseColour(); });
    connect(ImportV2Button, &QPushButton::clicked, this, [this] { openImport(); });
    connect(TableFontButton, &QPushButton::clicked, this, [this] { chooseTableFont(); });
    connect(PrinterFontButton, &QPushButton::clicked, this, [this] { choosePrinterFont(); });
    connect(SetButton, &QPushButton::clicked, this, [this] { setRows(); });
    // Enter in the rows box sets the rows, as the Set beside it.
    connect(NewRowsBox, &QLineEdit::returnPressed, this, [this] { setRows(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { closeWindow(); });

    setTabOrder(ColorButton, ImportV2Button);
    setTabOrder(ImportV2Button, TableFontButton);
    setTabOrder(TableFontButton, PrinterFontButton);
    setTabOrder(PrinterFontButton, NewRowsBox);
    setTabOrder(NewRowsBox, SetButton);
    setTabOrder(SetButton, CloseButton);
    CloseButton->setFocus();
}

void SetupAdv::openWindow()
{
    // Placing the window (step 1) comes with showing it.
    ContinuingSteps each(state_, QStringLiteral("Error loading Advanced Setup form"));
    const Settings& s = state_.settings;
    each(2, [&] {
        Accessibility::showFigure(CurrentRowsBox, QString::number(host_.tableRowCount()));
    });
    each(3, [&] {
        const QFont font = host_.tableFont();
        Accessibility::showFigure(CurrentTableFontLabel, font.family());
        Accessibility::showFigure(CurrentTableFontSizeLabel,
                                  SetupRules::fontSizeText(font.pointSizeF()));
    });
    each(4, [&] {
        Accessibility::showFigure(CurrentPrinterFontLabel, SetupRules::printerFontName(s));
    });
    each(5, [&] {
        Accessibility::showFigure(CurrentPrinterFontSizeLabel, SetupRules::printerFontSize(s));
    });
    each(6, [&] { Accessibility::showFigure(SFontBold, SetupRules::boldText(host_.tableFont())); });
}

void SetupAdv::chooseColour()
{
    ReportedHandler::run(state_, QStringLiteral("Error setting color"), [&](int& step) {
        const std::optional<QColor> chosen = dialogs_.chooseColour(this, host_.tableTextColour());
        step = 2;
        if (!chosen)
            return;
        const QColor c = chosen->toRgb();
        step = 3;
        host_.setTableTextColours(c);
        step = 4;
        state_.settings[Slot::TableColour] = SetupRules::colourText(c);
        step = 5;
        const int selected = host_.selectedCategoryButton();
        if (selected >= 1 && selected <= 8 &&
            host_.categoryButtonBackground(selected) != SetupRules::DueRed)
            host_.setCategoryButtonBackground(selected, c);
    });
}

void SetupAdv::chooseTableFont()
{
    ContinuingSteps each(state_, QStringLiteral("Error setting table font"));
    std::optional<QFont> chosen;
    each(1, [&] {
        QFont initial(CurrentTableFontLabel->text());
        const double size = Text::value(CurrentTableFontSizeLabel->text());
        if (size > 0)
            initial.setPointSizeF(size);
        initial.setBold(SFontBold->text() == QLatin1String("Yes"));
        chosen = dialogs_.chooseFont(this, initial, false);
    });
    if (!chosen)
        return;
    Settings& s = state_.settings;
    const QString size = SetupRules::fontSizeText(chosen->pointSizeF());
    each(3, [&] {
        Accessibility::showFigure(CurrentTableFontLabel, chosen->family());
        Accessibility::showFigure(CurrentTableFontSizeLabel, size);
        s[Slot::TableFontName] = chosen->family();
        s[Slot::TableFontSize] = size;
    });
    each(4, [&] {
        s[Slot::TableFontBold] = chosen->bold() ? QStringLiteral("True") : QStringLiteral("False");
        Accessibility::showFigure(SFontBold,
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

void SetupAdv::choosePrinterFont()
{
    ContinuingSteps each(state_, QStringLiteral("Error setting printer font"));
    std::optional<QFont> chosen;
    each(1, [&] {
        QFont initial(CurrentPrinterFontLabel->text());
        const double size = Text::value(CurrentPrinterFontSizeLabel->text());
        if (size > 0)
            initial.setPointSizeF(size);
        chosen = dialogs_.chooseFont(this, initial, true);
    });
    if (!chosen)
        return;
    each(3, [&] {
        const QString size = SetupRules::fontSizeText(chosen->pointSizeF());
        Accessibility::showFigure(CurrentPrinterFontLabel, chosen->family());
        Accessibility::showFigure(CurrentPrinterFontSizeLabel, size);
        state_.settings[Slot::PrinterFontName] = chosen->family();
        state_.settings[Slot::PrinterFontSize] = size;
    });
}

void SetupAdv::setRows()
{
    ReportedHandler::runPlain(
        state_,
        [](const Failure& f, int step) {
            return plain(QStringLiteral("Error setting new rows: "), f, step);
        },
        [&](int& step) {
            const SetupRules::RowsAnswer answer = SetupRules::checkRows(NewRowsBox->text());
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
            Accessibility::showFigure(CurrentRowsBox, QString::number(answer.rows));
            host_.setTableRowCount(answer.rows);
            state_.settings[Slot::TableRows] = Text::numberTextWithBlank(answer.rows);
        });
}

int SetupAdv::filterRows(int code)
{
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
            if (openImport_)
                openImport_(this);
        });
}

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
