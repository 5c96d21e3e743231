/*
 * Builds the setup window, fills it from the graph options and the chart, and passes each change
 * on to the chart, which is then redrawn. Check boxes go through GraphSetupRules, which updates
 * the options and the chart together; the title and the font go straight to the chart settings.
 * The constructor must build the controls before it loads them. loading_ is shared by the
 * handlers: while it is set, changes made by code to the boxes are not taken for the user's.
 */
#include "graphs/setup/Setup.h"

#include "components/chart/Graph.h"
#include "data/CaughtFailure.h"
#include "graphs/logic/GraphState.h"
#include "graphs/setup/GraphSetupRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace graphs {

namespace {
// The captions of CB(1) to CB(10); "&&" shows one ampersand.
const std::array<const char*, 10> BoxCaptions = {"&Horizontal Grid Lines",
                                                 "&Vertical Grid Lines",
                                                 "&Thick Lines",
                                                 "&Y Origin at Zero",
                                                 "Stac&ked Bar Graph",
                                                 "3&D",
                                                 "&Mean",
                                                 "Min. && M&ax.",
                                                 "Std. Dev&iation",
                                                 "&Best Fit"};

// The text of a shown caption, mnemonic marks taken out.
QString shown(const char* caption)
{
    QString text = QString::fromLatin1(caption);
    // The pairs are parked as a control character while the single marks are removed, then come
    // back as one ampersand: "Min. && M&ax." becomes "Min. & Max.".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}
} // namespace

Setup::Setup(GraphState& state, Graph& graph, QWidget* mainWindow)
    : ModalWindow(mainWindow), state_(state), graph_(graph)
{
    setHelpSection(QStringLiteral("graph-setup"));
    try {
        buildControls();
    } catch (...) {
        state_.ReportError(QStringLiteral("Error loading graph setup form"), caughtFailure(), 1, 6,
                           0);
    }
    // Runs after the controls exist, since it sets their values; the availability that follows
    // touches only whether they are enabled.
    loadForm();
    setAvailability();
}

void Setup::buildControls()
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Graphs Setup"));

    titleFrame_ = new QGroupBox(QStringLiteral("Title"), this);
    titleFrame_->setObjectName(QStringLiteral("TitleFrame"));
    titleBox_ = new QLineEdit(titleFrame_);
    titleBox_->setObjectName(QStringLiteral("TitleBox"));
    titleBox_->setAccessibleName(QStringLiteral("Title"));
    titleBox_->setMinimumWidth(320);
    textSetButton_ = new QPushButton(QStringLiteral("&Set"), titleFrame_);
    textSetButton_->setObjectName(QStringLiteral("TextSetButton"));
    auto* titleRow = new QHBoxLayout(titleFrame_);
    titleRow->addWidget(titleBox_, 1);
    titleRow->addWidget(textSetButton_);
    connect(textSetButton_, &QPushButton::clicked, this, [this] { setTitle(); });
    // Return in the title box sets the title rather than closing the window.
    connect(titleBox_, &QLineEdit::returnPressed, this, [this] { setTitle(); });

    auto* fontFrame = new QGroupBox(QStringLiteral("Font:"), this);
    fontFrame->setObjectName(QStringLiteral("FontFrame"));
    auto* fontColumn = new QVBoxLayout(fontFrame);
    families_ = new QButtonGroup(this);
    const std::array<const char*, 3> families = {"&Roman", "S&wiss", "M&odern"};
    for (int f = 0; f < 3; ++f) {
        auto* b =
            new QRadioButton(QString::fromLatin1(families.at(static_cast<size_t>(f))), fontFrame);
        b->setObjectName(QStringLiteral("FontFamilyOB(%1)").arg(f));
        // The button's id is its place in the array and also the family number given to the chart,
        // so the order of the captions matters.
        families_->addButton(b, f);
        fontColumn->addWidget(b);
        fontFamilyOB_.at(static_cast<size_t>(f)) = b;
    }
    fontColumn->addStretch(1);
    // idClicked comes from clicks and not from setChecked, so showing the chart's current font
    // does not set it again.
    connect(families_, &QButtonGroup::idClicked, this, [this](int f) { fontFamilyClicked(f); });

    auto* sizeFrame = new QGroupBox(QStringLiteral("Font Size:"), this);
    sizeFrame->setObjectName(QStringLiteral("FontSizeFrame"));
    auto* sizeRow = new QHBoxLayout(sizeFrame);
    sizes_ = new QButtonGroup(this);
    for (int k = 0; k < 5; ++k) {
        auto* b = new QRadioButton(QStringLiteral("&%1").arg(k + 1), sizeFrame);
        b->setObjectName(QStringLiteral("FontSizeOB(%1)").arg(k));
        b->setAccessibleName(QStringLiteral("Font Size %1").arg(k + 1));
        // The id k is the option from 0 to 4, one less than the number shown on the button.
        sizes_->addButton(b, k);
        sizeRow->addWidget(b);
        fontSizeOB_.at(static_cast<size_t>(k)) = b;
    }
    connect(sizes_, &QButtonGroup::idClicked, this, [this](int k) { fontSizeClicked(k); });

    optionFrame_ = new QGroupBox(QStringLiteral("Graph Options"), this);
    optionFrame_->setObjectName(QStringLiteral("OptionFrame"));
    auto* options = new QGridLayout(optionFrame_);
    for (int i = 1; i <= 10; ++i) {
        // Created without a parent; the box gets one when it is added to the grid or the
        // statistics layout below.
        auto* b = new QCheckBox(QString::fromLatin1(BoxCaptions.at(static_cast<size_t>(i - 1))));
        b->setObjectName(QStringLiteral("CB(%1)").arg(i));
        b->setAccessibleName(shown(BoxCaptions.at(static_cast<size_t>(i - 1))));
        // toggled is also emitted when code changes the box, which is why checkBoxChanged has to
        // look at loading_.
        connect(b, &QCheckBox::toggled, this, [this, i](bool on) { checkBoxChanged(i, on); });
        // Index 0 stays null, so that the index equals the box number; loops over this array start
        // at 1.
        graphOption_.at(static_cast<size_t>(i)) = b;
    }
    for (int i = 1; i <= 6; ++i)
        options->addWidget(graphOption_.at(static_cast<size_t>(i)), i - 1, 0);

    lineStatsPanel_ = new QGroupBox(QStringLiteral("Line Stats"), optionFrame_);
    lineStatsPanel_->setObjectName(QStringLiteral("LineStatsPanel"));
    auto* stats = new QVBoxLayout(lineStatsPanel_);
    for (int i = 7; i <= 10; ++i)
        stats->addWidget(graphOption_.at(static_cast<size_t>(i)));
    clearButton_ = new QPushButton(QStringLiteral("C&lear"), lineStatsPanel_);
    clearButton_->setObjectName(QStringLiteral("ClearButton"));
    clearButton_->setAutoDefault(false);
    stats->addWidget(clearButton_);
    connect(clearButton_, &QPushButton::clicked, this, [this] { clearLineStats(); });
    // Spans the six rows of the first column, so the statistics stand beside boxes 1 to 6.
    options->addWidget(lineStatsPanel_, 0, 1, 6, 1);

    closeButton_ = new QPushButton(QStringLiteral("&Close"), this);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    closeButton_->setAutoDefault(false);
    // A dialog makes its push buttons auto-default, and Return in the title box could then press
    // one. With this off for the three buttons built here, Return only sets the title.
    textSetButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* fonts = new QHBoxLayout;
    fonts->addWidget(fontFrame);
    fonts->addWidget(sizeFrame, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleFrame_);
    layout->addLayout(fonts);
    layout->addWidget(optionFrame_, 1);
    layout->addLayout(bottom);

    // setTabOrder links two widgets at a time, so the last one linked is carried along to make a
    // chain. This comes after the layouts because both widgets of a pair must already belong to
    // the same window.
    QWidget* previous = titleBox_;
    const auto next = [&previous, this](QWidget* w) {
        setTabOrder(previous, w);
        previous = w;
    };
    next(textSetButton_);
    for (QRadioButton* b : fontFamilyOB_)
        next(b);
    for (QRadioButton* b : fontSizeOB_)
        next(b);
    for (int i = 1; i <= 10; ++i)
        next(graphOption_.at(static_cast<size_t>(i)));
    next(clearButton_);
    next(closeButton_);
}

void Setup::loadForm()
{
    const GraphSettings& chart = graph_.settings();
    // Tells the report which part failed: 1 the check boxes, 2 the title, 3 the font family, 4 the
    // font size.
    int step = 1;
    // Without this, each box that changes here would write its option again and redraw the chart.
    loading_ = true;
    try {
        for (int i = 1; i <= 10; ++i)
            graphOption_.at(static_cast<size_t>(i))
                ->setChecked(state_.GraphOptions.at(static_cast<size_t>(i)) != 0);
        step = 2;
        titleBox_->setText(chart.graphTitle());
        step = 3;
        const int family = chart.fontFamily();
        // A family outside 0 to 2 has no button, so none is checked and the chart keeps its font.
        if (family >= 0 && family < 3)
            fontFamilyOB_.at(static_cast<size_t>(family))->setChecked(true);
        step = 4;
        // The option is already held within 0 to 4, so the index fits the array; a chart size
        // between two options shows as the nearest one.
        fontSizeOB_.at(static_cast<size_t>(GraphSetupRules::fontSizeOption(chart.fontSize())))
            ->setChecked(true);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error setting default graph setup settings"),
                           caughtFailure(), step, 0, 0);
    }
    // Stands after the catch so that a failed load does not leave the boxes without effect.
    loading_ = false;
}

void Setup::setAvailability()
{
    try {
        // Taken once, when the window opens. This is enough because the only type change made
        // here, between 2-D and 3-D, allows the same boxes.
        const GraphSetupRules::Availability a =
            GraphSetupRules::availableFor(state_.GraphOptions[GraphOption::LastType],
                                          state_.GraphOptions[GraphOption::SeveralSets]);
        for (int i = 1; i <= 10; ++i)
            graphOption_.at(static_cast<size_t>(i))->setEnabled(a.box.at(static_cast<size_t>(i)));
        // Disabling the panel disables its children too, which is how the Clear button follows the
        // graph type without an entry of its own.
        lineStatsPanel_->setEnabled(a.lineStats);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error setting setup enabled settings"), caughtFailure(),
                           1, 0, 0);
    }
}

void Setup::redraw(const QString& message, int context1, int context2)
{
    try {
        graph_.drawGraph(Graph::DrawOnScreen);
    } catch (...) {
        // Reported as step 2, to tell a failed drawing from a failed setting, which
        // checkBoxChanged reports as step 1.
        state_.ReportError(message, caughtFailure(), 2, context1, context2);
    }
}

void Setup::checkBoxChanged(int i, bool on)
{
    if (loading_)
        return;
    const int v = on ? 1 : 0;
    try {
        GraphSetupRules::applyCheckBox(state_.GraphOptions, graph_.settings(), i, v);
    } catch (...) {
        state_.ReportError(GraphSetupRules::checkBoxFailureMessage(i), caughtFailure(), 1, i, v);
    }
    // Outside the try, so the chart is drawn again even when the setting was refused and reported.
    redraw(QStringLiteral("Error modifying graph"), i, v);
}

void Setup::clearLineStats()
{
    // Keeps the four boxes from acting one by one, which would redraw the chart for each. Since
    // their handlers do nothing now, the options and the chart must be cleared by the call below,
    // followed by a single drawing.
    loading_ = true;
    try {
        for (int i = 7; i <= 10; ++i)
            graphOption_.at(static_cast<size_t>(i))->setChecked(false);
        GraphSetupRules::clearLineStats(state_.GraphOptions, graph_.settings());
        graph_.drawGraph(Graph::DrawOnScreen);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error clearing line stats"), caughtFailure(), 1, 0, 0);
    }
    // Reached after a failure as well, so the boxes work again in either case.
    loading_ = false;
}

void Setup::fontFamilyClicked(int f)
{
    if (loading_)
        return;
    try {
        graph_.settings().setFontFamily(f);
        graph_.drawGraph(Graph::DrawOnScreen);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error setting graph font"), caughtFailure(), 1, f, 0);
    }
}

void Setup::fontSizeClicked(int k)
{
    if (loading_)
        return;
    try {
        // Sets the size that stands for the option, not the one the chart had: a chart at 250
        // shows option 2, and clicking that option makes it 300.
        graph_.settings().setFontSize(GraphSetupRules::fontSizeOfOption(k));
        graph_.drawGraph(Graph::DrawOnScreen);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error setting graph font size"), caughtFailure(), 1, k,
                           0);
    }
}

void Setup::setTitle()
{
    try {
        // The only place where the typed text reaches the chart. Closing the window without Set or
        // Return leaves the old title in place.
        graph_.settings().setGraphTitle(titleBox_->text());
        graph_.drawGraph(Graph::DrawOnScreen);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error setting graph title"), caughtFailure(), 1, 0, 0);
    }
}

} // namespace graphs
