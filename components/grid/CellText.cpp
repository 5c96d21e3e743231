/*
 * Draws one line of cell text by the cheapest of three ways. draw() first takes up the painter's
 * font, then chooses glyph table or stored layout, works out width and origin, and tries to copy
 * stored pixels before it draws anything. The glyph table, stored layouts and pixels all belong to
 * the current font, so useFont() must run before any of them is read. A font earns its table only
 * when a trial layout of its characters agrees with the glyph-by-glyph result.
 */
#include "components/grid/CellText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <cmath>

namespace {

// The literal ends in a zero that the array holds too, so every loop over it must skip or stop at
// 0. All characters lie below 128, the size of the table's arrays.
constexpr char16_t Handled[] = u" 0123456789.,/-:$";

// An empty text passes as well; it then has width 0 and no glyphs.
bool fromTable(const QString& text)
{
    for (const QChar c : text)
        if (!CellText::handles(c.unicode()))
            return false;
    return true;
}

} // namespace

bool CellText::handles(char16_t c)
{
    for (char16_t h : Handled)
        if (h == c && h != 0)
            return true;
    return false;
}

void CellText::useFont(const QFont& font)
{
    // Without fontSet_, a first font equal to the default-constructed font_ would return here and
    // leave table_ null.
    if (fontSet_ && font == font_)
        return;
    fontSet_ = true;
    font_ = font;
    // Neither store has the font in its key, so entries of the previous font would be found again
    // and drawn in the wrong one.
    kept_.clear();
    shots_.clear();
    const QFontMetricsF metrics(font);
    ascent_ = metrics.ascent();
    height_ = metrics.ascent() + metrics.descent();
    table_ = &tableFor(font);
}

const CellText::GlyphTable& CellText::tableFor(const QFont& font)
{
    // A table takes one layout to check: a font the cells come back to (a
    // font chosen in setup and then the old one again) is not checked twice.
    for (const auto& t : tables_)
        if (t->font == font)
            return *t;
    auto table = std::make_unique<GlyphTable>();
    table->font = font;
    // An unusable table is stored too, so a font that fails the check is not checked again while
    // its table is kept.
    table->usable = fill(*table);
    // The table built first goes, even if it was used recently. It may be the one table_ points
    // to, which useFont() replaces straight after.
    if (tables_.size() >= MaxFonts)
        tables_.erase(tables_.begin());
    tables_.push_back(std::move(table));
    return *tables_.back();
}

bool CellText::fill(GlyphTable& table)
{
    table.raw = QRawFont::fromFont(table.font);
    if (!table.raw.isValid())
        return false;
    for (char16_t c : Handled) {
        if (c == 0)
            break;
        const QChar ch(c);
        quint32 g = 0;
        int count = 1;
        // Glyph 0 is the font's missing-glyph box; such a character needs a layout, which can fall
        // back to another font.
        if (!table.raw.glyphIndexesForChars(&ch, 1, &g, &count) || count != 1 || g == 0)
            return false;
        QPointF advance;
        if (!table.raw.advancesForGlyphIndexes(&g, &advance, 1))
            return false;
        table.glyph[c] = g;
        table.advance[c] = advance.x();
        const QRectF ink = table.raw.boundingRect(g);
        table.inkLeft = std::min(table.inkLeft, ink.left());
        // Ink past the advance: with an advance of 7 and ink ending at 7.5 this gives 0.5.
        // Starting from 0, the reach never becomes negative.
        table.inkRight = std::max(table.inkRight, ink.right() - advance.x());
        table.inkTop = std::min(table.inkTop, ink.top());
        table.inkBottom = std::max(table.inkBottom, ink.bottom());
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
    QTextLayout layout(pairs, table.font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the pairs stay on one line; a wrapped line would break the comparison of
    // positions.
    line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // More than one run means that the layout changed fonts or split the text; a different glyph
    // count means that characters were merged or added.
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != pairs.size())
        return false;
    const QList<quint32> laidGlyphs = runs.front().glyphIndexes();
    const QList<QPointF> laidPositions = runs.front().positions();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const char16_t c = pairs.at(i).unicode();
        if (laidGlyphs.at(i) != table.glyph[c])
            return false;
        // The last glyph has no successor to measure against, but its character also occurs
        // earlier in the pairs.
        if (i + 1 < pairs.size() && std::abs(laidPositions.at(i + 1).x() - laidPositions.at(i).x() -
                                             table.advance[c]) > 1.0 / 128)
            return false;
    }
    return true;
}

bool CellText::draw(QPainter* painter, const QRect& rect, int alignment, const QString& text,
                    const Backdrop& backdrop)
{
    for (const QChar c : text)
        if (c.unicode() < 32)
            return false;
    useFont(painter->font());
    const bool fromGlyphs = table_->usable && fromTable(text);
    // The reference stays good through this call, since nothing below adds to or clears the stored
    // layouts.
    const Kept* kept = fromGlyphs ? nullptr : &keptFor(text);
    const qreal width = fromGlyphs ? tableWidth(text) : kept->width;
    bool clip = false;
    const QPointF topLeft = origin(rect, alignment, width, clip);

    // Pixels are kept only of a whole text in a plain colour on a plain
    // colour, all of whose ink (and a pixel more each way for the edge
    // smoothing) falls on that colour.
    const QBrush pen = painter->pen().brush();
    bool keep = !clip && backdrop.colour.isValid() && backdrop.colour.alpha() == 255 &&
                pen.style() == Qt::SolidPattern && painter->pen().style() != Qt::NoPen;
    QRect shotRect;
    ShotKey key;
    QPoint whole;
    if (keep) {
        const qreal baseline = topLeft.y() + ascent_;
        const QRectF reach =
            fromGlyphs ? QRectF(QPointF(topLeft.x() + table_->inkLeft, baseline + table_->inkTop),
                                QPointF(topLeft.x() + width + table_->inkRight,
                                        baseline + table_->inkBottom))
                       : kept->ink.translated(topLeft.x(), baseline);
        const QRect ink = reach.toAlignedRect().adjusted(-1, -1, 1, 1);
        keep = backdrop.area.contains(ink);
        if (keep) {
            // floor, not a cast, keeps the fraction from 0 up to 1 for negative origins too: -0.5
            // becomes whole -1 and fraction 0.5, and 10.25 becomes 10 and 0.25.
            whole = QPoint(static_cast<int>(std::floor(topLeft.x())),
                           static_cast<int>(std::floor(topLeft.y())));
            key = ShotKey{text, pen.color().rgba(), backdrop.colour.rgba(), topLeft.x() - whole.x(),
                          topLeft.y() - whole.y()};
            if (shots_.draw(painter, key, whole))
                return true;
            shotRect = ink.adjusted(-1, -1, 1, 1) & backdrop.area;
            keep = PixelTarget::keepable(painter, shotRect);
        }
    }

    if (clip) {
        // IntersectClip narrows a clip the caller has set instead of replacing it.
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    if (fromGlyphs)
        drawFromTable(painter, topLeft, text);
    else
        painter->drawStaticText(topLeft, kept->text);
    if (clip)
        painter->restore();
    // Must follow the drawing, as it takes the finished pixels from the painter. keep implies no
    // clipping, so a cut-off text is never stored.
    if (keep)
        shots_.keep(painter, std::move(key), whole, shotRect);
    return true;
}

QPointF CellText::origin(const QRect& rect, int alignment, qreal width, bool& clip) const
{
    // As drawText places one line: flush left or right, centred vertically,
    // clipped when it runs over the rectangle.
    clip = width > rect.width() || height_ > rect.height();
    // In a rectangle at x 10 and 100 wide, a right-aligned text 30 wide starts at 80. One 120 wide
    // starts at -10 and so loses its beginning to the clip.
    const qreal left = (alignment & Qt::AlignRight) ? rect.x() + rect.width() - width : rect.x();
    return QPointF(left, rect.y() + (rect.height() - height_) / 2);
}

// Only for texts that passed fromTable(): the character indexes the array unchecked.
qreal CellText::tableWidth(const QString& text) const
{
    qreal x = 0;
    for (const QChar c : text)
        x += table_->advance[c.unicode()];
    return x;
}

void CellText::drawFromTable(QPainter* painter, QPointF topLeft, const QString& text)
{
    const size_t n = static_cast<size_t>(text.size());
    glyphs_.resize(n);
    positions_.resize(n);
    qreal x = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = text.at(static_cast<qsizetype>(i)).unicode();
        glyphs_[i] = table_->glyph[c];
        positions_[i] = QPointF(x, 0);
        x += table_->advance[c];
    }
    QGlyphRun run;
    run.setRawFont(table_->raw);
    // setRawData() does not copy, so both vectors must stay unchanged until the run is drawn. As
    // members they also keep their memory from one text to the next.
    run.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(n));
    painter->drawGlyphRun(topLeft + QPointF(0, ascent_), run);
}

// The returned reference holds only until the next call, which may clear the store or move its
// entries.
const CellText::Kept& CellText::keptFor(const QString& text)
{
    auto found = kept_.find(text);
    if (found == kept_.end()) {
        if (kept_.size() >= MaxKept)
            kept_.clear();
        Kept k;
        k.text.setText(text);
        k.text.setTextFormat(Qt::PlainText);
        k.text.prepare(QTransform(), font_);
        // The advance of the line, as drawText aligns it (the static text's
        // size is its rounded-up bounding box).
        const QFontMetricsF metrics(font_);
        k.width = metrics.horizontalAdvance(text);
        k.ink = metrics.boundingRect(text);
        found = kept_.insert(text, k);
    }
    return *found;
}
