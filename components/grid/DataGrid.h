#pragma once

#include <QColor>
#include <QFont>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class DataGridModel;
class QLineEdit;

// What the program answers to a DataGrid. The grid holds no data: it asks for
// every cell it paints and hands every edit back. Rows and columns count from 1.
class DataGridHandler {
public:
    virtual ~DataGridHandler() = default;
    // The text of a cell, or an empty text for nothing.
    virtual QString cellValue(int row, int column) = 0;
    // A finished edit is offered for checking; the handler may change the text.
    virtual void cellCommitted(int row, int column, QString& text)
    {
        (void)row, (void)column, (void)text;
    }
    // The checked text is handed over to be kept.
    virtual void cellStored(int row, int column, const QString& text) = 0;
    // The user altered a cell's text.
    virtual void cellChanged() {}
    // A typed character (its code; control keys below 32). Set `key` to another
    // code to replace it or to 0 to swallow it. `editing` tells whether a cell
    // editor is open.
    virtual void keyPress(int& key, bool editing) { (void)key, (void)editing; }
    // For columns marked for colour requests: may replace both colours.
    virtual void cellColour(int row, int column, QColor& text, QColor& background)
    {
        (void)row, (void)column, (void)text, (void)background;
    }
    virtual void editStarted() {}
    virtual void clicked() {}
    virtual void doubleClicked() {}
};

// A data grid in unbound mode over QTableView: per-column caption, display
// mask, width in average characters of the table font, visibility, maximum text
// length, colour pair and colour-request mark; up to 2000 rows; edit mode;
// whole-row marking; two accent colours.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    // The most rows a grid takes; setRowCount clamps to 0..MaxRows.
    static constexpr int MaxRows = 2000;
    // Pixels added to a column's characters for the cell's text margins: a
    // column of n units is round(n * average character width) + WidthPadding.
    static constexpr int WidthPadding = 6;

    explicit DataGrid(int columns, QWidget* parent = nullptr);
    ~DataGrid() override;

    using QTableView::edit; // edit(index) stays callable beside the override below

    void setHandler(DataGridHandler* handler);

    // Drops every shown text and asks again for each visible cell.
    void redisplay();

    int rowCount() const;
    void setRowCount(int rows);
    int columnCount() const;

    int currentRow() const;    // 0 when none
    int currentColumn() const; // 0 when none
    void setCurrentRow(int row);
    void setCurrentColumn(int column);

    // The text of a column in the current row (the editor's text while that
    // cell is edited). Setting it while the cell is being edited replaces the
    // editor's text; otherwise it opens the editor with the text, so the change
    // is committed like a typed edit. A column other than the current one has
    // no editor: its text is committed (changed, checked, stored) at once.
    QString currentText(int column) const;
    void setCurrentText(int column, const QString& text);

    bool editMode() const;
    // Off commits the cell being edited; on starts editing the current cell.
    void setEditMode(bool on);
    // The open cell editor, or nullptr when no cell is being edited.
    QLineEdit* editor() const;

    void setColumnCaption(int column, const QString& caption);
    QString columnCaption(int column) const;
    void setColumnMask(int column, const QString& mask);
    QString columnMask(int column) const;
    // Width in average characters of the table font.
    void setColumnWidthUnits(int column, double units);
    double columnWidthUnits(int column) const;
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    // 0 for no limit.
    void setColumnMaxLength(int column, int length);
    int columnMaxLength(int column) const;
    // Fixed text and background colours of a column (invalid colours: none).
    void setColumnColours(int column, const QColor& text, const QColor& background);
    // Asks the handler for per-cell colours in this column.
    void setColumnColourRequests(int column, bool on);

    void setColumnsResizable(bool resizable);
    bool columnsResizable() const;

    void setTableFont(const QFont& font);
    QFont tableFont() const;

    // Accent colour 1 paints the current cell or marked row, accent colour 2 the
    // header captions' background.
    void setAccentColours(const QColor& first, const QColor& second);
    QColor accentColour(int which) const;
    // Attribute mode 1, or 2 for the maintenance table: with cell marking, mode
    // 2 frames the current cell in accent colour 1 instead of filling it, so its
    // per-cell colours stay visible.
    void setAttributeMode(int mode);
    int attributeMode() const;

    // Whole current row highlighted (true) or only the current cell (false).
    void setRowMarking(bool wholeRow);
    bool rowMarking() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Sees the cell editor's keys and clicks first (the delegate forwards them).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Every way an editor opens passes here, so editStarted is raised once.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    DataGridHandler* handler() const;
    bool validColumn(int column) const;
    // Opens the editor on the current cell; false when there is none.
    bool openEditor();
    void commitEditor();
    void cancelEditor();
    bool editorKey(QLineEdit* editor, QKeyEvent* event);
    bool applyEditorKey(QLineEdit* editor, QKeyEvent* event, int code);
    // Pasted or composed text, offered to the handler one character at a time.
    void typeIntoEditor(QLineEdit* editor, const QString& text);
    void moveAfterEdit(CursorAction action);
    static bool isLeavingKey(const QKeyEvent* event);
    void leaveGrid(const QKeyEvent* event);
    void applyMetrics();
    void drawGridLines();
    void applyColumnWidth(int column);
    void applyPalette();

    DataGridModel* model_;
    QPointer<QLineEdit> editor_;
    QPersistentModelIndex editIndex_;
    // Set while a replaced key is played back, so it is not offered again.
    bool replaying_ = false;
    // Average character width the column widths were last applied with.
    int charWidth_ = 0;
    bool resizable_ = true;
    // Lays out what changed of the rows and columns before the next paint.
    void settleLater();
    bool settlePending_ = false;
};
