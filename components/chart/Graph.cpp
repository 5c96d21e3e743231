/*
 * Keeps two copies of the chart's settings: callers edit one, and drawing on screen copies it into
 * the other, which painting reads. Edits therefore reach the window only with the next draw on
 * screen, while the clipboard and the printer take the edited copy at once and may differ from
 * what the window shows.
 */
#include "components/chart/Graph.h"

#include "components/chart/GraphPalette.h"
#include "components/print/PrintSurface.h"
#include "components/print/QPrinterSurface.h"
#include "data/Failure.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

Graph::Graph(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Graph"));
    setAccessibleName(QStringLiteral("Graph"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt does not erase the widget before paintEvent, so painting has to cover the whole rectangle
    // itself, even before the first draw.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Graph::drawGraph(int action)
{
    switch (action) {
    case DrawOnScreen:
        shown_ = settings_;
        drawn_ = true;
        setAccessibleDescription(shown_.graphTitle());
        // This only schedules a repaint, so shownLayout_ still describes the former drawing until
        // the paint event has run.
        update();
        break;
    case CopyToClipboard:
        QGuiApplication::clipboard()->setImage(image());
        break;
    case PrintOnPrinter: {
        if (!printer_)
            raiseFailure(FailureNumber::PrinterError);
        QPrinterSurface surface(*printer_);
        print(surface);
        break;
    }
    default:
        raiseFailure(FailureNumber::InvalidPropertyValue);
    }
}

QImage Graph::image() const
{
    const QSize size = width() > 0 && height() > 0 && isVisible() ? this->size() : sizeHint();
    QImage picture(size, QImage::Format_RGB32);
    // the window's resolution, so the text takes the size it has on screen
    picture.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() / 0.0254)));
    // An inch is 0.0254 metres, so 96 dots per inch become 3780 dots per metre.
    picture.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    GraphRenderer::draw(painter, QRectF(QPointF(0, 0), QSizeF(size)), settings_,
                        settings_.colorMode());
    return picture;
}

void Graph::print(PrintSurface& surface) const
{
    // as large as the printable area takes it in the window's proportions,
    // across the page, centred
    const QSize shape = width() > 0 && height() > 0 && isVisible() ? size() : sizeHint();
    const int pageWidth = surface.pageWidth();
    const int pageHeight = surface.pageHeight();
    // The fallback to sizeHint keeps the width above zero for this division. A 640 by 480 shape
    // gives 0.75: a page 800 wide and 300 high would need a height of 600, so the height becomes
    // 300, the width 400 and the left edge 200.
    const double aspect = double(shape.height()) / shape.width();
    int chartWidth = pageWidth;
    int chartHeight = static_cast<int>(std::lround(pageWidth * aspect));
    if (chartHeight > pageHeight) {
        chartHeight = pageHeight;
        chartWidth = static_cast<int>(std::lround(pageHeight / aspect));
    }
    const GraphSettings settings = settings_;
    surface.drawPicture(QRect((pageWidth - chartWidth) / 2, 0, chartWidth, chartHeight),
                        [&settings](QPainter& painter, const QRectF& area) {
                            GraphRenderer::draw(painter, area, settings, settings.printStyle());
                        });
    surface.endDocument();
}

void Graph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!drawn_) {
        painter.fillRect(rect(), GraphPalette::paletteColour(settings_.background()));
        return;
    }
    shownLayout_ = GraphRenderer::draw(painter, QRectF(rect()), shown_, shown_.colorMode());
}
