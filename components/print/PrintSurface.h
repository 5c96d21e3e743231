#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

// The font a printout writes in. A size is in points; the printer may round
// it to a size the font offers (fontSize() reports what it took).
struct PrintFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The page every printout (the table, the statistics report, the graphs)
// writes on, a printer or a recording for tests.
//
// Units: every position, width and height is in twips, 1440 to the inch,
// measured from the top left corner of the printable area of the page; x to
// the right, y downwards. pageWidth() and pageHeight() are the printable
// area's size.
//
// Text is written with its top at y. Writing keeps a current position the
// way the old printer did: print() writes at (currentX, currentY) and moves
// currentX past the text; endLine() moves to the start of the next line, one
// line (the tallest font written on it, or the current font when nothing was)
// further down. When a text would reach below the page, a new page starts
// first and the text goes at the top of it (currentX kept).
//
// Every failure of the printer (it cannot start, a page or the document cannot
// be finished, the user cancelled at the printer) raises Failure 482, printer
// error. Nothing is printed until the first text, line or box; a surface ended
// or aborted takes no more output.
class PrintSurface {
public:
    static constexpr int TwipsPerInch = 1440;
    static constexpr int TwipsPerPoint = 20;

    virtual ~PrintSurface() = default;

    // --- Fonts: each setter takes effect for what is written afterwards.
    // A name the printer does not know leaves a face it substitutes.
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setFont(const PrintFont& font);
    const PrintFont& font() const { return font_; }
    QString fontName() const { return font_.name; }
    // The size the printer took for the last size asked for.
    double fontSize() const { return font_.size; }

    // --- Measuring, in the current font.
    int textWidth(const QString& text) const;
    // The height of one line of `text` (of "X" by default): what endLine()
    // moves down by.
    int textHeight(const QString& text = QStringLiteral("X")) const;
    // The width of `count` letters "x": the unit of character columns.
    int xWidths(double count) const;

    // --- The page.
    int pageWidth() const;
    int pageHeight() const;
    // Pages begun so far, 1 on the first page.
    int page() const { return page_; }

    // --- Current position.
    int currentX() const { return x_; }
    int currentY() const { return y_; }
    void setCurrentX(int x) { x_ = x; }
    void setCurrentY(int y) { y_ = y; }
    void moveTo(int x, int y)
    {
        x_ = x;
        y_ = y;
    }

    // Writes at the current position and moves currentX past the text.
    void print(const QString& text);
    // Writes with the top left of the text at (x, y) and leaves the current
    // position after it, as print() would.
    void printAt(int x, int y, const QString& text);
    // Writes so that the text ends at x, on the current line.
    void printRightAligned(int rightX, const QString& text);
    // To the left edge of the next line.
    void endLine();
    // To character column `column` (1 is the left edge, column n starts n - 1
    // widths of "x" in); from beyond that column, to it on the next line.
    void tab(int column);

    // --- Lines and boxes; a box is drawn as its outline, or filled.
    void drawLine(int x1, int y1, int x2, int y2, const QColor& colour = Qt::black);
    void drawBox(const QRect& box, const QColor& colour = Qt::black);
    void fillBox(const QRect& box, const QColor& colour);
    // Hands a painter to draw into `area` (in twips), scaled so that the
    // painter's rectangle given to `paint` covers the area on the page:
    // pictures such as graphs.
    void drawPicture(const QRect& area, const std::function<void(QPainter&, const QRectF&)>& paint);

    // --- The document.
    // Ends the page and goes on at the top left of a new one.
    void newPage();
    // Ends the document so that it is printed; nothing further is taken.
    void endDocument();
    // Drops the document; quiet, never raises.
    void abort();
    bool finished() const { return finished_; }

protected:
    // What an implementation does; positions and sizes are in twips.
    virtual int measureWidth(const PrintFont& font, const QString& text) const = 0;
    virtual int measureHeight(const PrintFont& font, const QString& text) const = 0;
    // The size the printer takes when asked for `points` of the face.
    virtual double takenSize(const PrintFont& font, double points) const = 0;
    virtual QSize printableSize() const = 0;
    virtual void writeText(const PrintFont& font, int x, int y, const QString& text) = 0;
    virtual void writeLine(int x1, int y1, int x2, int y2, const QColor& colour) = 0;
    virtual void writeBox(const QRect& box, const QColor& colour, bool filled) = 0;
    virtual void writePicture(const QRect& area,
                              const std::function<void(QPainter&, const QRectF&)>& paint) = 0;
    virtual void startNewPage() = 0;
    virtual void finishDocument() = 0;
    virtual void abortDocument() = 0;
    // A font setting was made (for the recording).
    virtual void fontChanged(const PrintFont& font) { (void)font; }

private:
    void checkOpen() const;
    void startPageIfNeeded(int height);

    PrintFont font_;
    int x_ = 0;
    int y_ = 0;
    int lineHeight_ = 0;
    int page_ = 1;
    bool finished_ = false;
};
