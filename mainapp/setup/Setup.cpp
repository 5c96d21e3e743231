/*
 * Lets the user change the program's settings in a modal dialog. The controls are built and wired
 * first, then filled from the settings; from then on option buttons, check boxes and colour
 * swatches write their slot in the shared settings at once and, where something on screen depends
 * on it, tell the host window. Titles and warning margins wait in their boxes for a Set button or
 * for Save Changes, which stores both and then saves the settings. Closing undoes nothing that a
 * click has already stored. Each handler runs under a message and a step number, so a report can
 * say how far it got.
 */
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

// Spoken names and tooltips of the swatches, read with the same index as
// SetupRules::SwatchColours: an entry moved in one list must move in the other.
const std::array<const char*, 4> SwatchNames{"Black", "Maroon", "Navy", "Dark green"};

// arrayName("CT", 3) gives "CT(3)", the object name of the third title box.
QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The parent owns the button; the caller still has to place it in a layout and connect it.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter in a text box belongs to no button.
    b->setAutoDefault(false);
    return b;
}

// Built from the stored title, not from what the title box holds, so a title typed but not yet set
// does not show. setTitles therefore has to store the titles before it asks for this caption.
QString warningCaption(const AppState& state)
{
    return state.settings[Slot::categoryTitle(2)] + QStringLiteral(" Warning");
}

// The state of a check box as the failure reports give it: 1 or 0, unlike the -1 or 0 of an option
// button.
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
    // Filling comes last, as fillControls writes through the pointers that buildControls sets.
    openWindow();
}

// Creates the frames, their controls, the connections and the tab order without reading any
// setting. Controls that belong to a category sit in their arrays at the category's own number,
// from 1, so element 0 is left unset and must not be used.
void Setup::buildControls()
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Setup"));
    setHelpSection(QStringLiteral("setup"));
    setModal(true);

    // Categories: a row per category with its title and its start-up option.
    categoriesFrame_ = new QGroupBox(QStringLiteral("Categories"), this);
    categoriesFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* categories = new QGridLayout(categoriesFrame_);
    categories->setHorizontalSpacing(8);
    categories->setVerticalSpacing(4);
    titleHeading_ = new QLabel(QStringLiteral("Title"), categoriesFrame_);
    titleHeading_->setObjectName(QStringLiteral("Label10"));
    defaultHeading_ = new QLabel(QStringLiteral("Default"), categoriesFrame_);
    defaultHeading_->setObjectName(QStringLiteral("Label9"));
    categories->addWidget(titleHeading_, 0, 1);
    categories->addWidget(defaultHeading_, 0, 2, Qt::AlignHCenter);
    defaultCategoryGroup_ = new QButtonGroup(this);
    // The same i is the category number, the grid row below the headings, the array index and the
    // number in the object names.
    for (int i = 1; i <= 8; ++i) {
        const auto k = static_cast<size_t>(i);
        categoryNumber_[k] = new QLabel(QStringLiteral("%1:").arg(i), categoriesFrame_);
        categoryNumber_[k]->setObjectName(QStringLiteral("Label%1").arg(i));
        categoryTitle_[k] = new FilteredTextBox(categoriesFrame_);
        categoryTitle_[k]->setObjectName(arrayName("CT", i));
        categoryTitle_[k]->setMaxLength(MaxTitleLength);
        categoryTitle_[k]->setMinimumWidth(170);
        categoryTitle_[k]->setAccessibleName(QStringLiteral("Title of category %1").arg(i));
        // The box number is captured by value because the filter runs at key presses, long after
        // the loop variable is gone.
        categoryTitle_[k]->setFilter([this, i](int code) { return filterTitle(i, code); });
        categoryNumber_[k]->setBuddy(categoryTitle_[k]);
        defaultCategory_[k] = new QRadioButton(categoriesFrame_);
        defaultCategory_[k]->setObjectName(arrayName("DM", i));
        defaultCategory_[k]->setAccessibleName(QStringLiteral("Default category %1").arg(i));
        categories->addWidget(categoryNumber_[k], i, 0, Qt::AlignRight);
        categories->addWidget(categoryTitle_[k], i, 1);
        categories->addWidget(defaultCategory_[k], i, 2, Qt::AlignHCenter);
    }
    // Options 9 and 10 name no category, but they join the same group as the eight category
    // buttons, so that just one of the ten can be chosen.
    defaultCategory_[9] =
        new QRadioButton(QStringLiteral("Last \"Save Changes\""), categoriesFrame_);
    defaultCategory_[9]->setObjectName(arrayName("DM", 9));
    defaultCategory_[10] = new QRadioButton(QStringLiteral("None"), categoriesFrame_);
    defaultCategory_[10]->setObjectName(arrayName("DM", 10));
    categories->addWidget(defaultCategory_[9], 9, 1, 1, 2);
    categories->addWidget(defaultCategory_[10], 10, 1, 1, 2);
    // These ids are what chooseDefaultCategory receives and stores in StartupCategory. Renumbering
    // them would change what an already saved setting means.
    for (int i = 1; i <= 10; ++i)
        defaultCategoryGroup_->addButton(defaultCategory_[static_cast<size_t>(i)], i);
    setTitlesButton_ = makeButton(categoriesFrame_, "SetButton", QStringLiteral("Set"));
    setTitlesButton_->setAccessibleName(QStringLiteral("Set titles"));
    categories->addWidget(setTitlesButton_, 11, 1, 1, 2, Qt::AlignRight);

    vehicleFrame_ = new QGroupBox(QStringLiteral("Default Vehicle"), this);
    vehicleFrame_->setObjectName(QStringLiteral("Frame2"));
    auto* vehicle = new QVBoxLayout(vehicleFrame_);
    defaultVehicleGroup_ = new QButtonGroup(this);
    // The captions are indexed by option number, while the loop runs backwards so that "Show
    // Vehicle List", option 2, stands at the top and "None", option 0, at the bottom.
    const std::array<const char*, 3> vehicleCaptions{"None", "Last Selected", "Show Vehicle List"};
    for (int i : {2, 1, 0}) {
        const auto k = static_cast<size_t>(i);
        defaultVehicle_[k] = new QRadioButton(QLatin1String(vehicleCaptions[k]), vehicleFrame_);
        defaultVehicle_[k]->setObjectName(arrayName("DV", i));
        defaultVehicleGroup_->addButton(defaultVehicle_[k], i);
        vehicle->addWidget(defaultVehicle_[k]);
    }

    warningFrame_ = new QGroupBox(QStringLiteral("Maintenance Warning"), this);
    warningFrame_->setObjectName(QStringLiteral("MWFrame"));
    auto* warning = new QVBoxLayout(warningFrame_);
    warningActive_ = new QCheckBox(QStringLiteral("Activated"), warningFrame_);
    warningActive_->setObjectName(QStringLiteral("ActiveCB"));
    warning->addWidget(warningActive_);
    earlyWarningFrame_ = new QGroupBox(QStringLiteral("Early Warning"), warningFrame_);
    earlyWarningFrame_->setObjectName(QStringLiteral("Frame3"));
    auto* early = new QGridLayout(earlyWarningFrame_);
    // Makes one labelled margin box in the given grid row and hands its label back through the
    // reference. The message is copied into the filter, which outlives this call. The grid is
    // fetched from the frame again, so it has to be installed there before the first use; the
    // static_cast holds because that layout is the QGridLayout created just above.
    auto digitBox = [this](const char* name, const char* labelName, const char* caption,
                           const QString& message, int row, QLabel*& label) {
        label = new QLabel(QLatin1String(caption), earlyWarningFrame_);
        label->setObjectName(QLatin1String(labelName));
        auto* box = new FilteredTextBox(earlyWarningFrame_);
        box->setObjectName(QLatin1String(name));
        box->setFilter([this, message](int code) { return filterDigits(message, code); });
        box->setMaximumWidth(90);
        label->setBuddy(box);
        auto* grid = static_cast<QGridLayout*>(earlyWarningFrame_->layout());
        grid->addWidget(label, row, 0, Qt::AlignRight);
        grid->addWidget(box, row, 1);
        return box;
    };
    hoursMargin_ =
        digitBox("HoursBox", "Label13", "Hours:", QStringLiteral("Error filtering MW hours input"),
                 0, hoursLabel_);
    milesMargin_ =
        digitBox("MilesBox", "Label12", "Miles:", QStringLiteral("Error filtering MW miles input"),
                 1, milesLabel_);
    daysMargin_ = digitBox("DaysBox", "Label11",
                           "Days:", QStringLiteral("Error filtering MW days input"), 2, daysLabel_);
    warning->addWidget(earlyWarningFrame_);
    setWarningButton_ = makeButton(warningFrame_, "MWSetButton", QStringLiteral("Set"));
    setWarningButton_->setAccessibleName(QStringLiteral("Set warning"));
    // The button is created as a child of the warning frame, but adding it to this grid moves it
    // into the early warning frame, as a Qt layout takes its widgets under the widget it is
    // installed on.
    early->addWidget(setWarningButton_, 3, 1);

    miscFrame_ = new QGroupBox(QStringLiteral("Misc."), this);
    miscFrame_->setObjectName(QStringLiteral("Frame4"));
    auto* misc = new QVBoxLayout(miscFrame_);
    auto* colours = new QHBoxLayout;
    colourLabel_ = new QLabel(QStringLiteral("Color:"), miscFrame_);
    colourLabel_->setObjectName(QStringLiteral("Label14"));
    colours->addWidget(colourLabel_);
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        auto* swatch = new QPushButton(miscFrame_);
        swatch->setObjectName(arrayName("ColorBox", i));
        swatch->setAccessibleName(QLatin1String(SwatchNames[k]));
        swatch->setToolTip(QLatin1String(SwatchNames[k]));
        swatch->setAutoDefault(false);
        swatch->setFixedSize(26, 22);
        // The :pressed rule stands after the :focus rule on purpose: a swatch being clicked
        // usually has the focus too, and between equally specific rules the later one wins, so the
        // pressed border shows.
        swatch->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px "
                                             "outset #c0c0c0; } QPushButton:focus { border: 2px "
                                             "dotted #000000; } QPushButton:pressed { border: "
                                             "2px inset #c0c0c0; }")
                                  .arg(SetupRules::SwatchColours[k].name()));
        connect(swatch, &QPushButton::clicked, this, [this, i] { colourClicked(i); });
        colours->addWidget(swatch);
        colourSwatch_[k] = swatch;
    }
    colours->addStretch(1);
    misc->addLayout(colours);
    maximized_ = new QCheckBox(QStringLiteral("Max. window at startup"), miscFrame_);
    maximized_->setObjectName(QStringLiteral("MaxCB"));
    keepColumnWidths_ = new QCheckBox(QStringLiteral("Adj. column widths"), miscFrame_);
    keepColumnWidths_->setObjectName(QStringLiteral("ColumnWidthsCB"));
    aboutAtStart_ = new QCheckBox(QStringLiteral("Display \"About\" at startup"), miscFrame_);
    aboutAtStart_->setObjectName(QStringLiteral("AboutCB"));
    advancedButton_ =
        makeButton(miscFrame_, "AdvSettingsButton", QStringLiteral("Adv. Settings..."));
    misc->addWidget(maximized_);
    misc->addWidget(keepColumnWidths_);
    misc->addWidget(aboutAtStart_);
    misc->addWidget(advancedButton_, 0, Qt::AlignLeft);

    // The units as option buttons, each read with its choice and its state;
    // Alt+U reaches the one chosen.
    unitsFrame_ = new QGroupBox(QStringLiteral("&Units"), this);
    unitsFrame_->setObjectName(QStringLiteral("UnitsFrame"));
    unitsFrame_->setToolTip(
        QStringLiteral("The units figures are shown and typed in; the files keep miles and US "
                       "gallons"));
    auto* units = new QVBoxLayout(unitsFrame_);
    unitsGroup_ = new QButtonGroup(this);
    // The list gives the order on screen, while the numeric value of each system serves as group
    // id, object name index and place in unitsOption_. The tab order below uses elements 0 to 2,
    // so the three systems must have exactly those values.
    for (const Units::System system :
         {Units::System::Us, Units::System::Imperial, Units::System::Metric}) {
        const int i = static_cast<int>(system);
        auto* b = new QRadioButton(Units::choiceText(system), unitsFrame_);
        b->setObjectName(arrayName("UnitsOB", i));
        b->setToolTip(unitsFrame_->toolTip());
        unitsGroup_->addButton(b, i);
        units->addWidget(b);
        unitsOption_.at(static_cast<size_t>(i)) = b;
    }

    saveButton_ = makeButton(this, "SaveButton", QStringLiteral("Save Changes"));
    closeButton_ = makeButton(this, "CloseButton", QStringLiteral("Close"));
    saveButton_->setMinimumWidth(110);
    closeButton_->setMinimumWidth(110);

    auto* right = new QVBoxLayout;
    right->addWidget(vehicleFrame_);
    right->addWidget(warningFrame_);
    right->addWidget(miscFrame_);
    right->addStretch(1);
    auto* frames = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(categoriesFrame_);
    left->addWidget(unitsFrame_);
    left->addStretch(1);
    frames->addLayout(left);
    frames->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton_);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    // A fixed dialog: it takes the size its controls need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only the user's own clicks act; filling the controls sets them quietly.
    connect(defaultCategoryGroup_, &QButtonGroup::idClicked, this,
            [this](int i) { chooseDefaultCategory(i); });
    connect(defaultVehicleGroup_, &QButtonGroup::idClicked, this,
            [this](int i) { chooseDefaultVehicle(i); });
    connect(setTitlesButton_, &QPushButton::clicked, this, [this] { setTitles(); });
    // clicked passes the state after the click. A connection to toggled would also fire on the
    // setChecked calls in fillControls and write settings back while they are being loaded.
    connect(warningActive_, &QCheckBox::clicked, this, [this](bool on) { activeClicked(on); });
    connect(setWarningButton_, &QPushButton::clicked, this, [this] { setWarning(); });
    // The id is the value of the system, given when the button was added, so the cast gets the
    // same system back.
    connect(unitsGroup_, &QButtonGroup::idClicked, this,
            [this](int i) { chooseUnits(static_cast<Units::System>(i)); });
    connect(keepColumnWidths_, &QCheckBox::clicked, this,
            [this](bool on) { columnWidthsClicked(on); });
    connect(aboutAtStart_, &QCheckBox::clicked, this, [this](bool on) { aboutClicked(on); });
    connect(maximized_, &QCheckBox::clicked, this, [this](bool on) { maxClicked(on); });
    connect(advancedButton_, &QPushButton::clicked, this, [this] { openAdvancedSetup(); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveChanges(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Down the titles, then their options, the right-hand frames, the units.
    QList<QWidget*> order;
    for (int i = 1; i <= 8; ++i)
        order.append(categoryTitle_[static_cast<size_t>(i)]);
    order.append(setTitlesButton_);
    for (int i = 1; i <= 10; ++i)
        order.append(defaultCategory_[static_cast<size_t>(i)]);
    order << defaultVehicle_[2] << defaultVehicle_[1] << defaultVehicle_[0] << warningActive_
          << hoursMargin_ << milesMargin_ << daysMargin_ << setWarningButton_ << colourSwatch_[0]
          << colourSwatch_[1] << colourSwatch_[2] << colourSwatch_[3] << maximized_
          << keepColumnWidths_ << aboutAtStart_ << advancedButton_ << unitsOption_[0]
          << unitsOption_[1] << unitsOption_[2] << saveButton_ << closeButton_;
    // setTabOrder links two widgets at a time, so each pair has to start with the widget the last
    // one ended on; a control left out of the list would keep its place by creation order.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    categoryTitle_[1]->setFocus();
}

// fillControls runs under a handler of its own with its own message and steps; this outer one
// covers whatever gets past it.
void Setup::openWindow()
{
    // Placing the window (step 1) comes with showing it.
    ReportedHandler::run(state_, QStringLiteral("Error loading Setup form"), [&](int& step) {
        step = 2;
        fillControls();
    });
}

// Copies the settings into the controls. The title counter is declared outside the steps so that
// the last function can put it into a report: 3 while the third title is being filled, 0 before
// the loop, and 9 for any later step, since the loop leaves it one past the end.
void Setup::fillControls()
{
    Settings& s = state_.settings;
    int title = 0;
    ReportedHandler::run(
        state_, QStringLiteral("Error configuring Setup form"),
        [&](int& step) {
            defaultCategory_[static_cast<size_t>(SetupRules::defaultCategoryOption(s))]->setChecked(
                true);
            step = 2;
            for (title = 1; title <= 8; ++title)
                categoryTitle_[static_cast<size_t>(title)]->setUnfilteredText(
                    s[Slot::categoryTitle(title)]);
            step = 3;
            defaultVehicle_[static_cast<size_t>(SetupRules::defaultVehicleOption(s))]->setChecked(
                true);
            step = 4;
            // Taken from the table as it behaves now, not from the ColumnsFixed slot;
            // columnWidthsClicked changes both.
            keepColumnWidths_->setChecked(host_.tableColumnsResizable());
            step = 5;
            // These three slots record that something is switched off, so each box shows the
            // opposite. The click handlers negate in the same way when they write; a negation
            // dropped on one side would turn the setting round at every opening.
            aboutAtStart_->setChecked(!SetupRules::switchedOff(s, Slot::AboutOff));
            maximized_->setChecked(!SetupRules::switchedOff(s, Slot::WindowNormal));
            warningActive_->setChecked(!SetupRules::switchedOff(s, Slot::WarningOff));
            step = 6;
            const std::array<std::pair<FilteredTextBox*, int>, 3> margins{
                {{daysMargin_, Slot::WarningDays},
                 {milesMargin_, Slot::WarningMiles},
                 {hoursMargin_, Slot::WarningHours}}};
            for (const auto& [box, slot] : margins) {
                // A margin that is not a number, such as "abc", is emptied in the settings
                // themselves and not just in its box, so the unusable text is gone for everything
                // that reads the slot afterwards.
                if (!Text::isNumeric(s[slot]))
                    s[slot].clear();
                box->setUnfilteredText(s[slot]);
            }
            const Units::System system = Units::systemOf(s);
            // The loop has put the stored miles into the box as they are; this replaces them with
            // the figure for the units in use. It has to follow the loop, which would otherwise
            // overwrite it, and which has by then cleared a margin that is no number.
            milesMargin_->setUnfilteredText(SetupRules::shownMargin(system, s[Slot::WarningMiles]));
            milesLabel_->setText(SetupRules::marginCaption(system));
            step = 7;
            warningFrame_->setTitle(warningCaption(state_));
            step = 8;
            unitsOption_.at(static_cast<size_t>(system))->setChecked(true);
        },
        [&] {
            return std::pair{title, 0};
        });
}

// Passes one key through the title rule and returns what the rule makes of it. The result starts
// at 0, which is what goes back if the rule fails before giving a value. The box number and the
// key code go into the report.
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

// Shared by the hours, miles and days boxes, which differ here just in the message. That message
// is what tells them apart in a report, since the details hold the key code alone.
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

// Stores the group id, 1 to 8 for a category, 9 for the last saved one and 10 for none. A failure
// on option 3 while its button is checked is reported with the details 3 and -1.
void Setup::chooseDefaultCategory(int option)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting default category"),
        [&](int&) { state_.settings[Slot::StartupCategory] = Text::numberTextWithBlank(option); },
        [&] {
            return std::pair{
                option, optionState(defaultCategory_.at(static_cast<size_t>(option))->isChecked())};
        });
}

// Works as chooseDefaultCategory does, with options 0 to 2. The choice concerns the next start, so
// the host window is not told.
void Setup::chooseDefaultVehicle(int option)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting default vehicle"),
        [&](int&) { state_.settings[Slot::StartupVehicle] = Text::numberTextWithBlank(option); },
        [&] {
            return std::pair{
                option, optionState(defaultVehicle_.at(static_cast<size_t>(option))->isChecked())};
        });
}

// Stores each title and passes it to the host before going on to the next. A failure at title 4
// thus leaves titles 1 to 3 fully set and 5 to 8 as they were. Both the Set button and saveChanges
// come through here.
void Setup::setTitles()
{
    int i = 0;
    ReportedHandler::run(
        state_, QStringLiteral("Error setting category titles"),
        [&](int& step) {
            for (i = 1; i <= 8; ++i) {
                state_.settings[Slot::categoryTitle(i)] =
                    categoryTitle_[static_cast<size_t>(i)]->text();
                host_.setCategoryTitle(i, state_.settings[Slot::categoryTitle(i)]);
            }
            step = 2;
            // Comes after the loop because the caption reads the title of category 2 back from the
            // settings.
            warningFrame_->setTitle(warningCaption(state_));
        },
        [&] {
            return std::pair{i, 0};
        });
}

// Stores the switch before the host is asked to update, so the update runs with the new setting in
// place. The margins still waiting in their boxes are not stored by this click.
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
            return std::pair{boxState(warningActive_->isChecked()), 0};
        });
}

// Stores the whole warning frame, the check box included, and updates the host once at the end,
// when all four slots agree with the controls. A failure part of the way leaves the slots before
// it changed and the host not yet updated.
void Setup::setWarning()
{
    ReportedHandler::run(state_, QStringLiteral("Error with MW set button"), [&](int& step) {
        Settings& s = state_.settings;
        s[Slot::WarningOff] = SetupRules::switchText(!warningActive_->isChecked());
        step = 2;
        // Days and hours are stored just as the box holds them, an empty box as an empty text; the
        // miles alone depend on the units.
        s[Slot::WarningDays] = daysMargin_->text();
        step = 3;
        // The box holds a figure in the units shown, so it is read under the system in the
        // settings, together with the margin stored so far. This relies on the UnitSystem slot
        // matching what the box shows, which chooseUnits sees to.
        s[Slot::WarningMiles] =
            SetupRules::keptMargin(Units::systemOf(s), milesMargin_->text(), s[Slot::WarningMiles]);
        step = 4;
        s[Slot::WarningHours] = hoursMargin_->text();
        step = 5;
        host_.updateMaintenanceWarning();
    });
}

// Switches the units and rewrites the miles box for them. WarningMiles is read but not written: a
// margin typed and not yet set is carried over into the new units and still waits for setWarning.
void Setup::chooseUnits(Units::System system)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting units"),
        [&](int& step) {
            Settings& s = state_.settings;
            // What the miles box holds, typed or not, stays the same distance.
            const QString miles = SetupRules::keptMargin(Units::systemOf(s), milesMargin_->text(),
                                                         s[Slot::WarningMiles]);
            // Written only after the box has been read under the old system. With the slot changed
            // first, 500 typed as miles would be taken for 500 kilometres on a switch to metric.
            s[Slot::UnitSystem] = Units::slotText(system);
            step = 2;
            milesLabel_->setText(SetupRules::marginCaption(system));
            // Shows the margin just worked out from the box, not the one in the slot, which would
            // throw away a figure the user has typed but not set.
            milesMargin_->setUnfilteredText(SetupRules::shownMargin(system, miles));
            step = 3;
            // The host is told once the new system is in the settings and the box and its label
            // agree with it.
            host_.applyUnits();
            // The miles margin counts in whole units of the system shown.
            step = 4;
            host_.updateMaintenanceWarning();
        },
        [&] {
            return std::pair{static_cast<int>(system), 0};
        });
}

// The table is changed before the slot, so if the host fails the setting keeps its old value and
// does not claim a state the table never took.
void Setup::columnWidthsClicked(bool checked)
{
    ReportedHandler::run(state_, QStringLiteral("Error with Setup column widths check box"),
                         [&](int& step) {
                             host_.setTableColumnsResizable(checked);
                             step = 2;
                             state_.settings[Slot::ColumnsFixed] = SetupRules::switchText(!checked);
                         });
}

// Only the slot is written, as the choice matters at the next start and nothing on screen follows
// it now.
void Setup::aboutClicked(bool checked)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error with Setup>About check box"),
        [&](int&) { state_.settings[Slot::AboutOff] = SetupRules::switchText(!checked); },
        [&] {
            return std::pair{boxState(aboutAtStart_->isChecked()), 0};
        });
}

// Like aboutClicked, leaves the open window as it is; the slot records the normal window, hence
// the negation.
void Setup::maxClicked(bool checked)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error with maximize check box"),
        [&](int&) { state_.settings[Slot::WindowNormal] = SetupRules::switchText(!checked); },
        [&] {
            return std::pair{boxState(maximized_->isChecked()), 0};
        });
}

void Setup::colourClicked(int swatch)
{
    ReportedHandler::run(
        state_, QStringLiteral("Error setting color"),
        [&](int& step) {
            // at() throws for a swatch number outside the array, which ends up in the report
            // instead of reading past the colours.
            const QColor c = SetupRules::SwatchColours.at(static_cast<size_t>(swatch));
            state_.settings[Slot::TableColour] = SetupRules::colourText(c);
            step = 2;
            // The vehicle list takes slot 8 each time it opens.
            host_.setTableTextColours(c);
            step = 3;
            // The selected category's button takes the table's colour too, unless it is showing
            // DueRed, which a mere change of colour must not hide. The range test stands first so
            // that the host is not asked for the background of a button outside 1 to 8.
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
        // The dialog lives on the stack, so runModal must not return before it is closed. The
        // import opener is handed over first, to be in place when the user can reach the controls.
        SetupAdv advanced(state_, host_, dialogs_, this);
        advanced.setImportOpener(openImport_);
        runModal(runDialog_, advanced);
    });
}

// Does the work of both Set buttons before saving, so titles and margins still waiting in their
// boxes are included; saved first, the file would miss them. The dialog stays open afterwards.
void Setup::saveChanges()
{
    ContinuingSteps each(state_, QStringLiteral("Error with Setup Save button"));
    each(1, [&] { setTitles(); });
    each(2, [&] { setWarning(); });
    each(3, [&] { SaveSettings(state_); });
}

// Titles and margins that were typed but not set are dropped here, while settings changed by a
// click stay in memory. The dialog ends as accepted whether or not anything was saved, so its
// result says nothing about that.
void Setup::closeWindow()
{
    ReportedHandler::run(state_, QStringLiteral("Error closing Setup form"),
                         [&](int&) { accept(); });
}

} // namespace mainapp
