#include "CellText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <cmath>

namespace {
constexpr char16_t Handled[] = u" 0123456789.,/-:";
} // namespace

bool CellText::handles(char16_t c)
{
    for (char16_t h : Handled)
        if (h == c && h != 0)
            return true;
    return false;
}

bool CellText::useFont(const QFont& font)
{
    if (fontSet_ && font == font_)
        return fontUsable_;
    fontSet_ = true;
    font_ = font;
    fontUsable_ = false;
    raw_ = QRawFont::fromFont(font);
    if (!raw_.isValid())
        return false;
    for (char16_t c : Handled) {
        if (c == 0)
            break;
        const QChar ch(c);
        quint32 g = 0;
        int count = 1;
        if (!raw_.glyphIndexesForChars(&ch, 1, &g, &count) || count != 1 || g == 0)
            return false;
        QPointF advance;
        if (!raw_.advancesForGlyphIndexes(&g, &advance, 1))
            return false;
        glyph_[c] = g;
        advance_[c] = advance.x();
    }
    // Laid out as text, every pair of these characters must take exactly the
    // glyphs and advances of the table: one layout of all pairs tells.
    QString pairs;
    for (char16_t a : Handled) {
        for (char16_t b : Handled) {
            if (a != 0 && b != 0) {
                pairs += QChar(a);
                pairs += QChar(b);
            }
        }
    }
    QTextLayout layout(pairs, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != pairs.size())
        return false;
    const QList<quint32> laidGlyphs = runs.front().glyphIndexes();
    const QList<QPointF> laidPositions = runs.front().positions();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const char16_t c = pairs.at(i).unicode();
        if (laidGlyphs.at(i) != glyph_[c])
            return false;
        if (i + 1 < pairs.size() && std::abs(laidPositions.at(i + 1).x() - laidPositions.at(i).x() -
                                             advance_[c]) > 1.0 / 128)
            return false;
    }
    const QFontMetricsF metrics(font);
    ascent_ = metrics.ascent();
    height_ = metrics.ascent() + metrics.descent();
    fontUsable_ = true;
    return true;
}

bool CellText::draw(QPainter* painter, const QRect& rect, int alignment, const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 128 || !handles(c.unicode()))
            return false;
    if (!useFont(painter->font()))
        return false;
    const size_t n = static_cast<size_t>(text.size());
    glyphs_.resize(n);
    positions_.resize(n);
    qreal x = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = text.at(static_cast<qsizetype>(i)).unicode();
        glyphs_[i] = glyph_[c];
        positions_[i] = QPointF(x, 0);
        x += advance_[c];
    }
    const qreal left = (alignment & Qt::AlignRight) ? rect.x() + rect.width() - x : rect.x();
    const qreal top = rect.y() + (rect.height() - height_) / 2;
    const bool clip = x > rect.width() || height_ > rect.height();
    if (clip) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(n));
    painter->drawGlyphRun(QPointF(left, top + ascent_), run);
    if (clip)
        painter->restore();
    return true;
}
