#pragma once

#include "components/grid/KeptPixels.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QStaticText>

#include <array>
#include <memory>
#include <vector>

class QPainter;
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
//
// Blending a text's glyphs into the screen is most of a table's paint. When
// the caller says which plain colour lies under the text, the pixels drawn are
// also kept, and the same text in the same colours at the same fraction of a
// pixel is copied from them the next time (a switch back to a table, a scroll
// back), which gives the very pixels drawing it would.
class CellText {
public:
    // The rectangle around the text known to hold nothing but `colour` when
    // the text is drawn (the cell just filled).
    struct Backdrop {
        QColor colour;
        QRect area;
    };

    // Draws `text` in the painter's font and pen inside `rect` with the
    // horizontal alignment (left or right) of `alignment`, centred vertically
    // and clipped to `rect` when it does not fit, as QPainter::drawText draws a
    // single line. False when it drew nothing (a text with control
    // characters, which drawText shows as blanks).
    bool draw(QPainter* painter, const QRect& rect, int alignment, const QString& text,
              const Backdrop& backdrop = {});

    // The characters drawn from the glyph table.
    static bool handles(char16_t c);

    // Laid-out texts kept at most; past that the store starts again.
    static constexpr qsizetype MaxKept = 4096;
    // Fonts whose glyph tables are kept at most.
    static constexpr size_t MaxFonts = 4;
    // Bytes of kept pixels at most; past that the pixels start again.
    static constexpr qsizetype MaxShotBytes = 4 * 1024 * 1024;

    // Texts drawn from kept pixels so far (for the tests).
    int copied() const { return shots_.copied(); }

private:
    struct Kept {
        QStaticText text;
        qreal width = 0;
        // Where the glyphs' ink may reach, from the text's pen position on
        // the baseline.
        QRectF ink;
    };
    // What the pixels of a text drawn once depend on; they are kept with
    // where they lie from the whole pixel at or before the text's origin.
    struct ShotKey {
        QString text;
        QRgb pen = 0;
        QRgb background = 0;
        qreal fractionX = 0;
        qreal fractionY = 0;
        bool operator==(const ShotKey& other) const
        {
            return text == other.text && pen == other.pen && background == other.background &&
                   fractionX == other.fractionX && fractionY == other.fractionY;
        }
        friend size_t qHash(const ShotKey& key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.pen, key.background, key.fractionX,
                              key.fractionY);
        }
    };
    // The glyphs and advances of the handled characters in one font.
    struct GlyphTable {
        QFont font;
        bool usable = false;
        QRawFont raw;
        std::array<quint32, 128> glyph{};
        std::array<qreal, 128> advance{};
        // How far the ink of any handled glyph reaches from its pen position
        // on the baseline: left of it, right of its advance, above, below.
        qreal inkLeft = 0;
        qreal inkRight = 0;
        qreal inkTop = 0;
        qreal inkBottom = 0;
    };
    const GlyphTable& tableFor(const QFont& font);
    static bool fill(GlyphTable& table);
    void useFont(const QFont& font);
    qreal tableWidth(const QString& text) const;
    const Kept& keptFor(const QString& text);
    void drawFromTable(QPainter* painter, QPointF topLeft, const QString& text);
    // Where the text of `width` starts in `rect`; true when it must be clipped.
    QPointF origin(const QRect& rect, int alignment, qreal width, bool& clip) const;

    QFont font_;
    bool fontSet_ = false;
    // The tables of the fonts drawn in lately (a grid's cells take one or
    // two), each built once; table_ is the current font's.
    std::vector<std::unique_ptr<GlyphTable>> tables_;
    const GlyphTable* table_ = nullptr;
    qreal ascent_ = 0;
    qreal height_ = 0;
    std::vector<quint32> glyphs_;
    std::vector<QPointF> positions_;
    QHash<QString, Kept> kept_;
    KeptPixels<ShotKey> shots_{MaxShotBytes};
};
