#pragma once

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

// The screen's image under a painter, when pixels can be copied from it and
// onto it unchanged: a raster image of one pixel per point, painted with full
// opacity, over whole pixels (no scaling, no fraction of a pixel).
struct PixelTarget {
    // The image and the offset of the painter's coordinates on it, or null.
    static const QImage* of(QPainter* painter, QPoint& offset);
    // Whether what is about to be painted in `rect` (the painter's
    // coordinates) may be kept: it all lies on such an image and inside what
    // the painter may draw now (the paint event's region, the clip), so after
    // the paint the image holds only what was drawn there.
    static bool keepable(QPainter* painter, const QRect& rect);
};

// Pixels a paint has just drawn, kept under what determines them (a cell's
// text and its colours), to be copied back the next time instead of drawn
// again: the same pixels, for a fraction of the work. Past `maxBytes` the
// store starts again.
template <typename Key> class KeptPixels {
public:
    explicit KeptPixels(qsizetype maxBytes) : maxBytes_(maxBytes) {}

    // Copies the pixels kept under `key` to `origin` (plus where they lay from
    // it); false when none are kept or the painter's target cannot take them.
    bool draw(QPainter* painter, const Key& key, QPoint origin)
    {
        if (shots_.isEmpty())
            return false;
        const auto found = shots_.constFind(key);
        if (found == shots_.constEnd())
            return false;
        QPoint offset;
        const QImage* target = PixelTarget::of(painter, offset);
        if (!target || target->format() != format_)
            return false;
        painter->drawImage(origin + found->offset, found->pixels);
        ++copied_;
        return true;
    }

    // Keeps the pixels just drawn in `rect` under `key`, where they lie from
    // `origin`; `rect` was keepable before the paint.
    void keep(QPainter* painter, Key key, QPoint origin, const QRect& rect)
    {
        QPoint offset;
        const QImage* target = PixelTarget::of(painter, offset);
        if (!target)
            return;
        if (target->format() != format_) {
            clear();
            format_ = target->format();
        }
        Shot shot{target->copy(rect.translated(offset)), rect.topLeft() - origin};
        const qsizetype size = shot.pixels.sizeInBytes();
        if (bytes_ + size > maxBytes_)
            clear();
        bytes_ += size;
        shots_.insert(std::move(key), std::move(shot));
    }

    void clear()
    {
        shots_.clear();
        bytes_ = 0;
    }

    // Copies made so far (for the tests).
    int copied() const { return copied_; }

private:
    struct Shot {
        QImage pixels;
        QPoint offset;
    };
    QHash<Key, Shot> shots_;
    qsizetype bytes_ = 0;
    qsizetype maxBytes_;
    QImage::Format format_ = QImage::Format_Invalid;
    int copied_ = 0;
};
