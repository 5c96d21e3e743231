/*
 * Answers the view's questions about cells by asking the handler each time, so a changed source
 * shows as soon as a repaint asks again. Reads go through rawText(), the column's mask and the
 * length cut; writes go through setData() to storeEdit(), which ends in a dataChanged signal for
 * the cell. The model counts rows and columns from 0 and the handler from 1, so 1 is added or
 * taken where the two meet. Without a handler the raw texts are empty and edits are dropped.
 */
#include "components/grid/DataGridModel.h"

#include "components/grid/DataGrid.h" // DataGridHandler
#include "data/Text.h"

#include <QBrush>

QColor DataGridModel::contrastText(const QColor& background)
{
    // The weights add up to 1000, so luma stays within 0 to 255: pure yellow gives 225 and black
    // text, pure red gives 76 and white text.
    const int luma =
        (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    return luma >= 140 ? QColor(Qt::black) : QColor(Qt::white);
}

// A negative count makes no columns; it is raised to 0 before the cast, which would turn it into a
// huge size.
DataGridModel::DataGridModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent), columns(static_cast<size_t>(std::max(columnCount, 0)))
{
}

void DataGridModel::storeEdit(int row, int column, const QString& text)
{
    if (!handler_ || row < 1 || row > rows_ || column < 1 || column > columnCount())
        return;
    // The raw text is compared, not the one shown through the mask.
    if (text == handler_->cellValue(row, column))
        return;
    handler_->cellChanged();
    // A copy, because cellCommitted() may rewrite it; the rewritten text is the one stored.
    QString checked = text;
    handler_->cellCommitted(row, column, checked);
    handler_->cellStored(row, column, checked);
    refreshCell(row - 1, column - 1);
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

QString DataGridModel::rawText(int row, int column) const
{
    if (!handler_)
        return QString();
    return handler_->cellValue(row + 1, column + 1);
}

void DataGridModel::colours(int row, int column, QColor& text, QColor& background) const
{
    const Column& c = columns[static_cast<size_t>(column)];
    text = c.text;
    background = c.background;
    // Columns without colour requests skip the handler call, and their unset colours stay invalid.
    if (!c.colourRequests || !handler_)
        return;
    // The handler starts from what the cell would show without it.
    if (!text.isValid())
        text = palette_.color(QPalette::Text);
    if (!background.isValid())
        background = palette_.color(QPalette::Base);
    handler_->cellColour(row + 1, column + 1, text, background);
}

QString DataGridModel::shownText(int row, int column) const
{
    // The mask gets the whole raw text and the cut applies to its result; rawText() itself stays
    // uncut for editing.
    QString text =
        Text::formatCell(rawText(row, column), columns[static_cast<size_t>(column)].mask, today_);
    // No column shows more than a screen's width of characters: a note of
    // megabytes is laid out, measured and painted only as far as it can show.
    if (text.size() > MaxShownCharacters)
        text.truncate(MaxShownCharacters);
    return text;
}

DataGridModel::Look DataGridModel::look(const QModelIndex& index) const
{
    Look result;
    const int column = index.column();
    result.text = shownText(index.row(), column);
    colours(index.row(), column, result.foreground, result.background);
    return result;
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    // An index kept from before the rows shrank can lie past the end; it gets an empty answer.
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columnCount())
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return shownText(index.row(), column);
    case Qt::EditRole:
        return rawText(index.row(), column);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        QColor text, background;
        colours(index.row(), column, text, background);
        // One colours() call fills both and the role picks one. An invalid colour becomes an empty
        // variant, which leaves the choice to whoever paints.
        const QColor& c = role == Qt::ForegroundRole ? text : background;
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (columns[static_cast<size_t>(column)].numberMask ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return QVariant();
    }
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= rows_)
        return false;
    // storeEdit() counts from 1 and checks the column itself. The answer is true for an unchanged
    // text too.
    storeEdit(index.row() + 1, index.column() + 1, value.toString());
    return true;
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        return QVariant();
    }
    if (section < 0 || section >= columnCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return columns[static_cast<size_t>(section)].caption;
    case Qt::BackgroundRole:
        // A valid accent[1] fills the captions, and their text turns black or white to suit it;
        // otherwise both colours are left to the header.
        return accent[1].isValid() ? QVariant(QBrush(accent[1])) : QVariant();
    case Qt::ForegroundRole:
        return accent[1].isValid() ? QVariant(QBrush(contrastText(accent[1]))) : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void DataGridModel::setRows(int rows)
{
    if (rows == rows_)
        return;
    // The range is announced before rows_ changes, as the base class requires: going from 3 rows
    // to 5 inserts 3 to 4, going back to 3 removes 3 to 4.
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
}

void DataGridModel::refreshAll()
{
    // The date moves first, so cells asked again after the signal read two-digit years against
    // today.
    refreshToday();
    if (rows_ > 0 && !columns.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void DataGridModel::refreshCell(int row, int column)
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columnCount())
        return;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void DataGridModel::refreshHeader()
{
    // With no columns the last section would be -1.
    if (!columns.empty())
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
