#include "mainapp/setup/Setup.h"

#include "components/widgets/FilteredTextBox.h"
#include "data/AppState.h"
#include "data/ContinuingSteps.h"
#include "data/SettingsFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/logic/ReportedHandler.h"
#include "mainapp/setup/SetupAdv.h"
#include "mainapp/setup/SetupHost.h"
#include "mainapp/setup/SetupRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mainapp {

namespace {

// Longer titles are put back to the category's own name at start-up.
constexpr int MaxTitleLength = 25;

const std::array<const char*, 4> swatchNames{"Black", "Maroon", "Navy", "Dark green"};

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter in a text box belongs to no button.
    b->setAutoDefault(false);
    return b;
}

QString warningCaption(const AppState& state)
{
    return state.settings[Slot::categoryTitle(2)] + QStringLiteral(" Warning");
}

int boxState(bool checked)
{
    return checked ? 1 : 0;
}

// Option buttons report their state as the old platform's true (-1) or 0.
int optionState(bool checked)
{
    return checked ? -1 : 0;
}

} // namespace

Setup::Setup(AppState& state, SetupHost& host, CommonDialogs& dialogs)
    : ModalWindow(host.hostWindow(), TopOffsetTwips), state_(state), host_(host), dialogs_(dialogs)
{
    buildControls();
    openWindow();
}

void Setup::buildControls()
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Setup"));
    setHelpSection(QStringLiteral("setup"));
    setModal(true);

    // Categories: a row per category with its title and its start-up option.
    Frame1 = new QGroupBox(QStringLiteral("Categories"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* categories = new QGridLayout(Frame1);
    categories->setHorizontalSpacing(8);
    categories->setVerticalSpacing(4);
    Label10 = new QLabel(QStringLiteral("Title"), Frame1);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label9 = new QLabel(QStringLiteral("Default"), Frame1);
    Label9->setObjectName(QStringLiteral("Label9"));
    categories->addWidget(Label10, 0, 1);
    categories->addWidget(Label9, 0, 2, Qt::AlignHCenter);
    DMGroup = new QButtonGroup(this);
    for (int i = 1; i <= 8; ++i) {
        const auto k = static_cast<size_t>(i);
        Label[k] = new QLabel(QStringLiteral("%1:").arg(i), Frame1);
        Label[k]->setObjectName(QStringLiteral("Label%1").arg(i));
        CT[k] = new FilteredTextBox(Frame1);
        CT[k]->setObjectName(arrayName("CT", i));
        CT[k]->setMaxLength(MaxTitleLength);
        CT[k]->setMinimumWidth(170);
        CT[k]->setAccessibleName(QStringLiteral("Title of category %1").arg(i));
        CT[k]->setFilter([this, i](int code) { return filterTitle(i, code); });
        Label[k]->setBuddy(CT[k]);
        DM[k] = new QRadioButton(Frame1);
        DM[k]->setObjectName(arrayName("DM", i));
        DM[k]->setAccessibleName(QStringLiteral("Default category %1").arg(i));
        categories->addWidget(Label[k], i, 0, Qt::AlignRight);
        categories->addWidget(CT[k], i, 1);
        categories->addWidget(DM[k], i, 2, Qt::AlignHCenter);
    }
    DM[9] = new QRadioButton(QStringLiteral("Last \"Save Changes\""), Frame1);
    DM[9]->setObjectName(arrayName("DM", 9));
    DM[10] = new QRadioButton(QStringLiteral("None"), Frame1);
    DM[10]->setObjectName(arrayName("DM", 10));
    categories->addWidget(DM[9], 9, 1, 1, 2);
    categories->addWidget(DM[10], 10, 1, 1, 2);
    for (int i = 1; i <= 10; ++i)
        DMGroup->addButton(DM[static_cast<size_t>(i)], i);
    SetButton = makeButton(Frame1, "SetButton", QStringLiteral("Set"));
    SetButton->setAccessibleName(QStringLiteral("Set titles"));
    categories->addWidget(SetButton, 11, 1, 1, 2, Qt::AlignRight);

    Frame2 = new QGroupBox(QStringLiteral("Default Vehicle"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* vehicle = new QVBoxLayout(Frame2);
    DVGroup = new QButtonGroup(this);
    const std::array<const char*, 3> vehicleCaptions{"None", "Last Selected", "Show Vehicle List"};
    for (int i : {2, 1, 0}) {
        const auto k = static_cast<size_t>(i);
        DV[k] = new QRadioButton(QLatin1String(vehicleCaptions[k]), Frame2);
        DV[k]->setObjectName(arrayName("DV", i));
        DVGroup->addButton(DV[k], i);
        vehicle->addWidget(DV[k]);
    }

    MWFrame = new QGroupBox(QStringLiteral("Maintenance Warning"), this);
    MWFrame->setObjectName(QStringLiteral("MWFrame"));
    auto* warning = new QVBoxLayout(MWFrame);
    ActiveCB = new QCheckBox(QStringLiteral("Activated"), MWFrame);
    ActiveCB->setObjectName(QStringLiteral("ActiveCB"));
    warning->addWidget(ActiveCB);
    Frame3 = new QGroupBox(QStringLiteral("Early Warning"), MWFrame);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* early = new QGridLayout(Frame3);
    auto digitBox = [this](const char* name, const char* labelName, const char* caption,
                           const QString& message, int row, QLabel*& label) {
        label = new QLabel(QLatin1String(caption), Frame3);
        label->setObjectName(QLatin1String(labelName));
        auto* box = new FilteredTextBox(Frame3);
        box->setObjectName(QLatin1String(name));
        box->setFilter([this, message](int code) { return filterDigits(message, code); });
        box->setMaximumWidth(90);
        label->setBuddy(box);
        auto* grid = static_cast<QGridLayout*>(Frame3->layout());
        grid->addWidget(label, row, 0, Qt::AlignRight);
        grid->addWidget(box, row, 1);
        return box;
    };
    HoursBox = digitBox("HoursBox", "Label13",
                        "Hours:", QStringLiteral("Error filtering MW hours input"), 0, Label13);
    MilesBox = digitBox("MilesBox", "Label12",
                        "Miles:", QStringLiteral("Error filtering MW miles input"), 1, Label12);
    DaysBox = digitBox("DaysBox", "Label11",
                       "Days:", QStringLiteral("Error filtering MW days input"), 2, Label11);
    warning->addWidget(Frame3);
    MWSetButton = makeButton(MWFrame, "MWSetButton", QStringLiteral("Set"));
    MWSetButton->setAccessibleName(QStringLiteral("Set warning"));
    early->addWidget(MWSetButton, 3, 1);

    Frame4 = new QGroupBox(QStringLiteral("Misc."), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* misc = new QVBoxLayout(Frame4);
    auto* colours = new QHBoxLayout;
    Label14 = new QLabel(QStringLiteral("Color:"), Frame4);
    Label14->setObjectName(QStringLiteral("Label14"));
    colours->addWidget(Label14);
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        auto* swatch = new QPushButton(Frame4);
        swatch->setObjectName(arrayName("ColorBox", i));
        swatch->setAccessibleName(QLatin1String(swatchNames[k]));
        swatch->setToolTip(QLatin1String(swatchNames[k]));
        swatch->setAutoDefault(false);
        swatch->setFixedSize(26, 22);
        swatch->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px "
                                             "outset #c0c0c0; } QPushButton:focus { border: 2px "
                                             "dotted #000000; } QPushButton:pressed { border: "
                                             "2px inset #c0c0c0; }")
                                  .arg(SetupRules::SwatchColours[k].name()));
        connect(swatch, &QPushButton::clicked, this, [this, i] { colourClicked(i); });
        colours->addWidget(swatch);
        ColorBox[k] = swatch;
    }
    colours->addStretch(1);
    misc->addLayout(colours);
    MaxCB = new QCheckBox(QStringLiteral("Max. window at startup"), Frame4);
    MaxCB->setObjectName(QStringLiteral("MaxCB"));
    ColumnWidthsCB = new QCheckBox(QStringLiteral("Adj. column widths"), Frame4);
    ColumnWidthsCB->setObjectName(QStringLiteral("ColumnWidthsCB"));
    AboutCB = new QCheckBox(QStringLiteral("Display \"About\" at startup"), Frame4);
    AboutCB->setObjectName(QStringLiteral("AboutCB"));
    AdvSettingsButton = makeButton(Frame4, "AdvSettingsButton", QStringLiteral("Adv. Settings..."));
    misc->addWidget(MaxCB);
    misc->addWidget(ColumnWidthsCB);
    misc->addWidget(AboutCB);
    misc->addWidget(AdvSettingsButton, 0, Qt::AlignLeft);

    SaveButton = makeButton(this, "SaveButton", QStringLiteral("Save Changes"));
    CloseButton = makeButton(this, "CloseButton", QStringLiteral("Close"));
    SaveButton->setMinimumWidth(110);
    CloseButton->setMinimumWidth(110);

    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(MWFrame);
    right->addWidget(Frame4);
    right->addStretch(1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(Frame1, 0, Qt::AlignTop);
    frames->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    // A fixed dialog: it takes the size its controls need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the user's own clicks act; filling the controls sets them quietly.
    connect(DMGroup, &QButtonGroup::idClicked, this, [this](int i) { chooseDefaultCategory(i); });
    connect(DVGroup, &QButtonGroup::idClicked, this, [this](int i) { chooseDefaultVehicle(i); });
    connect(SetButton, &QPushButton::clicked, this, [this] { setTitles(); });
    connect(ActiveCB, &QCheckBox::clicked, this, [this](bool on) { activeClicked(on); });
    connect(MWSetButton, &QPushButton::clicked, this, [this] { setWarning(); });
    connect(ColumnWidthsCB, &QCheckBox::clicked, this,
            [this](bool on) { columnWidthsClicked(on); });
    connect(AboutCB, &QCheckBox::clicked, this, [this](bool on) { aboutClicked(on); });
    connect(MaxCB, &QCheckBox::clicked, this, [this](bool on) { maxClicked(on); });
    connect(AdvSettingsButton, &QPushButton::clicked, this, [this] { openAdvancedSetup(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { saveChanges(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Down the titles, then their options, then the right-hand frames.
    QList<QWidget*> order;
    for (int i = 1; i <= 8; ++i)
        order.append(CT[static_cast<size_t>(i)]);
    order.append(SetButton);
    for (int i = 1; i <= 10; ++i)
        order.append(DM[static_cast<size_t>(i)]);
    order << DV[2] << DV[1] << DV[0] << ActiveCB << HoursBox << MilesBox << DaysBox << MWSetButton
          << ColorBox[0] << ColorBox[1] << ColorBox[2] << ColorBox[3] << MaxCB << ColumnWidthsCB
          << AboutCB << AdvSettingsButton << SaveButton << CloseButton;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    CT[1]->setFocus();
}

void Setup::openWindow()
{
    // Placing the window (step 1) comes with showing it.
    ReportedHandler::run(state_, QStringLiteral("Error loading Setup form"), [&](int& step) {
        step = 2;
        fillControls();
    });
}

void Setup::fillControls()
{
    Settings& s = state_.settings;
    int title = 0;
    ReportedHandler::run(
        state_, QStringLiteral("Error configuring Setup form"),
        [&](int& step) {
            DM[static_cast<size_t>(SetupRules::defaultCategoryOption(s))]->setChecked(true);
            step = 2;
            for (title = 1; title <= 8; ++title)
                CT[static_cast<size_t>(title)]->setUnfilteredText(s[Slot::categoryTitle(title)]);
            step = 3;
            DV[static_cast<size_t>(SetupRules::defaultVehicleOption(s))]->setChecked(true);
            step = 4;
            ColumnWidthsCB->setChecked(host_.tableColumnsResizable());
            step = 5;
            AboutCB->setChecked(!SetupRules::switchedOff(s, Slot::AboutOff));
            MaxCB->setChecked(!SetupRules::switchedOff(s, Slot::WindowNormal));
            ActiveCB->setChecked(!SetupRules::switchedOff(s, Slot::WarningOff));
            step = 6;
            const std::array<std::pair<FilteredTextBox*, int>, 3> margins{
                {{DaysBox, Slot::WarningDays},
                 {MilesBox, Slot::WarningMiles},
                 {HoursBox, Slot::WarningHours}}};
            for (const auto& [box, slot] : margins) {
                if (!Text::isNumeric(s[slot]))
                    s[slot].clear();
                box->setUnfilteredText(s[slot]);
            }
            step = 7;
            MWFrame->setTitle(warningCaption(state_));
        },
        [&] {
            return std::pair{title, 0};
        });
}

int Setup::filterTitle(int box, int code)
{
    int result = 0;
    ReportedHandler::run(
        state_, QStringLiteral("Error with Setup category key filter"),
        [&](int&) { result = SetupRules::filterTitleKey(code); },
        [&] {
            return std::pair{box, code};
        });
    return result;
}

int Setup::filterDigits(const QString& message, int code)
{
    int result = 0;
    ReportedHandler::run(
        state_, message, [&](int&) { result = SetupRules::filterDigitKey(code); },
        [&] {
            return std::pair{code, 0};
        });
    return result;
}

void Setup::chooseDefaultCategory(int option)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting default category"),
        [&](int&) { state_.settings[Slot::StartupCategory] = Text::numberTextWithBlank(option); },
        [&] {
            return std::pair{option, optionState(DM.at(static_cast<size_t>(option))->isChecked())};
        });
}

void Setup::chooseDefaultVehicle(int option)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting default vehicle"),
        [&](int&) { state_.settings[Slot::StartupVehicle] = Text::numberTextWithBlank(option); },
        [&] {
            return std::pair{option, optionState(DV.at(static_cast<size_t>(option))->isChecked())};
        });
}

void Setup::setTitles()
{
    int i = 0;
    ReportedHandler::run(
        state_, QStringLiteral("Error setting category titles"),
        [&](int& step) {
            for (i = 1; i <= 8; ++i) {
                state_.settings[Slot::categoryTitle(i)] = CT[static_cast<size_t>(i)]->text();
                host_.setCategoryTitle(i, state_.settings[Slot::categoryTitle(i)]);
            }
            step = 2;
            MWFrame->setTitle(warningCaption(state_));
        },
        [&] {
            return std::pair{i, 0};
        });
}

void Setup::activeClicked(bool checked)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error with maintenance warning activation check box"),
        [&](int& step) {
            state_.settings[Slot::WarningOff] = SetupRules::switchText(!checked);
            step = 2;
            host_.updateMaintenanceWarning();
        },
        [&] {
            return std::pair{boxState(ActiveCB->isChecked()), 0};
        });
}

void Setup::setWarning()
{
    ReportedHandler::run(state_, QStringLiteral("Error with MW set button"), [&](int& step) {
        Settings& s = state_.settings;
        s[Slot::WarningOff] = SetupRules::switchText(!ActiveCB->isChecked());
        step = 2;
        s[Slot::WarningDays] = DaysBox->text();
        step = 3;
        s[Slot::WarningMiles] = MilesBox->text();
        step = 4;
        s[Slot::WarningHours] = HoursBox->text();
        step = 5;
        host_.updateMaintenanceWarning();
    });
}

void Setup::columnWidthsClicked(bool checked)
{
    ReportedHandler::run(state_, QStringLiteral("Error with Setup column widths check box"),
                         [&](int& step) {
                             host_.setTableColumnsResizable(checked);
                             step = 2;
                             state_.settings[Slot::ColumnsFixed] = SetupRules::switchText(!checked);
                         });
}

void Setup::aboutClicked(bool checked)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error with Setup>About check box"),
        [&](int&) { state_.settings[Slot::AboutOff] = SetupRules::switchText(!checked); },
        [&] {
            return std::pair{boxState(AboutCB->isChecked()), 0};
        });
}

void Setup::maxClicked(bool checked)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error with maximize check box"),
        [&](int&) { state_.settings[Slot::WindowNormal] = SetupRules::switchText(!checked); },
        [&] {
            return std::pair{boxState(MaxCB->isChecked()), 0};
        });
}

void Setup::colourClicked(int swatch)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting color"),
        [&](int& step) {
            const QColor c = SetupRules::SwatchColours.at(static_cast<size_t>(swatch));
            state_.settings[Slot::TableColour] = SetupRules::colourText(c);
            step = 2;
            // The vehicle list takes slot 8 each time it opens.
            host_.setTableTextColours(c);
            step = 3;
            const int selected = host_.selectedCategoryButton();
            if (selected >= 1 && selected <= 8 &&
                host_.categoryButtonBackground(selected) != SetupRules::DueRed)
                host_.setCategoryButtonBackground(selected, c);
        },
        [&] {
            return std::pair{swatch, 0};
        });
}

void Setup::openAdvancedSetup()
{
    ReportedHandler::run(state_, QStringLiteral("Error with Setup Adv.Settings button"), [&](int&) {
        SetupAdv advanced(state_, host_, dialogs_, this);
        advanced.setImportOpener(openImport_);
        runModal(runDialog_, advanced);
    });
}

void Setup::saveChanges()
{
    ContinuingSteps each(state_, QStringLiteral("Error with Setup Save button"));
    each(1, [&] { setTitles(); });
    each(2, [&] { setWarning(); });
    each(3, [&] { SaveSettings(state_); });
}

void Setup::closeWindow()
{
    ReportedHandler::run(state_, QStringLiteral("Error closing Setup form"),
                         [&](int&) { accept(); });
}

} // namespace mainapp
