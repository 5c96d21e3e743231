/*
 * Collects the four entries of the table filler and hands them as plain text to the TableFilling
 * functions, which work out the monthly share and fill the table. The two actions are independent:
 * each reads the boxes afresh at the click, and neither relies on the other having run. Both put
 * the resulting figure in the same label. While the user types, eventFilter sees the keys of three
 * boxes first and filterKey drops or replaces the characters their rules do not accept.
 */
#include "mainapp/tools/TableFiller.h"

#include "components/widgets/Accessibility.h"
#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "mainapp/tools/FillTable.h"
#include "mainapp/tools/FillerTest.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mainapp {

namespace {
constexpr int TopOffsetTwips = 800;
// Text of the expense label until the first result; a refused test empties the label and does not
// bring this back.
const QString NoShare = QStringLiteral("@@@");
} // namespace

TableFiller::TableFiller(AppState& state, QWidget* mainWindow, int tableRows)
    : ModalWindow(mainWindow, TopOffsetTwips), state_(state), tableRows_(tableRows)
{
    try {
        buildControls();
    } catch (...) {
        state_.ReportError(QStringLiteral("Error loading Table Filler"), caughtFailure(), 1, 0, 0);
    }
}

void TableFiller::buildControls()
{
    setObjectName(QStringLiteral("TableFiller"));
    setWindowTitle(QStringLiteral("Table Filler"));
    setHelpSection(QStringLiteral("fill"));

    // A maxLength of 0 sets no limit, which leaves the date box with the default of QLineEdit.
    auto box = [this](const char* name, int maxLength) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0)
            b->setMaxLength(maxLength);
        return b;
    };
    descriptionBox_ = box("DescriptionBox", 50);
    costBox_ = box("CostBox", 10);
    dateBox_ = box("DateBox", 0);
    monthsBox_ = box("MonthsBox", 3);
    descriptionBox_->setMinimumWidth(300);
    // The date box is left out, so its keys arrive unfiltered.
    for (QLineEdit* b : {descriptionBox_, costBox_, monthsBox_})
        b->installEventFilter(this);

    expenseLabel_ = new QLabel(NoShare, this);
    expenseLabel_->setObjectName(QStringLiteral("ExpenseLabel"));
    expenseLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    expenseLabel_->setMinimumWidth(110);
    expenseLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout;
    int line = 0;
    // Places a caption and its field on the current grid line, then moves the line on. The field
    // needs its object name beforehand, because the label's name is made from it: CostBox gives
    // CostBoxLabel.
    auto addRow = [&](const char* caption, QWidget* field, bool wide) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(field->objectName() + QStringLiteral("Label"));
        label->setBuddy(field);
        grid->addWidget(label, line, 0);
        grid->addWidget(field, line, 1, 1, wide ? 2 : 1);
        ++line;
        return label;
    };
    addRow("Description:", descriptionBox_, true);
    addRow("Total Cost:", costBox_, false);
    addRow("Starting Date:", dateBox_, false);
    addRow("Number of Months:", monthsBox_, false);
    QLabel* expense = addRow("Monthly Expense:", expenseLabel_, false);
    // The figure is shown, not entered, so its caption gives up the buddy link that addRow made.
    // The accessible name is then set directly, to tell a screen reader what the figure is.
    expense->setBuddy(nullptr);
    expenseLabel_->setAccessibleName(QStringLiteral("Monthly Expense"));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    testButton_ = button("TestButton", "Test");
    enterButton_ = button("EnterButton", "Enter Into Table");
    closeButton_ = button("CloseButton", "Close");
    // Return in a box tests; entering the rows takes its own click.
    testButton_->setDefault(true);
    enterButton_->setAutoDefault(false);
    closeButton_->setAutoDefault(false);
    connect(testButton_, &QPushButton::clicked, this, [this] { test(); });
    connect(enterButton_, &QPushButton::clicked, this, [this] { enterIntoTable(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        try {
            reject();
        } catch (...) {
            state_.ReportError(QStringLiteral("Error closing table filler"), caughtFailure(), 1, 0,
                               0);
        }
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(testButton_);
    buttons->addWidget(enterButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    setTabOrder(descriptionBox_, costBox_);
    setTabOrder(costBox_, dateBox_);
    setTabOrder(dateBox_, monthsBox_);
    setTabOrder(monthsBox_, testButton_);
    setTabOrder(testButton_, enterButton_);
    setTabOrder(enterButton_, closeButton_);
    descriptionBox_->setFocus();
    // Wider is room for a long description; taller gives nothing.
    resize(sizeHint());
    setMaximumHeight(sizeHint().height());
}

// A failure is reported and then answered with 1, so a caller treats it like a refused entry.
int TableFiller::test()
{
    try {
        QString expense;
        const TableFilling::FillerBoxes boxes{costBox_->text(), dateBox_->text(),
                                              monthsBox_->text(), descriptionBox_->text()};
        const int answer = TableFilling::FillerTest(state_, boxes, tableRows_, expense);
        // A refused entry clears the label, so it cannot go on showing a share that belongs to
        // earlier input.
        Accessibility::showFigure(expenseLabel_, answer == 1 ? QString() : expense);
        return answer;
    } catch (...) {
        state_.ReportError(QStringLiteral("Error with table filler test"), caughtFailure(), 1, 0,
                           0);
    }
    return 1;
}

void TableFiller::enterIntoTable()
{
    try {
        QString expense;
        const TableFilling::FillerBoxes boxes{costBox_->text(), dateBox_->text(),
                                              monthsBox_->text(), descriptionBox_->text()};
        TableFilling::FillTable(state_, boxes, tableRows_, &expense);
        // An empty string means that FillTable supplied no figure; the label then keeps what it
        // shows, unlike after a refused test.
        if (!expense.isEmpty())
            Accessibility::showFigure(expenseLabel_, expense);
    } catch (...) {
        state_.ReportError(QStringLiteral("Error preparing filler data"), caughtFailure(), 1, 0, 0,
                           0, QStringLiteral("Data not entered"));
    }
}

// Returning true swallows the key before the box sees it. Other events, and keys meant for other
// widgets, go on to the base class.
bool TableFiller::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* box : {costBox_, monthsBox_, descriptionBox_}) {
            if (watched == box)
                return filterKey(box, static_cast<QKeyEvent*>(event));
        }
    }
    return ModalWindow::eventFilter(watched, event);
}

bool TableFiller::filterKey(QLineEdit* box, QKeyEvent* event)
{
    // Keys without a character (arrows, Delete) and shortcuts pass.
    const QString typed = event->text();
    if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // Backspace and Return carry a control character in Qt, so they reach the rules below as codes
    // 8 and 13.
    const int code = typed.at(0).unicode();
    try {
        // The cost and months rules only accept or refuse: an answer of 0 drops the key, and any
        // other answer lets the original key through unchanged.
        if (box == costBox_)
            return TableFilling::costKey(code) == 0;
        if (box == monthsBox_)
            return TableFilling::monthsKey(code) == 0;
        // The description rule can also exchange a character. The same code coming back means the
        // key may pass as typed.
        const int replaced = TableFilling::descriptionKey(code);
        if (replaced == code)
            return false;
        // The replacement goes in at the cursor, over any selected text and within the box's
        // length limit, as typing would. The original key is then swallowed, or both characters
        // would appear.
        box->insert(QString(QChar(replaced)));
        return true;
    } catch (...) {
        const QString message = box == costBox_ ? QStringLiteral("Error filtering cost input")
                                : box == monthsBox_
                                    ? QStringLiteral("Error filtering table filler number "
                                                     "of months")
                                    : QStringLiteral("Error filtering description input");
        state_.ReportError(message, caughtFailure(), 1, code, 0);
        // When a rule fails, its key is dropped, so a character that was not checked does not get
        // into the box.
        return true;
    }
}

} // namespace mainapp
