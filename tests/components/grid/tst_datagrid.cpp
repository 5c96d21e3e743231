/*
 * Drives the table widget with key and mouse events and checks what it asks of its handler, which
 * events it raises in which order, and which pixels it paints. The grid gets its texts from the
 * handler through cellValue(); an edit goes back through cellCommitted(), which may alter the
 * text, and then cellStored(). makeGrid() shows a grid with the cursor on row 1, column 1 and an
 * empty event log, and the tests then compare the records of FakeHandler. The grid's own calls and
 * the handler count rows and columns from 1, but the model, rowAt() and the headers count from 0,
 * so index(2, 1) is row 3, column 2.
 */
#include "components/GuiHooks.h"
#include "components/grid/DataGrid.h"
#include "components/grid/DataGridDelegate.h"
#include "components/grid/DataGridHeader.h"
#include "tests/support/common/TestDir.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>
#include <set>

namespace {

// Answers from a table of texts and records what the grid asked and raised.
class FakeHandler : public DataGridHandler {
public:
    // Logs the question before answering it, so a test can see which cells were asked for. A cell
    // missing from the table reads as an empty text.
    QString cellValue(int row, int column) override
    {
        requests.append({row, column});
        return cells.value({row, column});
    }
    // The text comes by reference: what onCommit leaves in it is what the grid then stores. The
    // event is logged first and so shows the text as typed, such as abc, while the stored event
    // shows ABC.
    void cellCommitted(int row, int column, QString& text) override
    {
        events << QString("committed %1 %2 %3").arg(row).arg(column).arg(text);
        if (onCommit)
            onCommit(text);
    }
    // Writes to the table cellValue() reads from, so the cell shows the new text when it is next
    // asked for.
    void cellStored(int row, int column, const QString& text) override
    {
        events << QString("stored %1 %2 %3").arg(row).arg(column).arg(text);
        cells[{row, column}] = text;
    }
    void cellChanged() override { events << "changed"; }
    // The key is logged as it was offered, before onKey replaces it or sets it to 0 to swallow it.
    // The flag tells a key typed in the editor from one typed on the grid.
    void keyPress(int& key, bool editing) override
    {
        keys.append({key, editing});
        if (onKey)
            onKey(key);
    }
    // Keeps the pair the grid offered and answers with a different one, white on red, so a test
    // can check both directions.
    void cellColour(int row, int column, QColor& text, QColor& background) override
    {
        colourRequests.append({row, column});
        offeredText = text;
        offeredBackground = background;
        text = Qt::white;
        background = Qt::red;
    }
    void editStarted() override { events << "edit"; }
    void clicked() override
    {
        events << "click";
        if (onClick)
            onClick();
    }
    void doubleClicked() override { events << "dblclick"; }

    QHash<QPair<int, int>, QString> cells;
    QList<QPair<int, int>> requests;
    QList<QPair<int, int>> colourRequests;
    QList<QPair<int, bool>> keys;
    QStringList events;
    QColor offeredText, offeredBackground;
    std::function<void(int&)> onKey;
    std::function<void(QString&)> onCommit;
    std::function<void()> onClick;
};

// Leaves out edit, click and dblclick, so a test can compare the commit sequence alone, however
// the edit was started.
QStringList storedEvents(const QStringList& events)
{
    return events.filter(QRegularExpression("^(changed|committed|stored)"));
}

} // namespace

class TestDataGrid : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void asksOnlyForVisibleCells();
    void showsTextThroughMask_data();
    void showsTextThroughMask();
    void typingOnGridStartsEditAndEnterCommits();
    void replacedKeyIsTyped();
    void swallowedKeyNeverAppears();
    void escapeAndUnchangedEditStoreNothing();
    void leavingCellCommits_data();
    void leavingCellCommits();
    void setCurrentTextGoesThroughEdit();
    void clicksInEditedCellCycleIt();
    void colourRequestsOnlyForMarkedColumns();
    void cellsOfTheBaseColourLookFilled();
    void copiedPixelsShowWhatWasDrawn();
    void gridLinesBorderEveryCellShown();
    void gridLinesEvenOnAScaledScreen_data();
    void gridLinesEvenOnAScaledScreen();
    void rowNumbersTakeTheTableFontEitherWay();
    void rowMarking();
    void attributeModeTwoFramesTheCurrentCell();
    void maxLengthRefusesExtraCharacters();
    void doubleClickDoesNotEdit();
    void columnWidthsInCharacters();
    void rowCountClamps();
    void guiHooks();

private:
    void makeGrid(int columns, int rows);

    std::unique_ptr<TestDir> dir_;
    std::unique_ptr<DataGrid> grid_;
    FakeHandler handler_;
};

// A new FakeHandler replaces the old one in place: texts, logs and hooks of the previous test are
// gone, and the address given to the grid stays the same.
void TestDataGrid::init()
{
    dir_ = std::make_unique<TestDir>();
    handler_ = FakeHandler();
}

// The grid goes while the handler it points to is still alive. Left to the destructor it would be
// the other way round, as handler_ is declared last and is destroyed first.
void TestDataGrid::cleanup()
{
    grid_.reset();
    dir_.reset();
}

// The handler is set before the grid is shown, so the first paint already has something to ask.
// The cursor is placed once the window is exposed.
void TestDataGrid::makeGrid(int columns, int rows)
{
    grid_ = std::make_unique<DataGrid>(columns);
    grid_->setObjectName("Table1");
    grid_->setHandler(&handler_);
    grid_->setRowCount(rows);
    grid_->resize(600, 300);
    grid_->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
    grid_->setCurrentRow(1);
    grid_->setCurrentColumn(1);
    // Clears the events alone. Requests, keys and colour requests still hold what showing the grid
    // caused, so tests that count those clear them first.
    handler_.events.clear();
}

void TestDataGrid::asksOnlyForVisibleCells()
{
    makeGrid(9, 2000);
    grid_->setColumnVisible(3, false);
    // Once at the top and once far down: with model row 1499 scrolled to the top, the first row
    // asked for must be 1500.
    for (int scrollTo : {0, 1499}) {
        grid_->scrollTo(grid_->model()->index(scrollTo, 0), QAbstractItemView::PositionAtTop);
        // Lets the scroll and its paints finish before the log is cleared; otherwise their
        // questions would count as duplicates of the paint below.
        QCoreApplication::processEvents();
        handler_.requests.clear();
        grid_->redisplay();
        // repaint() paints at once, so the log now holds the questions of this paint.
        grid_->viewport()->repaint();

        const int first = grid_->rowAt(0) + 1;
        const int last = grid_->rowAt(grid_->viewport()->height() - 1) + 1;
        QCOMPARE(first, scrollTo + 1);
        // rowAt() gives -1 where there is no row, which makes last 0 and fails here. The limit of
        // 60 shows that the view spans a small part of the 2000 rows.
        QVERIFY(last > first && last < first + 60);
        QVERIFY(!handler_.requests.isEmpty());
        std::set<std::pair<int, int>> seen;
        for (const auto& [row, column] : handler_.requests) {
            QVERIFY2(row >= first && row <= last, qPrintable(QString::number(row)));
            // Column 3 was hidden above, so its cells must not be asked for even in rows on the
            // screen.
            QVERIFY(column != 3);
            // One question per cell and paint.
            QVERIFY(seen.insert({row, column}).second);
        }
    }
}

void TestDataGrid::showsTextThroughMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number") << "###0.0"
                            << "21.428571"
                            << "21.4";
    QTest::newRow("date") << "mm/dd/yyyy"
                          << "1/5/1995"
                          << "01/05/1995";
    QTest::newRow("no mask") << ""
                             << "12.50"
                             << "12.50";
    // Text the mask cannot format is shown as it is, not blanked or turned into a zero.
    QTest::newRow("not a number") << "####0.000"
                                  << "n/a"
                                  << "n/a";
}

void TestDataGrid::showsTextThroughMask()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    makeGrid(2, 5);
    grid_->setColumnMask(2, mask);
    QCOMPARE(grid_->columnMask(2), mask);
    handler_.cells[{3, 2}] = text;
    const QModelIndex cell = grid_->model()->index(2, 1);
    // The mask changes the display role alone. For the number row the cell shows 21.4, while the
    // edit role still gives 21.428571, so no digits are lost to the formatting.
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
    QCOMPARE(cell.data(Qt::EditRole).toString(), text);
}

void TestDataGrid::typingOnGridStartsEditAndEnterCommits()
{
    makeGrid(3, 10);
    handler_.cells[{1, 1}] = "old";
    // Upper-casing the text on commit makes the typed and the stored text differ, which shows that
    // the grid passes on the handler's version.
    handler_.onCommit = [](QString& text) { text = text.toUpper(); };
    QTest::keyClick(grid_.get(), 'a');
    QVERIFY(grid_->editMode());
    // The key that opens the editor replaces the old text instead of being added to it, so "old"
    // is gone.
    QCOMPARE(grid_->editor()->text(), QString("a"));
    QTest::keyClicks(grid_->editor(), "bc");
    QCOMPARE(grid_->currentText(1), QString("abc"));
    QTest::keyClick(grid_->editor(), Qt::Key_Return);
    QVERIFY(!grid_->editMode());
    // The order matters to a handler: changed comes before committed, and committed before stored.
    // Three characters were typed but changed is raised once.
    QCOMPARE(handler_.events,
             QStringList({"edit", "changed", "committed 1 1 abc", "stored 1 1 ABC"}));
    QCOMPARE(grid_->model()->index(0, 0).data().toString(), QString("ABC"));
    QCOMPARE(grid_->currentRow(), 1);
    // Enter was offered as code 13, in the editor.
    QCOMPARE(handler_.keys.first(), qMakePair(int('a'), false));
    QCOMPARE(handler_.keys.last(), qMakePair(13, true));
}

void TestDataGrid::replacedKeyIsTyped()
{
    makeGrid(3, 10);
    // Double quotes become single quotes, and 32 is the distance from a lower-case letter to its
    // capital: 'a' is 97 and 'A' is 65.
    handler_.onKey = [](int& key) {
        if (key == '"')
            key = '\'';
        if (key >= 'a' && key <= 'z')
            key -= 32;
    };
    // The opening key is filtered too, so the editor starts with the single quote.
    QTest::keyClick(grid_.get(), '"');
    QVERIFY(grid_->editMode());
    QTest::keyClicks(grid_->editor(), "a\"b");
    QCOMPARE(grid_->editor()->text(), QString("'A'B"));
    // Pasted text passes the same filter.
    QGuiApplication::clipboard()->setText("c\"d");
    QTest::keyClick(grid_->editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(grid_->editor()->text(), QString("'A'BC'D"));
    // Key_Enter is the keypad's key; it commits just as Key_Return does in the other tests.
    QTest::keyClick(grid_->editor(), Qt::Key_Enter);
    QCOMPARE(handler_.cells.value({1, 1}), QString("'A'BC'D"));
}

void TestDataGrid::swallowedKeyNeverAppears()
{
    makeGrid(3, 10);
    handler_.onKey = [](int& key) {
        if (key == 'x')
            key = 0;
    };
    // A key set to 0 does not open the editor either, so the cell is not emptied by a key the
    // handler refused.
    QTest::keyClick(grid_.get(), 'x');
    QVERIFY(!grid_->editMode());
    // F2 opens the editor without typing anything, which leaves "axb" to be filtered one key at a
    // time.
    QTest::keyClick(grid_.get(), Qt::Key_F2);
    QVERIFY(grid_->editMode());
    QTest::keyClicks(grid_->editor(), "axb");
    QCOMPARE(grid_->editor()->text(), QString("ab"));
}

void TestDataGrid::escapeAndUnchangedEditStoreNothing()
{
    makeGrid(3, 10);
    handler_.cells[{1, 1}] = "old";
    QTest::keyClick(grid_.get(), Qt::Key_F2);
    QTest::keyClicks(grid_->editor(), "new");
    QTest::keyClick(grid_->editor(), Qt::Key_Escape);
    QVERIFY(!grid_->editMode());
    // Opening the cell again shows "old", so the text dropped by Escape left no trace. Return on
    // the unchanged text then closes the editor without a commit.
    QTest::keyClick(grid_.get(), Qt::Key_F2);
    QCOMPARE(grid_->editor()->text(), QString("old"));
    QTest::keyClick(grid_->editor(), Qt::Key_Return);
    QVERIFY(!grid_->editMode());
    // One edit event for each time the editor opened, and no changed, committed or stored between
    // them.
    QCOMPARE(handler_.events, QStringList({"edit", "edit"}));
    QCOMPARE(handler_.cells.value({1, 1}), QString("old"));
}

// The way selects a case of the switch in leavingCellCommits(); row and column are where the
// cursor must stand afterwards. Turning edit mode off and losing the focus to another window leave
// it on 1, 1.
void TestDataGrid::leavingCellCommits_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("edit mode off") << 0 << 1 << 1;
    QTest::newRow("Tab") << 1 << 1 << 2;
    QTest::newRow("another row") << 2 << 4 << 1;
    QTest::newRow("click elsewhere") << 3 << 3 << 2;
    QTest::newRow("focus to another window") << 4 << 1 << 1;
}

void TestDataGrid::leavingCellCommits()
{
    QFETCH(int, way);
    QFETCH(int, row);
    QFETCH(int, column);
    makeGrid(3, 10);
    handler_.cells[{1, 1}] = "old";
    QLineEdit other;
    // The window must be active before the edit starts, or the editor could not take the focus
    // checked below.
    grid_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid_.get()));
    grid_->setEditMode(true);
    QVERIFY(grid_->editor()->hasFocus());
    // Opened by setEditMode(), the editor keeps the old text with the caret at its end, so typing
    // "er" makes "older".
    QTest::keyClicks(grid_->editor(), "er");
    switch (way) {
    case 0:
        grid_->setEditMode(false);
        break;
    case 1:
        QTest::keyClick(grid_->editor(), Qt::Key_Tab);
        break;
    case 2:
        grid_->setCurrentRow(4);
        break;
    case 3:
        // Model index (2, 1) is the cell in row 3, column 2, as the data row expects.
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {},
                          grid_->visualRect(grid_->model()->index(2, 1)).center());
        break;
    case 4:
        other.show();
        QApplication::setActiveWindow(&other);
        other.setFocus();
        // The change of focus arrives through the event loop, so the check is repeated until it
        // has happened.
        QTRY_VERIFY(other.hasFocus());
        break;
    }
    QVERIFY(!grid_->editMode());
    // Whichever way the cell was left, the same three events come once: a click elsewhere, for
    // example, must not commit a second time when the editor loses the focus.
    QCOMPARE(storedEvents(handler_.events),
             QStringList({"changed", "committed 1 1 older", "stored 1 1 older"}));
    QCOMPARE(grid_->currentRow(), row);
    QCOMPARE(grid_->currentColumn(), column);
}

void TestDataGrid::setCurrentTextGoesThroughEdit()
{
    makeGrid(3, 10);
    // On the cursor's column the text goes into the editor, which opens for it; the second call
    // replaces the text there. Nothing reaches the handler until the edit ends.
    grid_->setCurrentText(1, "Mile");
    QVERIFY(grid_->editMode());
    QCOMPARE(grid_->currentText(1), QString("Mile"));
    grid_->setCurrentText(1, "Hour");
    QCOMPARE(grid_->editor()->text(), QString("Hour"));
    QVERIFY(storedEvents(handler_.events).isEmpty());
    grid_->setEditMode(false);
    // Setting "Mile" and then "Hour" counts as one edit: the intermediate text is never committed.
    QCOMPARE(storedEvents(handler_.events),
             QStringList({"changed", "committed 1 1 Hour", "stored 1 1 Hour"}));
    // A column without the cursor has no editor: stored at once.
    grid_->setCurrentText(3, "x");
    QCOMPARE(handler_.cells.value({1, 3}), QString("x"));
    QVERIFY(!grid_->editMode());
}

void TestDataGrid::clicksInEditedCellCycleIt()
{
    // The vehicle list's unit column: every click moves the text on.
    makeGrid(4, 10);
    // Moves the text one step round the cycle: empty, Mile, Hour and back to empty. It works on
    // the grid's current row, so the click must have moved the cursor before the hook runs.
    handler_.onClick = [this] {
        const QString text = grid_->currentText(4);
        grid_->setCurrentText(4, text.isEmpty() ? "Mile" : text == "Mile" ? "Hour" : "");
    };
    const QPoint cell = grid_->visualRect(grid_->model()->index(1, 3)).center();
    // The first click moves the cursor to row 2, column 4 and raises clicked(); the hook finds an
    // empty text and sets Mile, which opens the editor.
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(grid_->currentColumn(), 4);
    QVERIFY(grid_->editMode());
    // The editor now lies over the cell and gets the second click itself. It has to pass it on to
    // the handler, or the cycle would stop at Mile.
    QTest::mouseClick(grid_->editor(), Qt::LeftButton);
    QCOMPARE(grid_->currentText(4), QString("Hour"));
    grid_->setEditMode(false);
    QCOMPARE(handler_.cells.value({2, 4}), QString("Hour"));
}

void TestDataGrid::colourRequestsOnlyForMarkedColumns()
{
    makeGrid(3, 50);
    const QColor grey(128, 128, 128), white(255, 255, 255), blue(0, 0, 255);
    // Three cases side by side: column 1 has no colours, column 2 has a pair and asks the handler,
    // and column 3 has a pair but does not ask.
    grid_->setColumnColours(2, blue, white);
    grid_->setColumnColourRequests(2, true);
    grid_->setColumnColours(3, grey, white);
    handler_.colourRequests.clear();
    grid_->viewport()->repaint();
    QVERIFY(!handler_.colourRequests.isEmpty());
    for (const auto& request : handler_.colourRequests)
        QCOMPARE(request.second, 2);
    // The column's own pair is offered first.
    QCOMPARE(handler_.offeredText, blue);
    QCOMPARE(handler_.offeredBackground, white);

    // Reads a colour of row 5 from the model; the column counts from 1 as in the grid's own calls.
    const auto colour = [this](int column, int role) {
        return grid_->model()->index(4, column - 1).data(role).value<QBrush>().color();
    };
    // The handler's white on red wins over the column's own blue on white.
    QCOMPARE(colour(2, Qt::BackgroundRole), QColor(Qt::red));
    QCOMPARE(colour(2, Qt::ForegroundRole), QColor(Qt::white));
    QCOMPARE(colour(3, Qt::BackgroundRole), white);
    QCOMPARE(colour(3, Qt::ForegroundRole), grey);
    // A column with no colours gives no brush at all, rather than a default one.
    QVERIFY(!grid_->model()->index(4, 0).data(Qt::BackgroundRole).isValid());
}

void TestDataGrid::cellsOfTheBaseColourLookFilled()
{
    // Cells of the colour the view fills its background with are not filled
    // again; without that fill under them every cell is filled, and the cells
    // show the same either way.
    makeGrid(3, 50);
    handler_.cells[{2, 1}] = "12.50";
    handler_.cells[{3, 2}] = "Garage";
    // Column 2 differs from the base colour and column 3 names it explicitly, while column 1 has
    // no colours set.
    grid_->setColumnColours(2, Qt::black, Qt::yellow);
    grid_->setColumnColours(3, Qt::black, grid_->palette().color(QPalette::Base));
    const auto cellsShown = [this] {
        QCoreApplication::processEvents();
        const QImage shown = grid_->viewport()->grab().toImage();
        // Takes the row above the bottom one, which the edge of the viewport may cut off, and ends
        // at the last column. The compared area is then made of whole cells, with nothing of the
        // empty background around them.
        const QModelIndex last =
            grid_->model()->index(grid_->rowAt(grid_->viewport()->height() - 1) - 1, 2);
        const QRect cells =
            grid_->visualRect(grid_->model()->index(0, 0)).united(grid_->visualRect(last));
        // Without the background the grab keeps an alpha channel; the cells
        // are opaque either way.
        return shown.copy(cells).convertToFormat(QImage::Format_RGB32);
    };
    const QImage overFilledBackground = cellsShown();
    // Takes the fill from under the cells: a cell still skipped as already filled would now show
    // up as a difference.
    grid_->viewport()->setAutoFillBackground(false);
    const QImage allFilled = cellsShown();
    QVERIFY(!allFilled.isNull());
    QCOMPARE(overFilledBackground, allFilled);
}

void TestDataGrid::copiedPixelsShowWhatWasDrawn()
{
    // Painted a second time, the cells' texts come from the pixels the first
    // paint drew, and show the same; so do the captions and row numbers,
    // drawn again.
    DataGrid grid(3);
    grid.setHandler(&handler_);
    grid.setRowCount(40);
    grid.resize(500, 300);
    grid.setColumnCaption(1, "Date");
    grid.setColumnCaption(2, "Cost");
    grid.setColumnCaption(3, "Mechanic");
    grid.setAccentColours(QColor(0, 0, 128), QColor(0, 0, 0));
    grid.setColumnColours(3, Qt::darkRed, Qt::yellow);
    for (int r = 1; r <= 40; ++r) {
        // No text twice: the first paint draws every one.
        handler_.cells[{r, 1}] = QString("%1/5/%2").arg(r % 12 + 1).arg(1950 + r);
        handler_.cells[{r, 2}] = QString("%1.50").arg(r * 7);
        handler_.cells[{r, 3}] = QString(r % 2 ? "Garage %1" : "Oil filter %1").arg(r);
    }
    // Laid out as shown. The screen's pixels are of another format, so the
    // first paint here draws everything and keeps it in this one.
    grid.setAttribute(Qt::WA_DontShowOnScreen);
    grid.show();
    QCoreApplication::processEvents();
    const auto painted = [&grid] {
        QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
        // Both images start from the same colour, so pixels the grid does not paint compare equal.
        image.fill(Qt::green);
        grid.render(&image);
        return image;
    };
    // Order matters here: the first image must be drawn in full for the second to have pixels of
    // this format to copy.
    const QImage drawn = painted();
    const auto* delegate = qobject_cast<DataGridDelegate*>(grid.itemDelegate());
    const auto* captions = qobject_cast<DataGridHeader*>(grid.horizontalHeader());
    const auto* rowNumbers = qobject_cast<DataGridHeader*>(grid.verticalHeader());
    QVERIFY(delegate && captions && rowNumbers);
    // Shows that the first image holds freshly drawn texts and can serve as the reference for the
    // second.
    QCOMPARE(delegate->copiedTexts(), 0);
    const QImage copied = painted();
    // Without this, equal images would prove nothing about copying: the second could have been
    // drawn from the start again.
    QVERIFY(delegate->copiedTexts() > 0);
    QCOMPARE(copied, drawn);
}

void TestDataGrid::gridLinesBorderEveryCellShown()
{
    // A line to the right of and below each cell on the screen, scrolled
    // down and with a hidden column, and none inside a cell or past the last
    // column.
    makeGrid(4, 200);
    grid_->setColumnVisible(2, false);
    grid_->setColumnColours(1, Qt::black, Qt::yellow);
    grid_->scrollTo(grid_->model()->index(120, 0), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    const QImage shown = grid_->viewport()->grab().toImage();
    QStyleOptionViewItem option;
    // The style hint is an int that holds a packed colour; the cast turns it back into one.
    const QColor line = QColor::fromRgba(static_cast<QRgb>(
        grid_->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid_.get())));
    const QAbstractItemModel* model = grid_->model();
    int checked = 0;
    for (int r = grid_->rowAt(0); r >= 0 && r <= grid_->rowAt(shown.height() - 1); ++r) {
        // Model column 1 is the hidden one and has no cell on the screen to measure.
        for (int c : {0, 2, 3}) {
            const QRect cell = grid_->visualRect(model->index(r, c));
            // The lower line of a row cut off by the viewport lies outside the image and cannot be
            // read.
            if (cell.bottom() >= shown.height())
                continue;
            // The lines take up the last pixel column and the last pixel row of the cell's
            // rectangle; one pixel further in must already be free of them.
            QCOMPARE(shown.pixelColor(cell.right(), cell.center().y()), line);
            QCOMPARE(shown.pixelColor(cell.center().x(), cell.bottom()), line);
            QVERIFY(shown.pixelColor(cell.right() - 1, cell.bottom() - 1) != line);
            ++checked;
        }
    }
    // Keeps the test from passing when no cell was compared; with three columns it takes at least
    // four whole rows.
    QVERIFY(checked > 10);
    const QRect last = grid_->visualRect(model->index(grid_->rowAt(0), 3));
    // Looks at the height of a row line, two pixels right of the last column, where a line drawn
    // too far would show.
    QVERIFY(shown.pixelColor(last.right() + 2, last.bottom()) != line);
}

void TestDataGrid::gridLinesEvenOnAScaledScreen_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

// Every row line and column line is drawn with the same number of device
// pixels, as a plain table view draws them.
void TestDataGrid::gridLinesEvenOnAScaledScreen()
{
    QFETCH(double, scale);
    makeGrid(3, 40);
    // The image is sized in device pixels: a viewport 400 wide takes 500 at 1.25. The device pixel
    // ratio then lets the grid go on painting in layout pixels.
    QImage image(QSizeF(grid_->viewport()->size() * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    grid_->viewport()->render(&image);
    QStyleOptionViewItem option;
    const QRgb line = QColor::fromRgba(static_cast<QRgb>(grid_->style()->styleHint(
                                           QStyle::SH_Table_GridLineColor, &option, grid_.get())))
                          .rgb();
    // Follows one pixel column downwards, or one pixel row across, and returns the length of each
    // unbroken stretch in the line colour. A stretch that reaches the edge of the image is not
    // added, so a line cut off there does not count as a thin one.
    const auto runs = [&](bool down, int at) {
        QList<int> lengths;
        int run = 0;
        const int count = down ? image.height() : image.width();
        for (int i = 0; i < count; ++i) {
            // Masks off the top byte so that only red, green and blue are compared.
            const QRgb pixel = (down ? image.pixel(at, i) : image.pixel(i, at)) & 0xffffff;
            if (pixel == (line & 0xffffff)) {
                ++run;
            } else if (run > 0) {
                lengths.append(run);
                run = 0;
            }
        }
        return lengths;
    };
    // The scans go through column 2 and row 3, clear of the current cell in row 1, column 1. The
    // cells hold no text that could break into the count.
    const int x = int(grid_->visualRect(grid_->model()->index(0, 1)).center().x() * scale);
    const QList<int> rows = runs(true, x);
    QVERIFY(rows.size() > 10);
    // Rounded down and at least 1: scales 1, 1.25 and 1.5 give one device pixel, and 2 gives two.
    const int thickness = std::max(1, int(scale));
    for (int length : rows)
        QCOMPARE(length, thickness);
    const int y = int(grid_->visualRect(grid_->model()->index(2, 0)).center().y() * scale);
    const QList<int> columns = runs(false, y);
    // One line to the right of each of the three columns, and none at the left edge.
    QCOMPARE(columns.size(), 3);
    for (int length : columns)
        QCOMPARE(length, thickness);
}

// The row numbers of a table font set before the grid shows (start-up) are
// those of one set while it shows (Advanced Setup): the font's family and
// size, regular like the captions.
void TestDataGrid::rowNumbersTakeTheTableFontEitherWay()
{
    QFont font("DejaVu Sans");
    font.setPointSizeF(13);
    font.setBold(true);
    // This grid gets the font before it is shown and grid_ gets it afterwards; both have five rows
    // so that their row numbers are equally long.
    DataGrid before(3);
    before.setRowCount(5);
    before.setTableFont(font);
    before.show();
    makeGrid(3, 5);
    grid_->setTableFont(font);
    for (const DataGrid* g : {&before, grid_.get()}) {
        // QFontInfo tells which font is really used, so the comparison holds even where the named
        // family is not installed and another takes its place.
        const QFontInfo numbers(g->verticalHeader()->font());
        QCOMPARE(numbers.family(), QFontInfo(font).family());
        QCOMPARE(numbers.pointSizeF(), QFontInfo(font).pointSizeF());
        QVERIFY(!numbers.bold());
    }
    // The width follows from the measured numbers, so a grid whose font changes while it shows has
    // to measure them again.
    QCOMPARE(before.verticalHeader()->width(), grid_->verticalHeader()->width());
}

void TestDataGrid::rowMarking()
{
    makeGrid(3, 10);
    grid_->setCurrentRow(3);
    grid_->setCurrentColumn(2);
    // Looks at row 3, the current row, with the column counted from 1.
    const auto selected = [this](int column) {
        return grid_->selectionModel()->isSelected(grid_->model()->index(2, column - 1));
    };
    QVERIFY(!grid_->rowMarking());
    QVERIFY(selected(2) && !selected(1) && !selected(3));
    grid_->setRowMarking(true);
    QVERIFY(selected(1) && selected(2) && selected(3));
    // Turning the marking off goes back to the one current cell, without moving the cursor.
    grid_->setRowMarking(false);
    QVERIFY(selected(2) && !selected(1) && !selected(3));
    QCOMPARE(grid_->currentRow(), 3);
}

void TestDataGrid::attributeModeTwoFramesTheCurrentCell()
{
    // The maintenance table's cells carry the warning colours; its current
    // cell is framed so that the colour under it stays in sight, where the
    // other tables fill the current cell with the highlight.
    makeGrid(3, 10);
    grid_->setColumnColours(2, Qt::black, Qt::yellow);
    grid_->setCurrentRow(3);
    grid_->setCurrentColumn(2);
    const QRect cell = grid_->visualRect(grid_->model()->index(2, 1));
    // Returns the colour in the middle of the cell and the one a pixel in from its left edge. The
    // cell has no text, so the middle shows the background.
    const auto shown = [this, cell](int mode) {
        grid_->setAttributeMode(mode);
        QCoreApplication::processEvents();
        const QImage image = grid_->viewport()->grab().toImage();
        return std::pair(image.pixelColor(cell.center()),
                         image.pixelColor(cell.left() + 1, cell.center().y()));
    };
    const auto [filledInside, filledEdge] = shown(1);
    QVERIFY(filledInside != QColor(Qt::yellow));
    // In mode 1 the edge and the middle are one colour, the highlight, which hides the yellow.
    QCOMPARE(filledEdge, filledInside);
    const auto [framedInside, framedEdge] = shown(2);
    QCOMPARE(grid_->attributeMode(), 2);
    QCOMPARE(framedInside, QColor(Qt::yellow));
    // The frame of mode 2 has the colour that filled the whole cell in mode 1.
    QCOMPARE(framedEdge, filledInside);
}

void TestDataGrid::maxLengthRefusesExtraCharacters()
{
    makeGrid(5, 10);
    grid_->setColumnMaxLength(1, 8);
    QTest::keyClick(grid_.get(), 'm');
    // With the m that opened the editor these are nine characters for a limit of eight: the final
    // e is refused, and the opening key counts towards the limit.
    QTest::keyClicks(grid_->editor(), "ycar-one");
    QCOMPARE(grid_->editor()->text(), QString("mycar-on"));
    grid_->setEditMode(false);
    QCOMPARE(handler_.cells.value({1, 1}), QString("mycar-on"));
}

void TestDataGrid::doubleClickDoesNotEdit()
{
    makeGrid(5, 10);
    // A real double-click: press and release, then the second press.
    const QPoint cell = grid_->visualRect(grid_->model()->index(4, 1)).center();
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, cell);
    QVERIFY(!grid_->editMode());
    QCOMPARE(grid_->currentRow(), 5);
    QCOMPARE(grid_->currentColumn(), 2);
    // Each press raises its own event and neither opens the editor, although the cursor did move
    // to the cell in row 5, column 2.
    QCOMPARE(handler_.events, QStringList({"click", "dblclick"}));
}

void TestDataGrid::columnWidthsInCharacters()
{
    makeGrid(3, 10);
    // One unit: an average character, at least as wide as a digit.
    const auto unit = [](const QFont& f) {
        const QFontMetrics m(f);
        return std::max(m.averageCharWidth(), m.horizontalAdvance(QLatin1Char('0')));
    };
    const int average = unit(grid_->tableFont());
    grid_->setColumnWidthUnits(1, 12.5);
    // With a unit of 8 pixels, 12.5 characters take 100 pixels plus the fixed padding.
    QCOMPARE(grid_->columnWidth(0), qRound(12.5 * average) + DataGrid::WidthPadding);
    // The width must come back as it was set even when the pixels were rounded: with a unit of 7,
    // 87.5 becomes 88 pixels, which alone would no longer give 12.5.
    QCOMPARE(grid_->columnWidthUnits(1), 12.5);
    // Dragged by the user: read back in characters.
    grid_->horizontalHeader()->resizeSection(0, 20 * average + DataGrid::WidthPadding);
    QCOMPARE(grid_->columnWidthUnits(1), 20.0);
    grid_->setColumnWidthUnits(2, 7);
    grid_->setColumnVisible(2, false);
    // A hidden column is 0 pixels wide in the view, so its width in characters cannot be worked
    // out from there and has to be remembered.
    QCOMPARE(grid_->columnWidthUnits(2), 7.0);
    // A larger font keeps the widths in characters.
    QFont font = grid_->tableFont();
    font.setPointSize(font.pointSize() * 2);
    grid_->setTableFont(font);
    QCOMPARE(grid_->columnWidthUnits(1), 20.0);
    // The characters stay and the pixels are worked out again from the unit of the new font; the
    // padding does not grow with it.
    QCOMPARE(grid_->columnWidth(0), 20 * unit(font) + DataGrid::WidthPadding);
}

void TestDataGrid::rowCountClamps()
{
    makeGrid(2, 10);
    // Too large a count is cut to 2000 and a negative one raised to 0, without a failure.
    grid_->setRowCount(5000);
    QCOMPARE(grid_->rowCount(), 2000);
    grid_->setRowCount(-3);
    QCOMPARE(grid_->rowCount(), 0);
    // With no rows left there is no row 1 to stand on, and 0 means no current row.
    QCOMPARE(grid_->currentRow(), 0);
}

void TestDataGrid::guiHooks()
{
    makeGrid(2, 20);
    GuiHooks hooks;
    hooks.tableSetCurrentRow(7); // no table yet: nothing
    QCOMPARE(grid_->currentRow(), 1);
    hooks.setTable(grid_.get());
    hooks.tableSetCurrentRow(7);
    QCOMPARE(grid_->currentRow(), 7);
    // Forgets the questions asked so far, so those found below come from the redisplay asked for
    // through the hooks.
    handler_.requests.clear();
    hooks.tableRedisplay();
    grid_->viewport()->repaint();
    QVERIFY(!handler_.requests.isEmpty());

    // Work over before the delay never shows the hourglass.
    hooks.setBusy(true);
    hooks.setBusy(false);
    // Waits past the delay: a timer still running from the first call would show the cursor by
    // now.
    QTest::qWait(GuiHooks::BusyDelayMs + 50);
    QVERIFY(!QGuiApplication::overrideCursor());

    // Busy calls nest. Two calls with true need two with false before the cursor goes, so inner
    // work that ends first does not take the hourglass from the outer work.
    hooks.setBusy(true);
    hooks.setBusy(true);
    // The cursor is not there yet; it appears after the delay, which the next check waits for.
    QVERIFY(!QGuiApplication::overrideCursor());
    QTRY_VERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    hooks.setBusy(false);
    QVERIFY(QGuiApplication::overrideCursor());
    hooks.setBusy(false);
    // One call more than was opened: the cursor simply stays away.
    hooks.setBusy(false);
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
