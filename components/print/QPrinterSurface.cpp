/*
 * Turns the twips of PrintSurface into device pixels and draws them with one QPainter on the
 * printer. Measuring needs no painter; the first output, page change or end of document begins it
 * through painter(), and that starts the job. The printer's state is checked each time the painter
 * is fetched and again after a page or the document ends, so an error there raises a Failure.
 */
#include "components/print/QPrinterSurface.h"

#include "data/Failure.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <cmath>

namespace {
// Lines and box outlines are drawn 3/4 of a point wide.
constexpr int LineWidth = 15;
} // namespace

// The resolution is read once, so it has to be set on the printer beforehand. The fallback keeps
// toTwips() from dividing by zero.
QPrinterSurface::QPrinterSurface(QPrinter& printer)
    : printer_(printer), dotsPerInch_(printer.resolution() > 0 ? printer.resolution() : 1200)
{
}

QPrinterSurface::~QPrinterSurface()
{
    // Called here because in the base destructor the virtual call would no longer reach this
    // class's abortDocument(). After endDocument() it does nothing.
    abort();
}

QFont QPrinterSurface::qfont(const PrintFont& font) const
{
    QFont f(font.name);
    // Qt accepts only point sizes above zero.
    f.setPointSizeF(font.size > 0 ? font.size : 1);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

double QPrinterSurface::toDevice(int twips) const
{
    // At 600 dots per inch, 720 twips give 720 * 600 / 1440 = 300 pixels.
    return twips * dotsPerInch_ / TwipsPerInch;
}

int QPrinterSurface::toTwips(double device) const
{
    return static_cast<int>(std::lround(device * TwipsPerInch / dotsPerInch_));
}

int QPrinterSurface::measureWidth(const PrintFont& font, const QString& text) const
{
    // Measured against the printer, not the screen, so that widths match what writeText() draws.
    const QFontMetricsF metrics(qfont(font), &printer_);
    return toTwips(metrics.horizontalAdvance(text));
}

int QPrinterSurface::measureHeight(const PrintFont& font, const QString&) const
{
    const QFontMetricsF metrics(qfont(font), &printer_);
    return toTwips(metrics.lineSpacing());
}

double QPrinterSurface::takenSize(const PrintFont&, double points) const
{
    // Outline faces take any size.
    return points;
}

QSize QPrinterSurface::printableSize() const
{
    const QRectF area = printer_.pageRect(QPrinter::DevicePixel);
    return QSize(toTwips(area.width()), toTwips(area.height()));
}

void QPrinterSurface::checkPrinter() const
{
    const QPrinter::PrinterState s = printer_.printerState();
    if (s == QPrinter::Error || s == QPrinter::Aborted)
        raiseFailure(FailureNumber::PrinterError);
}

QPainter& QPrinterSurface::painter()
{
    if (!painter_.isActive()) {
        if (!painter_.begin(&printer_))
            raiseFailure(FailureNumber::PrinterError);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }
    checkPrinter();
    return painter_;
}

void QPrinterSurface::writeText(const PrintFont& font, int x, int y, const QString& text)
{
    QPainter& p = painter();
    const QFont f = qfont(font);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(f, &printer_);
    // drawText() takes the baseline while y is the top of the text, hence the ascent.
    p.drawText(QPointF(toDevice(x), toDevice(y) + metrics.ascent()), text);
}

void QPrinterSurface::writeLine(int x1, int y1, int x2, int y2, const QColor& colour)
{
    QPainter& p = painter();
    p.setPen(QPen(colour, toDevice(LineWidth)));
    p.drawLine(QPointF(toDevice(x1), toDevice(y1)), QPointF(toDevice(x2), toDevice(y2)));
}

void QPrinterSurface::writeBox(const QRect& box, const QColor& colour, bool filled)
{
    QPainter& p = painter();
    // Built from width and height, since QRect::right() and bottom() lie one unit short of the
    // edge.
    const QRectF r(toDevice(box.left()), toDevice(box.top()), toDevice(box.width()),
                   toDevice(box.height()));
    if (filled) {
        p.fillRect(r, colour);
    } else {
        p.setPen(QPen(colour, toDevice(LineWidth)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void QPrinterSurface::writePicture(const QRect& area,
                                   const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QPainter& p = painter();
    // Saving and restoring keeps the clip, and what paint changes on the painter, away from later
    // output.
    p.save();
    const QRectF r(toDevice(area.left()), toDevice(area.top()), toDevice(area.width()),
                   toDevice(area.height()));
    p.setClipRect(r);
    paint(p, r);
    p.restore();
}

void QPrinterSurface::startNewPage()
{
    // Begins the job if nothing was written yet, so a new page asked for first leaves an empty
    // page before it.
    painter();
    if (!printer_.newPage())
        raiseFailure(FailureNumber::PrinterError);
    checkPrinter();
}

void QPrinterSurface::finishDocument()
{
    // A document with nothing written still comes out, as one empty page.
    painter();
    if (!painter_.end())
        raiseFailure(FailureNumber::PrinterError);
    checkPrinter();
}

void QPrinterSurface::abortDocument()
{
    if (!painter_.isActive())
        return;
    // Aborted before end(), which would otherwise complete the document.
    printer_.abort();
    painter_.end();
}
