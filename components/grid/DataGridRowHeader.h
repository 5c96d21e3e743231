#pragma once

#include <QHeaderView>

#include <array>

// The row numbers down the left of a DataGrid. The header's width is measured
// from the text of its first and last hundred rows at every layout; a number
// takes the width of any other with as many digits, so each digit count is
// measured once per font and style.
class DataGridRowHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit DataGridRowHeader(QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    // Index: the number of digits of the row number; an invalid size until
    // measured.
    mutable std::array<QSize, 8> measured_{};
};
