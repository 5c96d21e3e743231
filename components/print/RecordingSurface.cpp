/*
 * Records output and font settings as entries in place of printing them, and answers questions
 * about them for tests. Each write function fills an Entry and passes it to record(), which stamps
 * the page and can raise a planned failure instead. The metrics depend only on font size and text
 * length, so expected positions can be worked out by hand.
 */
#include "components/print/RecordingSurface.h"

#include "data/Failure.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QString RecordingSurface::Entry::toString() const
{
    // Font entries show the font without a position, text entries both. A box reads like "box p1
    // (0,0)-(1440,720) #000000"; "page", "end" and "abort" show just kind and page.
    QString s = kind + QStringLiteral(" p") + QString::number(page);
    if (kind == QLatin1String("text") || kind == QLatin1String("font")) {
        if (kind == QLatin1String("text"))
            s += QStringLiteral(" (%1,%2)").arg(x).arg(y);
        s += QLatin1Char(' ') + font.name + QLatin1Char(' ') + QString::number(font.size);
        if (font.bold)
            s += QStringLiteral(" bold");
        if (font.italic)
            s += QStringLiteral(" italic");
        if (font.underline)
            s += QStringLiteral(" underline");
        if (kind == QLatin1String("text"))
            s += QStringLiteral(" \"") + text + QLatin1Char('"');
    } else if (kind == QLatin1String("line") || kind == QLatin1String("box") ||
               kind == QLatin1String("fill") || kind == QLatin1String("picture")) {
        s += QStringLiteral(" (%1,%2)-(%3,%4)").arg(x).arg(y).arg(x2).arg(y2);
        if (colour.isValid() && kind != QLatin1String("picture"))
            s += QLatin1Char(' ') + colour.name();
    }
    return s;
}

QStringList RecordingSurface::log() const
{
    QStringList out;
    for (const Entry& e : entries)
        out.append(e.toString());
    return out;
}

QList<RecordingSurface::Entry> RecordingSurface::texts() const
{
    QList<Entry> out;
    for (const Entry& e : entries)
        if (e.kind == QLatin1String("text"))
            out.append(e);
    return out;
}

QStringList RecordingSurface::line(int page, int y) const
{
    QList<Entry> onLine;
    for (const Entry& e : entries)
        if (e.kind == QLatin1String("text") && e.page == page && e.y == y)
            onLine.append(e);
    // Stable, so texts at the same x stay in the order they were written.
    std::stable_sort(onLine.begin(), onLine.end(),
                     [](const Entry& a, const Entry& b) { return a.x < b.x; });
    QStringList out;
    for (const Entry& e : onLine)
        out.append(e.text);
    return out;
}

QList<int> RecordingSurface::lineHeights(int page) const
{
    // These are y positions, not line heights; each can be passed to line() to get its texts.
    QList<int> ys;
    for (const Entry& e : entries)
        if (e.kind == QLatin1String("text") && e.page == page && !ys.contains(e.y))
            ys.append(e.y);
    std::sort(ys.begin(), ys.end());
    return ys;
}

int RecordingSurface::measureWidth(const PrintFont& font, const QString& text) const
{
    // "Fuel" at size 12 is 12 * 10 * 4 = 480 twips wide.
    return static_cast<int>(std::lround(font.size * 10 * text.size()));
}

int RecordingSurface::measureHeight(const PrintFont& font, const QString&) const
{
    // Size 12 gives lines of 288 twips, size 10 lines of 240.
    return static_cast<int>(std::lround(font.size * 24));
}

double RecordingSurface::takenSize(const PrintFont&, double points) const
{
    return points;
}

void RecordingSurface::record(Entry e)
{
    // The index equals the number of entries so far: with failAt 2, two entries are recorded and
    // the third attempt raises. failAt is cleared before raising, so a repeated call is recorded
    // normally.
    if (failAt >= 0 && entries.size() == failAt) {
        failAt = -1;
        raiseFailure(failNumber);
    }
    e.page = pageNumber_;
    entries.append(std::move(e));
}

void RecordingSurface::writeText(const PrintFont& font, int x, int y, const QString& text)
{
    Entry e;
    e.kind = QStringLiteral("text");
    e.x = x;
    e.y = y;
    e.text = text;
    e.font = font;
    record(std::move(e));
}

void RecordingSurface::writeLine(int x1, int y1, int x2, int y2, const QColor& colour)
{
    Entry e;
    e.kind = QStringLiteral("line");
    e.x = x1;
    e.y = y1;
    e.x2 = x2;
    e.y2 = y2;
    e.colour = colour;
    record(std::move(e));
}

void RecordingSurface::writeBox(const QRect& box, const QColor& colour, bool filled)
{
    Entry e;
    e.kind = filled ? QStringLiteral("fill") : QStringLiteral("box");
    e.x = box.left();
    e.y = box.top();
    // The edge is left plus width, so a box at 100 of width 200 ends at 300, where QRect::right()
    // would give 299.
    e.x2 = box.left() + box.width();
    e.y2 = box.top() + box.height();
    e.colour = colour;
    record(std::move(e));
}

void RecordingSurface::writePicture(const QRect& area,
                                    const std::function<void(QPainter&, const QRectF&)>&)
{
    // The paint function is never called; only the area is kept.
    Entry e;
    e.kind = QStringLiteral("picture");
    e.x = area.left();
    e.y = area.top();
    e.x2 = area.left() + area.width();
    e.y2 = area.top() + area.height();
    record(std::move(e));
}

void RecordingSurface::startNewPage()
{
    Entry e;
    e.kind = QStringLiteral("page");
    // Recorded before the count goes up, so the entry carries the number of the page being left.
    // If record() raises, the count stays, as it does in PrintSurface.
    record(std::move(e));
    ++pageNumber_;
}

void RecordingSurface::finishDocument()
{
    Entry e;
    e.kind = QStringLiteral("end");
    record(std::move(e));
}

void RecordingSurface::abortDocument()
{
    Entry e;
    e.kind = QStringLiteral("abort");
    // A failure planned for this entry does not reach the caller, because PrintSurface::abort()
    // swallows it.
    record(std::move(e));
}

void RecordingSurface::fontChanged(const PrintFont& font)
{
    // Font entries count towards failAt as well: setFont() adds one, usePrinterFont() two. When
    // one fails, the surface already has the new font.
    Entry e;
    e.kind = QStringLiteral("font");
    e.font = font;
    record(std::move(e));
}
