/*
 * Keeps the writing position, page count and finished flag, and leaves measuring and output to the
 * virtual functions of a derived surface. Text goes from print() through the page break check to
 * writeText(), and the position moves on only after the output succeeded. Font setters and
 * measuring work at any time, while output raises a Failure once the document is ended or aborted.
 */
#include "components/print/PrintSurface.h"

#include "data/Failure.h"

#include <QLatin1Char>

#include <algorithm>
#include <cmath>

void PrintSurface::setFontName(const QString& name)
{
    font_.name = name;
    fontChanged(font_);
}

void PrintSurface::setFontSize(double points)
{
    // font_ keeps the size the surface took, not the one asked for, so measuring and writing
    // agree.
    font_.size = takenSize(font_, points);
    fontChanged(font_);
}

void PrintSurface::setBold(bool on)
{
    font_.bold = on;
    fontChanged(font_);
}

void PrintSurface::setItalic(bool on)
{
    font_.italic = on;
    fontChanged(font_);
}

void PrintSurface::setUnderline(bool on)
{
    font_.underline = on;
    fontChanged(font_);
}

void PrintSurface::setFont(const PrintFont& font)
{
    font_ = font;
    font_.size = takenSize(font_, font.size);
    fontChanged(font_);
}

int PrintSurface::textWidth(const QString& text) const
{
    return measureWidth(font_, text);
}

int PrintSurface::textHeight(const QString& text) const
{
    return measureHeight(font_, text);
}

int PrintSurface::xWidths(double count) const
{
    return static_cast<int>(std::lround(count * measureWidth(font_, QStringLiteral("x"))));
}

int PrintSurface::pageWidth() const
{
    return printableSize().width();
}

int PrintSurface::pageHeight() const
{
    return printableSize().height();
}

void PrintSurface::checkOpen() const
{
    if (finished_)
        raiseFailure(FailureNumber::PrinterError);
}

void PrintSurface::startPageIfNeeded(int height)
{
    // A text that starts on the page and reaches below it goes on the next
    // one; the first line of a page always stays, however tall.
    if (y_ > 0 && y_ + height > pageHeight()) {
        // The state changes only after startNewPage() returns, so a failure leaves it as it was.
        // On a page 15120 high a line of 240 still fits at y 14880, but not at 14881.
        startNewPage();
        ++page_;
        y_ = 0;
        lineHeight_ = 0;
    }
}

void PrintSurface::print(const QString& text)
{
    checkOpen();
    // Empty text writes nothing, yet it can start a page and gives the line the height of "X".
    const int height = textHeight(text.isEmpty() ? QStringLiteral("X") : text);
    startPageIfNeeded(height);
    if (!text.isEmpty())
        writeText(font_, x_, y_, text);
    x_ += textWidth(text);
    lineHeight_ = std::max(lineHeight_, height);
}

void PrintSurface::printAt(int x, int y, const QString& text)
{
    moveTo(x, y);
    print(text);
}

void PrintSurface::printRightAligned(int rightX, const QString& text)
{
    x_ = rightX - textWidth(text);
    print(text);
}

void PrintSurface::endLine()
{
    checkOpen();
    // The current font counts too: after text 240 high, switching to a font 480 high moves down
    // 480.
    y_ += std::max(lineHeight_, textHeight());
    x_ = 0;
    lineHeight_ = 0;
}

void PrintSurface::tab(int column)
{
    // Columns below 1 count as 1. With "x" 100 wide, column 5 lies at 400; x_ is set last because
    // endLine() clears it.
    const int x = xWidths(std::max(column, 1) - 1);
    if (x_ > x)
        endLine();
    x_ = x;
}

void PrintSurface::drawLine(int x1, int y1, int x2, int y2, const QColor& colour)
{
    checkOpen();
    writeLine(x1, y1, x2, y2, colour);
}

void PrintSurface::drawBox(const QRect& box, const QColor& colour)
{
    checkOpen();
    writeBox(box, colour, false);
}

void PrintSurface::fillBox(const QRect& box, const QColor& colour)
{
    checkOpen();
    writeBox(box, colour, true);
}

void PrintSurface::drawPicture(const QRect& area,
                               const std::function<void(QPainter&, const QRectF&)>& paint)
{
    checkOpen();
    writePicture(area, paint);
}

void PrintSurface::newPage()
{
    checkOpen();
    startNewPage();
    ++page_;
    x_ = 0;
    y_ = 0;
    lineHeight_ = 0;
}

void PrintSurface::endDocument()
{
    checkOpen();
    // Set first, so that after a failure in finishDocument() the surface stays closed and abort()
    // does nothing.
    finished_ = true;
    finishDocument();
}

void PrintSurface::abort()
{
    if (finished_)
        return;
    finished_ = true;
    try {
        abortDocument();
    } catch (...) {
        // Dropping a document has nobody left to tell.
    }
}
