/*
 * Lets the user pick a direction and a field, then passes both to TableSort::sortCategory. The
 * constructor builds a frame of radio buttons for each kind of category, then openWindow shows the
 * one that fits the current category and writes its captions. Each option's handler stores its
 * index in sortColumn_, which sort() reads later, so the checked button and sortColumn_ have to
 * agree from the start. The category is looked at once, on opening; the frames do not follow a
 * later change.
 */
#include "mainapp/tools/Sorter.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
#include "data/Units.h"
#include "mainapp/tools/SortOptions.h"
#include "mainapp/tools/SortTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mainapp {

namespace {
constexpr int TopOffsetTwips = 800;

// Fuel, maintenance and repairs have frames of their own; the five simple
// expenses share the last.
size_t frameIndex(int category)
{
    // Category 7 is clamped to 4 and gives index 3; a category below 1 gives index 0. The result
    // therefore always fits the four lists of options_.
    return static_cast<size_t>(std::clamp(category, 1, 4) - 1);
}
} // namespace

// The controls must exist before openWindow runs, since it shows, titles and focuses them.
Sorter::Sorter(AppState& state, QWidget* mainWindow)
    : ModalWindow(mainWindow, TopOffsetTwips), state_(state)
{
    buildControls();
    openWindow();
}

// Makes one radio button per option and records it in options_. The button handlers keep
// errorMessage as a bare pointer, so it must outlive the window; the callers pass string literals.
QGroupBox* Sorter::buildFrame(const char* name, int category, const char* optionName,
                              const char* errorMessage)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(frame);
    std::vector<QRadioButton*>& list = options_[frameIndex(category)];
    // Slot 0 holds a null pointer so that option i sits at list[i]; loops over these lists start
    // at 1 for that reason.
    list.assign(1, nullptr);
    const int count = SortOptions::optionCount(category);
    for (int i = 1; i <= count; ++i) {
        // This caption is provisional: openWindow writes the visible frame's captions again for
        // the actual category and the units in the settings.
        auto* b = new QRadioButton(SortOptions::caption(category, i, false), frame);
        b->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(optionName)).arg(i));
        // Checked before the handler is connected, so building the frame does not call
        // chooseOption; sortColumn_ starts at 1 to match.
        b->setChecked(i == 1);
        // Changing the option fires toggled for the button going off as well as for the one going
        // on; only the latter may set the column.
        connect(b, &QRadioButton::toggled, this, [this, i, errorMessage](bool on) {
            if (on)
                chooseOption(i, errorMessage);
        });
        layout->addWidget(b);
        list.push_back(b);
    }
    layout->addStretch(1);
    return frame;
}

void Sorter::buildControls()
{
    setObjectName(QStringLiteral("Sorter"));
    setWindowTitle(QStringLiteral("Table Sort"));
    setHelpSection(QStringLiteral("sort"));

    sortTypeFrame_ = new QGroupBox(QStringLiteral("Sort Type"), this);
    sortTypeFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* direction = new QVBoxLayout(sortTypeFrame_);
    sortOrder_[1] = new QRadioButton(QStringLiteral("Ascending"), sortTypeFrame_);
    sortOrder_[1]->setObjectName(QStringLiteral("Sort(1)"));
    sortOrder_[1]->setChecked(true);
    sortOrder_[2] = new QRadioButton(QStringLiteral("Descending"), sortTypeFrame_);
    sortOrder_[2]->setObjectName(QStringLiteral("Sort(2)"));
    direction->addWidget(sortOrder_[1]);
    direction->addWidget(sortOrder_[2]);
    direction->addStretch(1);

    gasFrame_ = buildFrame("GasFrame", Categories::Fuel, "GOB", "Error selecting fuel sort option");
    maintFrame_ = buildFrame("MaintFrame", Categories::Maintenance, "MaintOB",
                             "Error selecting maintenance sort option");
    repairFrame_ = buildFrame("RepairFrame", Categories::Repairs, "MOB",
                              "Error selecting repairs sort option");
    threeColFrame_ = buildFrame("ThreeColFrame", 4, "OOB", "Error selecting sort option");

    sortButton_ = new QPushButton(QStringLiteral("Sort"), this);
    sortButton_->setObjectName(QStringLiteral("SortButton"));
    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    // A sort drops unsaved edits of the table: it takes a deliberate click.
    sortButton_->setAutoDefault(false);
    closeButton_->setAutoDefault(false);
    connect(sortButton_, &QPushButton::clicked, this, [this] { sort(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        try {
            reject();
        } catch (...) {
            state_.ReportError(QStringLiteral("Error closing sort form"), caughtFailure(), 1, 0, 0);
        }
    });

    auto* left = new QVBoxLayout;
    left->addWidget(sortTypeFrame_);
    left->addStretch(1);
    left->addWidget(sortButton_);
    left->addWidget(closeButton_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    for (QGroupBox* f : {gasFrame_, maintFrame_, repairFrame_, threeColFrame_})
        layout->addWidget(f, 1);
    // Only one frame shows; the window fits it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(sortOrder_[1], sortOrder_[2]);
    QWidget* previous = sortOrder_[2];
    // The chain runs through the buttons of all four frames. Qt passes over hidden widgets, so Tab
    // goes from the direction to the options on view and then to the Sort button.
    for (const std::vector<QRadioButton*>& list : options_) {
        for (size_t i = 1; i < list.size(); ++i) {
            setTabOrder(previous, list[i]);
            previous = list[i];
        }
    }
    setTabOrder(previous, sortButton_);
    setTabOrder(sortButton_, closeButton_);
}

void Sorter::openWindow()
{
    int step = 1;
    try {
        sortColumn_ = 1;
        step = 2;
        const int category = state_.CurrentCategory;
        const Units::Conversion units = Units::Conversion::of(state_.settings);
        for (int c = 1; c <= 4; ++c) {
            QGroupBox* f = frame(c);
            // The last frame stands for a range of categories, the others for one each. With
            // category 0 no test holds and all four frames stay hidden.
            const bool current =
                c == 4 ? category >= 4 && category <= Categories::Count : category == c;
            f->setVisible(current);
            if (!current)
                continue;
            f->setTitle(SortOptions::frameCaption(state_.settings, category));
            const std::vector<QRadioButton*>& list = options_[frameIndex(c)];
            for (size_t i = 1; i < list.size(); ++i)
                list[i]->setText(SortOptions::caption(category, static_cast<int>(i), units));
            list[1]->setFocus();
        }
    } catch (...) {
        state_.ReportError(QStringLiteral("Error setting up sorting form"), caughtFailure(), step,
                           0, 0);
    }
}

QGroupBox* Sorter::frame(int category) const
{
    switch (frameIndex(category)) {
    case 0:
        return gasFrame_;
    case 1:
        return maintFrame_;
    case 2:
        return repairFrame_;
    default:
        return threeColFrame_;
    }
}

QRadioButton* Sorter::option(int category, int index) const
{
    const std::vector<QRadioButton*>& list = options_[frameIndex(category)];
    // Index 0 and anything past the last option give a null pointer. With 9 buttons the list has
    // 10 entries, so 9 is the highest index accepted.
    if (index < 1 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)];
}

void Sorter::chooseOption(int index, const char* errorMessage)
{
    try {
        sortColumn_ = index;
    } catch (...) {
        state_.ReportError(QString::fromLatin1(errorMessage), caughtFailure(), 1, index, 0);
    }
}

// The window stays open afterwards. As sortCategory reloads the rows, a second press starts from
// the saved order, not from the one the previous sort left.
void Sorter::sort()
{
    try {
        // The two buttons share a parent, so Qt keeps exactly one of them checked and testing the
        // first is enough.
        const int direction =
            sortOrder_[1]->isChecked() ? SortOptions::Ascending : SortOptions::Descending;
        TableSort::sortCategory(state_, sortColumn_, direction);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error preparing for sorting"), caughtFailure(), 1,
                           state_.CurrentCategory, sortColumn_, 0,
                           QStringLiteral("Table not sorted."));
    }
}

void Sorter::done(int result)
{
    try {
        // Cleared before the base class closes the window, so code that reads sortColumn() during
        // the close already finds 0.
        sortColumn_ = 0;
        ModalWindow::done(result);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error unloading sort form"), caughtFailure(), 1, 0, 0);
    }
}

} // namespace mainapp
