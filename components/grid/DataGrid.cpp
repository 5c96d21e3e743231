#include "components/grid/DataGrid.h"

#include "components/grid/DataGridDelegate.h"
#include "components/grid/DataGridHeader.h"
#include "components/grid/DataGridModel.h"
#include "data/Text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Keys the handler never sees (arrows, Home, Delete, function keys).
constexpr int NotOffered = -1;
// Characters no byte of the files can hold: swallowed like a refused key,
// or the file would keep a '?' instead.
constexpr int Unstorable = -2;

// The code a key is offered to the handler with: its character for printable
// text and control characters (Backspace 8, Tab 9, Enter 13, Escape 27).
int offeredCode(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return NotOffered;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return NotOffered;
    const QChar ch = text.at(0);
    if (ch.unicode() < 32)
        return ch.unicode();
    if (ch.isSurrogate() || (ch.isPrint() && !Text::inWindows1252(ch)))
        return Unstorable;
    if (!ch.isPrint())
        return NotOffered;
    // Ctrl with a letter is a command; Ctrl with Alt is AltGr on some systems.
    const Qt::KeyboardModifiers m = event->modifiers();
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier))
        return NotOffered;
    return ch.unicode();
}

// A key event that types `code`, for a key the handler replaced.
QKeyEvent typedKey(int code)
{
    int key = Qt::Key_unknown;
    switch (code) {
    case 8:
        key = Qt::Key_Backspace;
        break;
    case 9:
        key = Qt::Key_Tab;
        break;
    case 13:
        key = Qt::Key_Return;
        break;
    case 27:
        key = Qt::Key_Escape;
        break;
    default:
        if (code >= 'a' && code <= 'z')
            key = Qt::Key_A + (code - 'a');
        else if (code >= 32 && code < 127)
            key = code; // Qt's codes for the printable ASCII keys are the characters
        break;
    }
    const char32_t character = char32_t(code);
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUcs4(&character, 1));
}

} // namespace

DataGrid::DataGrid(int columns, QWidget* parent)
    : QTableView(parent), model_(new DataGridModel(columns, this))
{
    setModel(model_);
    DataGridDelegate::EditorHooks hooks;
    hooks.created = [this](QLineEdit* editor, const QModelIndex& index) {
        editor_ = editor;
        editIndex_ = index;
    };
    hooks.filter = [this](QObject* watched, QEvent* event) { return eventFilter(watched, event); };
    setItemDelegate(new DataGridDelegate(std::move(hooks), this));
    // Editors open only through edit(): typing, F2, setEditMode and
    // setCurrentText. A double-click selects in the vehicle list and must not edit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(true);

    // Uniform rows and set widths: nothing is ever measured from the cells, so
    // 2000 rows cost no more than the cells on screen.
    setHorizontalHeader(new DataGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new DataGridHeader(Qt::Vertical, this));
    // The grid lines are drawn with the cells, as two thin fills a cell: the
    // view's own lines are strokes across the whole width.
    setShowGrid(false);
    QHeaderView* rows = verticalHeader();
    rows->setHighlightSections(true);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsClickable(false);
    rows->setMinimumSectionSize(1);
    QHeaderView* cols = horizontalHeader();
    cols->setHighlightSections(true);
    cols->setSectionResizeMode(QHeaderView::Interactive);
    cols->setSectionsClickable(false);
    cols->setMinimumSectionSize(1);
    cols->setStretchLastSection(false);
    // The view answers a width change, and some changes of its columns, with
    // timers that repaint the table once more after its next paint; a category
    // switch sets every column just before its one repaint. Those changes are
    // taken up by a posted call instead, which runs before the repaint does.
    disconnect(cols, SIGNAL(sectionResized(int, int, int)), this,
               SLOT(columnResized(int, int, int)));
    connect(cols, &QHeaderView::sectionResized, this, &DataGrid::settleLater);
    // Every view over the model lays itself out anew, and repaints whole, when
    // a caption changes; the row numbers never come from the captions, and a
    // category switch sets every caption.
    const bool unhooked = disconnect(model_, SIGNAL(headerDataChanged(Qt::Orientation, int, int)),
                                     rows, SLOT(_q_headerDataChanged()));
    Q_ASSERT(unhooked);
    (void)unhooked;

    model_->accent[0] = palette().color(QPalette::Active, QPalette::Highlight);
    applyMetrics();
    applyPalette();
}

DataGrid::~DataGrid()
{
    // An open edit is dropped, and the editor loses its filter before the
    // widgets go, so nothing reaches the handler from a half-destroyed grid.
    model_->setHandler(nullptr);
    cancelEditor();
}

void DataGrid::setHandler(DataGridHandler* handler)
{
    model_->setHandler(handler);
    redisplay();
}

DataGridHandler* DataGrid::handler() const
{
    return model_->handler();
}

void DataGrid::redisplay()
{
    model_->refreshAll();
    viewport()->update();
    settleLater();
}

void DataGrid::settleLater()
{
    if (settlePending_)
        return;
    settlePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            settlePending_ = false;
            executeDelayedItemsLayout();
            updateGeometries();
            viewport()->update();
        },
        Qt::QueuedConnection);
}

bool DataGrid::validColumn(int column) const
{
    return column >= 1 && column <= columnCount();
}

int DataGrid::rowCount() const
{
    return model_->rowCount();
}

void DataGrid::setRowCount(int rows)
{
    rows = std::clamp(rows, 0, MaxRows);
    // An edit of a row that goes away is dropped, not stored.
    if (editor_ && editIndex_.isValid() && editIndex_.row() >= rows)
        cancelEditor();
    model_->setRows(rows);
    redisplay();
}

int DataGrid::columnCount() const
{
    return model_->columnCount();
}

int DataGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int DataGrid::currentColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 0;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 1 || row > rowCount()) {
        if (editor_)
            commitEditor();
        setCurrentIndex(QModelIndex());
        return;
    }
    int column = currentColumn();
    if (column == 0)
        column = 1;
    setCurrentIndex(model_->index(row - 1, column - 1));
}

void DataGrid::setCurrentColumn(int column)
{
    if (!validColumn(column) || rowCount() == 0)
        return;
    // Without a current row the column is taken in the first row.
    const int row = std::max(currentRow(), 1);
    setCurrentIndex(model_->index(row - 1, column - 1));
}

QString DataGrid::currentText(int column) const
{
    const int row = currentRow();
    if (row == 0 || !validColumn(column))
        return QString();
    if (editor_ && editIndex_.row() == row - 1 && editIndex_.column() == column - 1)
        return editor_->text();
    return model_->rawText(row - 1, column - 1);
}

void DataGrid::setCurrentText(int column, const QString& text)
{
    const int row = currentRow();
    if (row == 0 || !validColumn(column))
        return;
    if (editor_ && editIndex_.row() == row - 1 && editIndex_.column() == column - 1) {
        editor_->setText(text);
        return;
    }
    if (column == currentColumn() && !editor_ && openEditor()) {
        editor_->setText(text);
        return;
    }
    // Another column of the current row has no editor to hold the text: it is
    // committed at once, through the same check and store.
    model_->storeEdit(row, column, text);
}

bool DataGrid::editMode() const
{
    return editor_ != nullptr;
}

void DataGrid::setEditMode(bool on)
{
    if (!on) {
        commitEditor();
        return;
    }
    if (editor_ || !openEditor())
        return;
    // Like F2 in a spreadsheet: the text stays, the cursor goes to its end.
    editor_->deselect();
    editor_->end(false);
}

QLineEdit* DataGrid::editor() const
{
    return editor_.data();
}

bool DataGrid::openEditor()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    edit(current, QAbstractItemView::AllEditTriggers, nullptr);
    return editor_ != nullptr;
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool wasEditing = editor_ != nullptr;
    const bool result = QTableView::edit(index, trigger, event);
    if (!wasEditing && editor_ && handler())
        handler()->editStarted();
    return result;
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == editor_) {
        // A box shown while the edit was checked leaves the window inactive
        // until the window manager hands it back: the editor is still the
        // window's focus widget without having the focus, and hiding it would
        // pass the keyboard on to the next control. It stays with the grid.
        const QWidget* focus = window()->focusWidget();
        if (focus && (focus == editor || editor->isAncestorOf(focus)) && !focus->hasFocus() &&
            focusPolicy() != Qt::NoFocus)
            setFocus(Qt::OtherFocusReason);
        editor_ = nullptr;
        editIndex_ = QPersistentModelIndex();
    }
    QTableView::closeEditor(editor, hint);
}

void DataGrid::commitEditor()
{
    QPointer<QLineEdit> editor = editor_;
    if (!editor)
        return;
    commitData(editor);
    // The handler may have ended the edit itself while checking it.
    if (editor && editor == editor_)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DataGrid::cancelEditor()
{
    // also called from the destructor, where this class's own closing is meant
    if (editor_)
        DataGrid::closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
}

void DataGrid::moveAfterEdit(CursorAction action)
{
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
}

bool DataGrid::isLeavingKey(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
           (event->modifiers() & Qt::ControlModifier);
}

void DataGrid::leaveGrid(const QKeyEvent* event)
{
    // Tab moves from cell to cell; Ctrl+Tab and Ctrl+Shift+Tab leave the grid
    // for the next or previous control, as in Qt's own item views.
    commitEditor();
    const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    // Past the item view's own override, which would move within the grid.
    QWidget::focusNextPrevChild(forward); // NOLINT(bugprone-parent-virtual-call)
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    if (isLeavingKey(event)) {
        leaveGrid(event);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F2 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        setEditMode(true);
        event->accept();
        return;
    }
    const int code = offeredCode(event);
    if (code == Unstorable) {
        event->accept();
        return;
    }
    if (code < 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (editor_) {
        // A key sent to the grid while a cell is edited belongs to the cell.
        QCoreApplication::sendEvent(editor_, event);
        return;
    }
    int key = code;
    if (handler() && !replaying_)
        handler()->keyPress(key, false);
    event->accept();
    if (key == 0)
        return;
    QKeyEvent replaced = typedKey(key);
    QKeyEvent* typed = key == code ? event : &replaced;
    if (editor_) {
        // The handler opened the cell itself; the key goes on into it.
        replaying_ = true;
        applyEditorKey(editor_, typed, key);
        replaying_ = false;
        return;
    }
    if (key >= 32) {
        // A typed character starts editing the cell and replaces its text.
        if (openEditor())
            editor_->setText(typed->text());
        return;
    }
    QTableView::keyPressEvent(typed);
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (!editor || editor != editor_)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return editorKey(editor, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
        // A click in the cell being edited is a click in the grid (the unit
        // cycle of the vehicle list counts on it).
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && handler())
            handler()->clicked();
        return false;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && handler())
            handler()->doubleClicked();
        return false;
    case QEvent::MouseButtonRelease:
        // The X11 selection paste of the middle button goes through the key
        // filter like typing.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            typeIntoEditor(editor, QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        return false;
    case QEvent::ContextMenu: {
        // The editor's own menu, with Paste going through the key filter.
        QPointer<QLineEdit> guard = editor;
        std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
        // The menu's actions carry no names; Paste is known by its own caption.
        const QString pasteCaption = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(pasteCaption))
                continue;
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, guard] {
                if (guard)
                    typeIntoEditor(guard, QGuiApplication::clipboard()->text());
            });
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::InputMethod: {
        // Composed characters are typed characters too.
        auto* input = static_cast<QInputMethodEvent*>(event);
        if (input->commitString().isEmpty())
            return false;
        const QString preedit = input->preeditString();
        const QList<QInputMethodEvent::Attribute> attributes = input->attributes();
        typeIntoEditor(editor, input->commitString());
        if (editor == editor_) {
            QInputMethodEvent rest(preedit, attributes);
            static_cast<QObject*>(editor)->event(&rest);
        }
        return true;
    }
    default:
        return false;
    }
}

void DataGrid::typeIntoEditor(QLineEdit* editor, const QString& text)
{
    for (const QChar ch : text) {
        if (editor != editor_)
            return;
        // Line breaks and tabs of pasted text are not Enter and Tab.
        if (!ch.isPrint())
            continue;
        QKeyEvent key = typedKey(ch.unicode());
        editorKey(editor, &key);
    }
}

void DataGrid::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed characters typed on the grid start an edit like keys do.
    const QString text = event->commitString();
    for (const QChar ch : text) {
        if (!ch.isPrint())
            continue;
        QKeyEvent key = typedKey(ch.unicode());
        keyPressEvent(&key);
    }
    event->accept();
}

bool DataGrid::editorKey(QLineEdit* editor, QKeyEvent* event)
{
    // Pasted text is offered character by character, so nothing reaches a
    // cell that could not have been typed (a double quote above all).
    if (event->matches(QKeySequence::Paste)) {
        typeIntoEditor(editor, QGuiApplication::clipboard()->text());
        return true;
    }
    if (isLeavingKey(event)) {
        leaveGrid(event);
        return true;
    }
    if (event->key() == Qt::Key_Backtab) {
        commitEditor();
        moveAfterEdit(MovePrevious);
        return true;
    }
    const int code = offeredCode(event);
    if (code == Unstorable)
        return true;
    if (code < 0)
        return false; // cursor keys work in the editor or move the cell
    int key = code;
    if (handler() && !replaying_) {
        handler()->keyPress(key, true);
        // The handler may have ended the edit.
        if (editor != editor_)
            return true;
    }
    if (key == 0)
        return true;
    if (key == code)
        return applyEditorKey(editor, event, key);
    QKeyEvent replaced = typedKey(key);
    const bool wasReplaying = replaying_;
    replaying_ = true;
    applyEditorKey(editor, &replaced, key);
    replaying_ = wasReplaying;
    return true;
}

bool DataGrid::applyEditorKey(QLineEdit* editor, QKeyEvent* event, int code)
{
    switch (code) {
    case 13:
        commitEditor();
        return true;
    case 9:
        commitEditor();
        moveAfterEdit(MoveNext);
        return true;
    case 27:
        cancelEditor();
        return true;
    default:
        // Delivered straight to the line edit so that a key it does not take
        // never travels on to the grid and comes back here.
        static_cast<QObject*>(editor)->event(event);
        return true;
    }
}

void DataGrid::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && handler() &&
        indexAt(event->position().toPoint()).isValid())
        handler()->clicked();
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool inCell = indexAt(event->position().toPoint()).isValid();
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && inCell && handler())
        handler()->doubleClicked();
}

void DataGrid::paintEvent(QPaintEvent* event)
{
    model_->refreshToday();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    model_->gridColour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const QWidget* area = viewport();
    const QBrush fill = area->palette().brush(area->backgroundRole());
    const bool backgroundFilled = area->autoFillBackground() &&
                                  !area->testAttribute(Qt::WA_OpaquePaintEvent) &&
                                  !area->testAttribute(Qt::WA_NoSystemBackground) &&
                                  fill.style() == Qt::SolidPattern && fill.color().alpha() == 255;
    model_->filledBackground = backgroundFilled ? fill.color() : QColor();
    QTableView::paintEvent(event);
    drawGridLines();
}

void DataGrid::drawGridLines()
{
    // A line of a pixel to the right of and below every cell on the screen,
    // as one fill along each column and each row rather than two per cell.
    // Nothing a cell draws reaches its last column or row of pixels.
    const QWidget* area = viewport();
    const int firstRow = rowAt(0);
    const int firstColumn = columnAt(0);
    if (firstRow < 0 || firstColumn < 0)
        return;
    int lastRow = rowAt(area->height() - 1);
    if (lastRow < 0)
        lastRow = model_->rowCount() - 1;
    int lastColumn = columnAt(area->width() - 1);
    if (lastColumn < 0)
        lastColumn = model_->columnCount() - 1;
    const int top = rowViewportPosition(firstRow);
    const int bottom = rowViewportPosition(lastRow) + rowHeight(lastRow) - 1;
    QPainter painter(viewport());
    // On a scaled screen a logical pixel is not a whole number of device
    // pixels: each line is as many whole device pixels thick as one logical
    // pixel holds (at least one) and ends at its cell's edge, so every line
    // is equally thick.
    const QTransform toDevice = painter.deviceTransform();
    const qreal xScale = toDevice.m11() > 0 ? toDevice.m11() : 1;
    const qreal yScale = toDevice.m22() > 0 ? toDevice.m22() : 1;
    const auto line = [](int edge, qreal scale) {
        const qreal thickness = std::max<qreal>(1, std::floor(scale));
        const qreal end = std::round(edge * scale);
        return std::pair{(end - thickness) / scale, thickness / scale};
    };
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const int width = columnWidth(c);
        if (isColumnHidden(c) || width <= 0)
            continue;
        const int x = columnViewportPosition(c);
        left = std::min(left, x);
        right = std::max(right, x + width - 1);
        const auto [at, thick] = line(x + width, xScale);
        painter.fillRect(QRectF(at, top, thick, bottom - top + 1), model_->gridColour);
    }
    if (left > right)
        return;
    for (int r = firstRow; r <= lastRow; ++r) {
        const auto [at, thick] = line(rowViewportPosition(r) + rowHeight(r), yScale);
        painter.fillRect(QRectF(left, at, right - left + 1, thick), model_->gridColour);
    }
}

void DataGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyMetrics();
    else if (event->type() == QEvent::PaletteChange)
        model_->setCellPalette(palette());
}

void DataGrid::applyMetrics()
{
    // Widths the user dragged are kept in characters across a font change.
    if (charWidth_ > 0) {
        for (int c = 1; c <= columnCount(); ++c)
            model_->columns[c - 1].units = columnWidthUnits(c);
    }
    // A unit is an average character, but never narrower than a digit: the
    // widths were chosen so that the numbers of their columns fit.
    const QFontMetrics metrics(font());
    charWidth_ =
        std::max({metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')), 1});
    verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    for (int c = 1; c <= columnCount(); ++c)
        applyColumnWidth(c);
}

void DataGrid::applyColumnWidth(int column)
{
    DataGridModel::Column& c = model_->columns[column - 1];
    const int pixels = int(std::lround(c.units * charWidth_)) + WidthPadding;
    c.appliedPixels = pixels;
    setColumnWidth(column - 1, pixels);
}

void DataGrid::applyPalette()
{
    QPalette p = palette();
    const QColor& accent = model_->accent[0];
    if (accent.isValid()) {
        const QColor text = DataGridModel::contrastText(accent);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(group, QPalette::Highlight, accent);
            p.setColor(group, QPalette::HighlightedText, text);
        }
    }
    setPalette(p);
    model_->setCellPalette(p);
    model_->refreshHeader();
    viewport()->update();
}

void DataGrid::setColumnCaption(int column, const QString& caption)
{
    if (!validColumn(column))
        return;
    model_->columns[column - 1].caption = caption;
    emit model_->headerDataChanged(Qt::Horizontal, column - 1, column - 1);
}

QString DataGrid::columnCaption(int column) const
{
    return validColumn(column) ? model_->columns[column - 1].caption : QString();
}

void DataGrid::setColumnMask(int column, const QString& mask)
{
    if (!validColumn(column))
        return;
    DataGridModel::Column& c = model_->columns[column - 1];
    c.mask = mask;
    c.numberMask = !mask.isEmpty() && !Text::isDateMask(mask);
    viewport()->update();
}

QString DataGrid::columnMask(int column) const
{
    return validColumn(column) ? model_->columns[column - 1].mask : QString();
}

void DataGrid::setColumnWidthUnits(int column, double units)
{
    if (!validColumn(column))
        return;
    model_->columns[column - 1].units = std::max(units, 0.0);
    applyColumnWidth(column);
}

double DataGrid::columnWidthUnits(int column) const
{
    if (!validColumn(column))
        return 0;
    const DataGridModel::Column& c = model_->columns[column - 1];
    // A hidden column has no width on screen; it keeps the one it was given.
    if (isColumnHidden(column - 1))
        return c.units;
    const int pixels = columnWidth(column - 1);
    if (pixels == c.appliedPixels)
        return c.units;
    // Dragged by the user: back to characters, to two decimals (finer than a pixel).
    const double units = double(std::max(pixels - WidthPadding, 0)) / charWidth_;
    return std::round(units * 100) / 100;
}

void DataGrid::setColumnVisible(int column, bool visible)
{
    if (validColumn(column))
        setColumnHidden(column - 1, !visible);
}

bool DataGrid::isColumnVisible(int column) const
{
    return validColumn(column) && !isColumnHidden(column - 1);
}

void DataGrid::setColumnMaxLength(int column, int length)
{
    if (!validColumn(column))
        return;
    model_->columns[column - 1].maxLength = std::max(length, 0);
    if (editor_ && editIndex_.column() == column - 1)
        editor_->setMaxLength(length > 0 ? length : 32767);
}

int DataGrid::columnMaxLength(int column) const
{
    return validColumn(column) ? model_->columns[column - 1].maxLength : 0;
}

void DataGrid::setColumnColours(int column, const QColor& text, const QColor& background)
{
    if (!validColumn(column))
        return;
    model_->columns[column - 1].text = text;
    model_->columns[column - 1].background = background;
    viewport()->update();
}

void DataGrid::setColumnColourRequests(int column, bool on)
{
    if (!validColumn(column))
        return;
    model_->columns[column - 1].colourRequests = on;
    viewport()->update();
}

void DataGrid::setColumnsResizable(bool resizable)
{
    resizable_ = resizable;
    horizontalHeader()->setSectionResizeMode(resizable ? QHeaderView::Interactive
                                                       : QHeaderView::Fixed);
}

bool DataGrid::columnsResizable() const
{
    return resizable_;
}

void DataGrid::setTableFont(const QFont& font)
{
    setFont(font); // the FontChange event applies the row height and widths
    // Captions are longer than the values under them; a regular weight lets
    // them fit the widths chosen for the values.
    QFont caption = font;
    caption.setBold(false);
    horizontalHeader()->setFont(caption);
    // The row numbers are set as the captions are, not left to what the
    // header inherits: a font set before the grid is first shown and one set
    // later then give the same numbers.
    verticalHeader()->setFont(caption);
}

QFont DataGrid::tableFont() const
{
    return font();
}

void DataGrid::setAccentColours(const QColor& first, const QColor& second)
{
    model_->accent[0] = first;
    model_->accent[1] = second;
    applyPalette();
}

QColor DataGrid::accentColour(int which) const
{
    return which == 1 || which == 2 ? model_->accent[which - 1] : QColor();
}

void DataGrid::setAttributeMode(int mode)
{
    model_->attributeMode = mode;
    viewport()->update();
}

int DataGrid::attributeMode() const
{
    return model_->attributeMode;
}

void DataGrid::setRowMarking(bool wholeRow)
{
    model_->rowMarking = wholeRow;
    setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        selectionModel()->select(
            current, QItemSelectionModel::ClearAndSelect |
                         (wholeRow ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    }
    viewport()->update();
}

bool DataGrid::rowMarking() const
{
    return model_->rowMarking;
}
