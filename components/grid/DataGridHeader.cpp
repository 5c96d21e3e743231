#include "DataGridHeader.h"

#include <QEvent>

DataGridHeader::DataGridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

QSize DataGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    QString key;
    if (orientation() == Qt::Vertical) {
        int digits = 1;
        for (int n = logicalIndex + 1; n >= 10; n /= 10)
            ++digits;
        key = QString(digits, QLatin1Char('0'));
    } else if (model()) {
        // A caption cannot start with a blank line, so it never meets a row key.
        key = QLatin1Char('\n') + model()->headerData(logicalIndex, orientation()).toString();
    }
    const auto found = measured_.constFind(key);
    if (found != measured_.constEnd())
        return *found;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    measured_.insert(key, size);
    return size;
}

void DataGridHeader::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
        measured_.clear();
        break;
    default:
        break;
    }
    QHeaderView::changeEvent(event);
}
