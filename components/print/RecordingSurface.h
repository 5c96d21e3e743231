#pragma once

#include "components/print/PrintSurface.h"

#include <QList>
#include <QStringList>

// A print surface for tests: a fixed page of 8 by 10.5 inches and fixed font
// metrics (every character of a font of size s is s x 10 twips wide, a line is
// s x 24 twips high; bold, italic and the face change nothing), so layouts
// come out the same everywhere. Every call is recorded as an entry.
class RecordingSurface : public PrintSurface {
public:
    static constexpr int Width = 8 * TwipsPerInch;
    static constexpr int Height = 21 * TwipsPerInch / 2;

    struct Entry {
        // "font", "text", "line", "box", "fill", "picture", "page", "end",
        // "abort"
        QString kind;
        int page = 1;
        int x = 0;
        int y = 0;
        int x2 = 0; // lines: the end; boxes and pictures: right and bottom
        int y2 = 0;
        QString text;
        PrintFont font;
        QColor colour;

        // One readable line: `text p1 (720,0) Arial 12 bold underline "Fuel"`.
        QString toString() const;
    };

    explicit RecordingSurface(QSize page = QSize(Width, Height)) : page_(page) {}

    QList<Entry> entries;
    // Raises Failure `failNumber` in place of recording entry number
    // `failAt` (counted from 0 over all entries), once.
    int failAt = -1;
    int failNumber = 482;

    // Every entry as toString().
    QStringList log() const;
    // The text entries only.
    QList<Entry> texts() const;
    // The texts written on `page` at the height y, left to right.
    QStringList line(int page, int y) const;
    // The distinct heights texts were written at on `page`, top down.
    QList<int> lineHeights(int page) const;

protected:
    int measureWidth(const PrintFont& font, const QString& text) const override;
    int measureHeight(const PrintFont& font, const QString& text) const override;
    double takenSize(const PrintFont& font, double points) const override;
    QSize printableSize() const override { return page_; }
    void writeText(const PrintFont& font, int x, int y, const QString& text) override;
    void writeLine(int x1, int y1, int x2, int y2, const QColor& colour) override;
    void writeBox(const QRect& box, const QColor& colour, bool filled) override;
    void writePicture(const QRect& area,
                      const std::function<void(QPainter&, const QRectF&)>& paint) override;
    void startNewPage() override;
    void finishDocument() override;
    void abortDocument() override;
    void fontChanged(const PrintFont& font) override;

private:
    void record(Entry e);

    QSize page_;
    int pageNumber_ = 1;
};
