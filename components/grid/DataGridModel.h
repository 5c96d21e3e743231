#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QString>

#include <vector>

class DataGrid;

// The grid's model keeps only the column set-up: every cell text comes from the
// grid's handler at the moment a cell is painted or edited.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        QString mask;
        double units = 10;
        // The pixel width `units` produced; a different width was dragged by the user.
        int appliedPixels = -1;
        int maxLength = 0;
        QColor text;
        QColor background;
        bool colourRequests = false;
        bool numberMask = false;
    };

    // What one cell shows: its text through the mask and its colours (invalid
    // colours leave the palette's).
    struct Look {
        QString text;
        QColor foreground;
        QColor background;
    };

    DataGridModel(DataGrid* grid, int columns);

    // Black or white, whichever reads better on `background`.
    static QColor contrastText(const QColor& background);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // One handler question for the text and at most one for the colours.
    Look look(const QModelIndex& index) const;
    QString rawText(int row, int column) const;
    void colours(int row, int column, QColor& text, QColor& background) const;

    void setRows(int rows);
    void refreshAll();
    void refreshCell(int row, int column);
    void refreshHeader();
    // Two-digit years in date cells are read in the century of this date; it is
    // taken once per paint instead of once per cell.
    void refreshToday() { today_ = QDate::currentDate(); }

    std::vector<Column> columns;
    QColor accent[2];
    int attributeMode = 1;
    bool rowMarking = false;

private:
    DataGrid* grid_;
    int rows_ = 0;
    QDate today_ = QDate::currentDate();
};
