#include "mainapp/tools/Sorter.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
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
    return static_cast<size_t>(std::clamp(category, 1, 4) - 1);
}
} // namespace

Sorter::Sorter(AppState& state, QWidget* mainWindow)
    : ModalWindow(mainWindow, TopOffsetTwips), state_(state)
{
    buildControls();
    openWindow();
}

QGroupBox* Sorter::buildFrame(const char* name, int category, const char* optionName,
                              const char* errorMessage)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(frame);
    std::vector<QRadioButton*>& list = options_[frameIndex(category)];
    list.assign(1, nullptr);
    const int count = SortOptions::optionCount(category);
    for (int i = 1; i <= count; ++i) {
        auto* b = new QRadioButton(SortOptions::caption(category, i, false), frame);
        b->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(optionName)).arg(i));
        b->setChecked(i == 1);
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

    Frame1 = new QGroupBox(QStringLiteral("Sort Type"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* direction = new QVBoxLayout(Frame1);
    Sort[1] = new QRadioButton(QStringLiteral("Ascending"), Frame1);
    Sort[1]->setObjectName(QStringLiteral("Sort(1)"));
    Sort[1]->setChecked(true);
    Sort[2] = new QRadioButton(QStringLiteral("Descending"), Frame1);
    Sort[2]->setObjectName(QStringLiteral("Sort(2)"));
    direction->addWidget(Sort[1]);
    direction->addWidget(Sort[2]);
    direction->addStretch(1);

    GasFrame = buildFrame("GasFrame", Categories::Fuel, "GOB", "Error selecting fuel sort option");
    MaintFrame = buildFrame("MaintFrame", Categories::Maintenance, "MaintOB",
                            "Error selecting maintenance sort option");
    RepairFrame = buildFrame("RepairFrame", Categories::Repairs, "MOB",
                             "Error selecting repairs sort option");
    ThreeColFrame = buildFrame("ThreeColFrame", 4, "OOB", "Error selecting sort option");

    SortButton = new QPushButton(QStringLiteral("Sort"), this);
    SortButton->setObjectName(QStringLiteral("SortButton"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // A sort drops unsaved edits of the table: it takes a deliberate click.
    SortButton->setAutoDefault(false);
    CloseButton->setAutoDefault(false);
    connect(SortButton, &QPushButton::clicked, this, [this] { sort(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        try {
            reject();
        } catch (...) {
            state_.ReportError(QStringLiteral("Error closing sort form"), caughtFailure(), 1, 0, 0);
        }
    });

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addStretch(1);
    left->addWidget(SortButton);
    left->addWidget(CloseButton);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    for (QGroupBox* f : {GasFrame, MaintFrame, RepairFrame, ThreeColFrame})
        layout->addWidget(f, 1);
    // Only one frame shows; the window fits it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Sort[1], Sort[2]);
    QWidget* previous = Sort[2];
    for (const std::vector<QRadioButton*>& list : options_) {
        for (size_t i = 1; i < list.size(); ++i) {
            setTabOrder(previous, list[i]);
            previous = list[i];
        }
    }
    setTabOrder(previous, SortButton);
    setTabOrder(SortButton, CloseButton);
}

void Sorter::openWindow()
{
    int step = 1;
    try {
        SortColumn = 1;
        step = 2;
        const int category = state_.CurrentCategory;
        const bool hour = state_.settings.isHour();
        for (int c = 1; c <= 4; ++c) {
            QGroupBox* f = frame(c);
            const bool current =
                c == 4 ? category >= 4 && category <= Categories::Count : category == c;
            f->setVisible(current);
            if (!current)
                continue;
            f->setTitle(SortOptions::frameCaption(state_.settings, category));
            const std::vector<QRadioButton*>& list = options_[frameIndex(c)];
            for (size_t i = 1; i < list.size(); ++i)
                list[i]->setText(SortOptions::caption(category, static_cast<int>(i), hour));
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
        return GasFrame;
    case 1:
        return MaintFrame;
    case 2:
        return RepairFrame;
    default:
        return ThreeColFrame;
    }
}

QRadioButton* Sorter::option(int category, int index) const
{
    const std::vector<QRadioButton*>& list = options_[frameIndex(category)];
    if (index < 1 || static_cast<size_t>(index) >= list.size())
        return nullptr;
    return list[static_cast<size_t>(index)];
}

void Sorter::chooseOption(int index, const char* errorMessage)
{
    try {
        SortColumn = index;
    } catch (...) {
        state_.ReportError(QString::fromLatin1(errorMessage), caughtFailure(), 1, index, 0);
    }
}

void Sorter::sort()
{
    try {
        const int direction =
            Sort[1]->isChecked() ? SortOptions::Ascending : SortOptions::Descending;
        TableSort::sortCategory(state_, SortColumn, direction);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error preparing for sorting"), caughtFailure(), 1,
                           state_.CurrentCategory, SortColumn, 0,
                           QStringLiteral("Table not sorted."));
    }
}

void Sorter::done(int result)
{
    try {
        SortColumn = 0;
        ModalWindow::done(result);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error unloading sort form"), caughtFailure(), 1, 0, 0);
    }
}

} // namespace mainapp
