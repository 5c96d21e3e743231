#include "components/grid/DataGridHeader.h"

#include <QEvent>
#include <QStyleOptionHeaderV2>

DataGridHeader::DataGridHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
}

QSize DataGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    if (orientation() == Qt::Vertical) {
        size_t digits = 1;
        for (int n = logicalIndex + 1; n >= 10; n /= 10)
            ++digits;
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
        rowSizes_.fill(QSize());
        captionSizes_.clear();
        sections_.clear();
        break;
    default:
        break;
    }
    QHeaderView::changeEvent(event);
}

void DataGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    const QPalette& colours = option.palette;
    const bool plain =
        colours.brush(QPalette::ButtonText).style() == Qt::SolidPattern &&
        colours.brush(QPalette::Button).style() == Qt::SolidPattern &&
        colours.brush(QPalette::Window).style() == Qt::SolidPattern &&
        (!model() || !model()->headerData(logicalIndex, orientation(), Qt::FontRole).isValid());
    if (!plain) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    SectionKey key{option.text,
                   rect.size(),
                   static_cast<int>(option.state),
                   option.position,
                   option.selectedPosition,
                   option.sortIndicator,
                   static_cast<int>(option.textAlignment),
                   option.textElideMode,
                   option.isSectionDragTarget,
                   painter->font().bold(),
                   colours.color(QPalette::ButtonText).rgba(),
                   colours.color(QPalette::Button).rgba(),
                   colours.color(QPalette::Window).rgba(),
                   option.icon.cacheKey()};
    if (sections_.draw(painter, key, rect.topLeft()))
        return;
    const bool keep = PixelTarget::keepable(painter, rect);
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (keep)
        sections_.keep(painter, std::move(key), rect.topLeft(), rect);
}
