/*
 * Presents a StatsPicture to assistive tools as a table with a heading row and a heading column
 * around the data. Qt calls factory() for a picture and gets a PictureTable, which makes a
 * PictureCell the first time a position is asked for and hands out the same one afterwards. Cells
 * hold just their position and a pointer to the table, and read texts, state and place from the
 * picture at each call, so a new drawing needs no new cells. Inside, positions include the
 * headings; Qt's table interfaces count the data cells from 0, hence the shifts by one.
 */
#include "mainapp/stats/StatsPictureAccessible.h"

#include "mainapp/stats/StatsPicture.h"

#include <QAccessibleWidget>

#include <map>

namespace mainapp {

namespace {

class PictureTable;

// One cell: row 0 holds the column headings, column 0 the row headings.
class PictureCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The table is not owned: it deletes its cells in its own destructor, so the pointer outlives
    // the cell's use of it.
    PictureCell(const PictureTable* table, int row, int column)
        : table_(table), row_(row), column_(column)
    {
    }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override
    {
        if (row_ == 0)
            return QAccessible::ColumnHeader;
        return column_ == 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters because the cell interface is the second base class: its address
        // differs from that of the object, and a void pointer can no longer be adjusted by the
        // caller.
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // QAccessibleTableCellInterface, counting the data cells from 0.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // Heading cells give -1 here or in rowIndex(), as they lie outside the data cells.
    int columnIndex() const override { return column_ - 1; }
    int rowIndex() const override { return row_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    const PictureTable* table_;
    int row_;
    int column_;
};

class PictureTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit PictureTable(StatsPicture* picture) : QAccessibleWidget(picture, QAccessible::Table) {}
    ~PictureTable() override
    {
        // Registered cells belong to Qt's accessibility cache, so they are removed by id and not
        // with delete. Left there, they would point to a table that is gone.
        for (const auto& [index, id] : cells_)
            QAccessible::deleteAccessibleInterface(id);
    }

    StatsPicture* picture() const { return static_cast<StatsPicture*>(widget()); }
    // Must agree with the private StatsPicture::columns(), since cell numbers and rectangles are
    // worked out from it.
    int columns() const { return picture()->kind() == StatsPicture::Kind::History ? 7 : 6; }
    // Nine: the eight categories and the totals, which makes it the picture's number of the totals
    // row as well.
    static constexpr int DataRows = StatsPicture::Rows - 1;

    // The text drawn at a row and column of the picture (0 the headings).
    QString cellText(int row, int column) const
    {
        const StatsPicture::Drawing& drawn = picture()->drawing();
        // Gives an empty text past the end of a list, so a picture not drawn yet, or one with
        // short rows, can still be read.
        const auto at = [](const QStringList& list, int i) {
            return i >= 0 && i < list.size() ? list.at(i) : QString();
        };
        if (row == 0)
            return column == 0 ? QString() : at(drawn.headings, column - 1);
        if (column == 0)
            return at(drawn.rowHeadings, row - 1);
        return row - 1 < drawn.rows.size() ? at(drawn.rows.at(row - 1), column - 1) : QString();
    }
    bool included(int row) const
    {
        // The headings and totals cannot be left out. Row 9 must be caught before the lookup,
        // because the array ends at index 8.
        return row == 0 || row == DataRows ||
               picture()->drawing().included[static_cast<size_t>(row)];
    }

    QAccessibleInterface* cell(int row, int column) const
    {
        if (row < 0 || row > DataRows || column < 0 || column > columns())
            return nullptr;
        // Numbers the cells row by row with the heading column counted. In the history, 8 cells
        // wide, row 2 column 3 is 2 * 8 + 3 = 19, and child(19) finds its way back by 19 / 8 = 2
        // and 19 % 8 = 3.
        const int index = row * (columns() + 1) + column;
        const auto found = cells_.find(index);
        if (found != cells_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* made = new PictureCell(this, row, column);
        // Registering hands the cell over to Qt; the table keeps the id to find it again and to
        // delete it at the end.
        cells_[index] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

    // Counts the headings too: 10 * 8 = 80 cells for the history, 10 * 7 = 70 for the summary,
    // whether made yet or not.
    int childCount() const override { return (DataRows + 1) * (columns() + 1); }
    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < childCount()
                   ? cell(index / (columns() + 1), index % (columns() + 1))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Searches the cells made so far; an interface that did not come from cell() gives -1.
        for (const auto& [index, id] : cells_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface: the data cells, counted from 0.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Checked before the shift by one, so that a request for row or column -1 gives null and
        // not a heading cell.
        return row >= 0 && row < DataRows && column >= 0 && column < columns()
                   ? cell(row + 1, column + 1)
                   : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return cellText(0, column + 1); }
    QString rowDescription(int row) const override { return cellText(row + 1, 0); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return DataRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    QRect cellRect(int row, int column) const
    {
        const StatsPicture* p = picture();
        const QPoint origin = p->mapToGlobal(QPoint(0, 0));
        const int h = p->rowHeight();
        const int top = p->rowMiddle(row) - h / 2;
        // The row headings are not drawn in the picture, so their cells get no width but keep the
        // height of the row at the left edge.
        if (column == 0)
            return QRect(origin.x(), origin.y() + top, 0, h);
        // A cell reaches from where the previous column's text ends to where its own ends. In a
        // summary 432 wide, column 2 runs from 36 to 108.
        const int left = column == 1 ? 0 : p->columnRight(column - 1);
        return QRect(origin.x() + left, origin.y() + top, p->columnRight(column) - left, h);
    }

private:
    // Cells are made when first asked for and live as long as the table.
    mutable std::map<int, QAccessible::Id> cells_;
};

bool PictureCell::isValid() const
{
    return table_ && table_->isValid();
}

QAccessibleInterface* PictureCell::parent() const
{
    // Qt's interface wants a non-const pointer, while the cell keeps a const one.
    return const_cast<PictureTable*>(table_);
}

QString PictureCell::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? table_->cellText(row_, column_) : QString();
}

QRect PictureCell::rect() const
{
    return table_->cellRect(row_, column_);
}

QAccessible::State PictureCell::state() const
{
    QAccessible::State s;
    s.readOnly = true;
    // A category left out is drawn in grey.
    s.disabled = !table_->included(row_);
    // A cell has no widget of its own, so it is hidden when the picture is.
    s.invisible = table_->state().invisible;
    return s;
}

QList<QAccessibleInterface*> PictureCell::columnHeaderCells() const
{
    return {table_->cell(0, column_)};
}

QList<QAccessibleInterface*> PictureCell::rowHeaderCells() const
{
    return {table_->cell(row_, 0)};
}

QAccessibleInterface* PictureCell::table() const
{
    return parent();
}

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // The name must be spelled with its namespace, as Qt's meta-object gives it, and it is what
    // justifies the cast below. For another class, null leaves the object to other factories.
    if (className == QLatin1String("mainapp::StatsPicture"))
        return new PictureTable(static_cast<StatsPicture*>(object));
    return nullptr;
}

} // namespace

void StatsPictureAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace mainapp
