#pragma once

#include "components/chart/GraphRenderer.h"
#include "components/chart/GraphSettings.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

// How the chart tests draw a chart: into an image at a given resolution.
namespace ChartImage {

// Draws into an image; with RUVEX_CHART_SHOTS set to a folder every image
// is kept there as a PNG, to be looked at.
inline QImage render(const GraphSettings& g, int mode = 1, QSize size = QSize(800, 600),
                     GraphLayout* layout = nullptr, int dpi = 96)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    const GraphLayout drawn =
        GraphRenderer::draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), g, mode);
    painter.end();
    if (layout)
        *layout = drawn;
    const QString folder = qEnvironmentVariable("RUVEX_CHART_SHOTS");
    if (!folder.isEmpty()) {
        static int shot = 0;
        QString tag = QString::fromLatin1(QTest::currentDataTag());
        tag.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        image.save(
            QDir(folder).filePath(QStringLiteral("%1-%2-%3-%4.png")
                                      .arg(QString::fromLatin1(QTest::currentTestFunction()), tag,
                                           mode ? QStringLiteral("colour") : QStringLiteral("mono"))
                                      .arg(++shot)));
    }
    return image;
}

} // namespace ChartImage
