#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QPalette>
#include <QString>

#include <vector>

class DataGridHandler;

// The grid's model keeps only the column set-up and owns the handler: every
// cell text comes from the handler at the moment a cell is painted or edited,
// and every finished edit goes back to it through storeEdit(). The view and
// the delegate reach the handler only through the model.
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

    DataGridModel(int columns, QObject* parent);

    void setHandler(DataGridHandler* handler) { handler_ = handler; }
    DataGridHandler* handler() const { return handler_; }
    // The colours a cell starts from when the handler is asked for its own.
    void setCellPalette(const QPalette& palette) { palette_ = palette; }

    // The flow of a finished edit (row and column from 1): a text unchanged
    // from the cell's is dropped; otherwise changed, committed (the check may
    // rewrite it), stored, and the cell repainted.
    void storeEdit(int row, int column, const QString& text);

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
    // The text a cell shows: through its mask, cut to what a cell can show.
    QString shownText(int row, int column) const;
    static constexpr qsizetype MaxShownCharacters = 2048;
    void colours(int row, int column, QColor& text, QColor& background) const;

    void setRows(int rows);
    void refreshAll();
    void refreshCell(int row, int column);
    void refreshHeader();
    // Two-digit years in date cells are read within 20 years of this date;
    // it is taken once per paint instead of once per cell.
    void refreshToday() { today_ = QDate::currentDate(); }

    std::vector<Column> columns;
    QColor accent[2];
    int attributeMode = 1;
    bool rowMarking = false;
    // The style's colour of the lines between cells, taken once per paint.
    QColor gridColour = Qt::lightGray;
    // The opaque colour the view's background is filled with before every
    // paint (invalid when it is not): a cell of that colour need not be
    // filled again. Taken once per paint.
    QColor filledBackground;

private:
    DataGridHandler* handler_ = nullptr;
    QPalette palette_;
    int rows_ = 0;
    QDate today_ = QDate::currentDate();
};
