#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <vector>

class QPainter;
class QRect;
class QString;

// A cell's text drawn straight from the font's glyphs when it holds only
// digits, blanks and the marks of numbers and dates (. , / - :), the bulk of
// every table: the glyphs and advances of those characters are looked up once
// per font, so such a cell costs no text layout or shaping. A font that kerns
// any pair of them would lay them out otherwise, so it is not used; other text
// (words, which kern and form ligatures) is left to the caller.
class CellText {
public:
    // Draws `text` in the painter's font and pen inside `rect` with the
    // horizontal alignment (left or right) of `alignment`, centred vertically
    // and clipped to `rect` when it does not fit, as QPainter::drawText draws a
    // single line. False when it drew nothing.
    bool draw(QPainter* painter, const QRect& rect, int alignment, const QString& text);

    // The characters drawn from the table.
    static bool handles(char16_t c);

private:
    bool useFont(const QFont& font);

    QFont font_;
    bool fontSet_ = false;
    bool fontUsable_ = false;
    QRawFont raw_;
    qreal ascent_ = 0;
    qreal height_ = 0;
    std::array<quint32, 128> glyph_{};
    std::array<qreal, 128> advance_{};
    std::vector<quint32> glyphs_;
    std::vector<QPointF> positions_;
};
