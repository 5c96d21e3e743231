#pragma once

#include <QHash>
#include <QHeaderView>

#include <array>

// The captions across the top of a DataGrid and the row numbers down its left.
// A header measures the text of its sections at every layout (the first and
// last hundred rows, every caption); the sizes are kept per text, and a row
// number takes the size of any other with as many digits, until the font or
// the style changes.
class DataGridHeader : public QHeaderView {
    Q_OBJECT
public:
    DataGridHeader(Qt::Orientation orientation, QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    // Row numbers by their count of digits (an invalid size: not measured).
    mutable std::array<QSize, 8> rowSizes_{};
    // Captions by their text.
    mutable QHash<QString, QSize> captionSizes_;
};
