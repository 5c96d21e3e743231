#pragma once

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QStaticText>

#include <array>
#include <memory>
#include <vector>

class QPainter;
class QRect;
class QString;

// A cell's text drawn without a text layout at each paint, pixel for pixel as
// QPainter::drawText draws it. Numbers and dates (digits, blanks and the marks
// . , / - : $), the bulk of every table, are drawn straight from the font's
// glyphs, whose glyphs and advances are looked up once per font; a font that
// kerns any pair of those characters would lay them out otherwise, so its
// numbers go the other way. Any other text (words kern and form ligatures) is
// laid out once and kept as a QStaticText, so the words that come back on
// every screen and every switch of table (a mechanic, "full tank") are not
// laid out again.
class CellText {
public:
    // Draws `text` in the painter's font and pen inside `rect` with the
    // horizontal alignment (left or right) of `alignment`, centred vertically
    // and clipped to `rect` when it does not fit, as QPainter::drawText draws a
    // single line. False when it drew nothing (a text with control
    // characters, which drawText shows as blanks).
    bool draw(QPainter* painter, const QRect& rect, int alignment, const QString& text);

    // The characters drawn from the glyph table.
    static bool handles(char16_t c);

    // Laid-out texts kept at most; past that the store starts again.
    static constexpr qsizetype MaxKept = 4096;

private:
    struct Kept {
        QStaticText text;
        qreal width = 0;
    };
    // The glyphs and advances of the handled characters in one font, shared
    // by every CellText drawing in that font.
    struct GlyphTable {
        QFont font;
        bool usable = false;
        QRawFont raw;
        std::array<quint32, 128> glyph{};
        std::array<qreal, 128> advance{};
    };
    static std::shared_ptr<const GlyphTable> tableFor(const QFont& font);
    static bool fill(GlyphTable& table);
    void useFont(const QFont& font);
    void drawFromTable(QPainter* painter, const QRect& rect, int alignment, const QString& text);
    void drawKept(QPainter* painter, const QRect& rect, int alignment, const QString& text);
    // Where the text of `width` starts in `rect`; true when it must be clipped.
    QPointF origin(const QRect& rect, int alignment, qreal width, bool& clip) const;

    QFont font_;
    bool fontSet_ = false;
    std::shared_ptr<const GlyphTable> table_;
    qreal ascent_ = 0;
    qreal height_ = 0;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> positions_;
    QHash<QString, Kept> kept_;
};
