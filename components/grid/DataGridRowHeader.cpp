/*
 * Gives row number sections one shared size per digit count, measured by the base class on first
 * need and forgotten when the font, style or palette changes.
 */
#include "DataGridRowHeader.h"

#include <QEvent>

DataGridRowHeader::DataGridRowHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

QSize DataGridRowHeader::sectionSizeFromContents(int logicalIndex) const
{
    size_t digits = 1;
    // Index 9 is row number 10: one division, so 2 digits.
    for (int n = logicalIndex + 1; n >= 10; n /= 10)
        ++digits;
    // Slots 1 to 7 are used; longer numbers are measured at each call.
    if (digits >= measured_.size())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    QSize& size = measured_[digits];
    if (!size.isValid())
        size = QHeaderView::sectionSizeFromContents(logicalIndex);
    return size;
}

void DataGridRowHeader::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        measured_.fill(QSize());
        break;
    default:
        break;
    }
    QHeaderView::changeEvent(event);
}
