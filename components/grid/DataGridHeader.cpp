/*
 * Answers a header's size questions from sizes already measured: vertical sections share one per
 * digit count, horizontal sections one per caption. A change of font, style or palette empties
 * both stores, and later layouts fill them again.
 */
#include "components/grid/DataGridHeader.h"

#include <QEvent>

DataGridHeader::DataGridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

QSize DataGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    if (orientation() == Qt::Vertical) {
        size_t digits = 1;
        // Index 98 is row number 99 and gives 2 digits; index 99 is row number 100 and gives 3.
        for (int n = logicalIndex + 1; n >= 10; n /= 10)
            ++digits;
        // From eight digits on there is no slot, so such a row is measured at each call.
        if (digits >= rowSizes_.size())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        QSize& size = rowSizes_[digits];
        if (!size.isValid())
            size = QHeaderView::sectionSizeFromContents(logicalIndex);
        return size;
    }
    const QString caption =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const auto found = captionSizes_.constFind(caption);
    if (found != captionSizes_.constEnd())
        return *found;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    captionSizes_.insert(caption, size);
    return size;
}

void DataGridHeader::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        // Emptied before the base class handles the change, so a measurement made there cannot get
        // an old size.
        rowSizes_.fill(QSize());
        captionSizes_.clear();
        break;
    default:
        break;
    }
    QHeaderView::changeEvent(event);
}
