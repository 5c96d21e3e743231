/*
 * Decides whether a painter draws onto an image whose pixels can be copied one for one. of() finds
 * that image and the painter's whole-pixel offset on it; keepable() builds on it and also asks
 * that no part of the rectangle is clipped away.
 */
#include "components/grid/KeptPixels.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>

#include <cmath>

const QImage* PixelTarget::of(QPainter* painter, QPoint& offset)
{
    if (painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    // Asked of the engine, because a widget's painter names the widget as its device while the
    // engine draws on the window's image.
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    if (image->devicePixelRatio() != 1.0 ||
        (image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    // Scaling, rotation and an offset such as 10.5 are refused; an offset of 10.0 passes.
    const QTransform t = painter->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()))
        return nullptr;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return image;
}

bool PixelTarget::keepable(QPainter* painter, const QRect& rect)
{
    QPoint offset;
    const QImage* target = of(painter, offset);
    const QRect onTarget = rect.translated(offset);
    if (!target || rect.isEmpty() || !target->rect().contains(onTarget))
        return false;
    // A paint event's region, on the image.
    const QRegion system = painter->paintEngine()->systemClip();
    // The system clip is in image coordinates and the painter's clip in its own, hence onTarget
    // here and rect below. An empty system clip sets no limit.
    if (!system.isEmpty() && !QRegion(onTarget).subtracted(system).isEmpty())
        return false;
    return !painter->hasClipping() || QRegion(rect).subtracted(painter->clipRegion()).isEmpty();
}
