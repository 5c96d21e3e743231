/*
 * Works out by hand where the child widgets go, with no QLayout involved. The size hints and
 * place() both build on labelWidth() and headHeight(), so the space asked for follows the same
 * sums as the space used. A resize runs place(); a change in a child's size hint does not, so
 * whoever changes one has to call place(). Widgets set singly may be null and then count as zero
 * size or are skipped, but the entries of labels_ are used unchecked.
 */
#include "mainapp/stats/StatsTableArea.h"

#include "mainapp/stats/StatsPicture.h"

#include <algorithm>

namespace mainapp {

namespace {
constexpr int Gap = 4;
} // namespace

int StatsTableArea::labelWidth() const
{
    int w = 0;
    for (const QWidget* label : labels_)
        w = std::max(w, label->sizeHint().width());
    return w + Gap;
}

int StatsTableArea::headHeight() const
{
    return heading_ ? std::max(heading_->sizeHint().height(), heading_->minimumHeight()) : 0;
}

QSize StatsTableArea::minimumSizeHint() const
{
    const int head = headHeight();
    const int scroll = scroll_ ? scroll_->sizeHint().height() : 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    for (const StatsPicture* p : {summary_, history_}) {
        if (!p)
            continue;
        pictureWidth = std::max(pictureWidth, p->minimumWidth());
        pictureHeight = std::max(pictureHeight, p->minimumHeight());
    }
    int rowLabel = 0;
    for (const QWidget* label : labels_)
        rowLabel = std::max(rowLabel, label->sizeHint().height());
    // Labels stand beside the picture rows, so Rows times the tallest label keeps neighbours from
    // overlapping where the pictures' own minimum is lower.
    pictureHeight = std::max(pictureHeight, StatsPicture::Rows * rowLabel);
    QSize size(labelWidth() + pictureWidth, head + Gap + pictureHeight + scroll);
    if (cover_)
        size = size.expandedTo(cover_->minimumSizeHint());
    return size;
}

QSize StatsTableArea::sizeHint() const
{
    const QSize least = minimumSizeHint();
    return QSize(least.width() + 120, least.height() + 80);
}

void StatsTableArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void StatsTableArea::place()
{
    const int head = headHeight();
    if (heading_)
        heading_->setGeometry(0, 0, width(), head);
    if (choice_) {
        const QSize c = choice_->sizeHint();
        choice_->setGeometry(width() - c.width() - Gap, (head - c.height()) / 2, c.width(),
                             c.height());
        choice_->raise();
    }
    const int scroll = scroll_ ? scroll_->sizeHint().height() : 0;
    const int left = labelWidth();
    // For a height of 400, a head of 30 and a scroll bar of 16 this leaves 400 - 30 - 4 - 16 =
    // 350, from y 34 to 383.
    const QRect picture(left, head + Gap, width() - left, height() - head - Gap - scroll);
    for (StatsPicture* p : {summary_, history_})
        if (p)
            p->setGeometry(picture);
    // QRect::bottom() is the last line inside the rectangle, hence the + 1.
    if (scroll_)
        scroll_->setGeometry(picture.left(), picture.bottom() + 1, picture.width(), scroll);
    // Both pictures have the same rectangle, so either can give the row middles. Without one the
    // labels stay where they were.
    const StatsPicture* rows = history_ ? history_ : summary_;
    for (qsizetype i = 0; i < labels_.size() && rows; ++i) {
        QWidget* label = labels_.at(i);
        const int h = label->sizeHint().height();
        const int middle = picture.top() + rows->rowMiddle(static_cast<int>(i) + 1);
        label->setGeometry(0, middle - h / 2, left - Gap, h);
    }
    // The order of the raise() calls matters: the note is raised after the cover and so ends up
    // above it.
    if (cover_) {
        cover_->setGeometry(rect());
        cover_->raise();
    }
    if (note_) {
        const QSize n = note_->sizeHint().expandedTo(QSize(260, 0));
        note_->setGeometry((width() - n.width()) / 2, (height() - n.height()) / 2, n.width(),
                           n.height());
        note_->raise();
    }
}

} // namespace mainapp
