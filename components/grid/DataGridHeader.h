#pragma once

#include "components/grid/KeptPixels.h"

#include <QHash>
#include <QHeaderView>

#include <array>

// The captions across the top of a DataGrid and the row numbers down its left.
// A header measures the text of its sections at every layout (the first and
// last hundred rows, every caption); the sizes are kept per text, and a row
// number takes the size of any other with as many digits, until the font or
// the style changes. A section, painted, is kept as pixels under all its
// painting depends on, and copied back while nothing of that changes: the
// captions of a table come back at every switch to it, the row numbers at
// every scroll.
class DataGridHeader : public QHeaderView {
    Q_OBJECT
public:
    DataGridHeader(Qt::Orientation orientation, QWidget* parent);

    // Sections copied from kept pixels so far (for the tests).
    int copiedSections() const { return sections_.copied(); }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    // Row numbers by their count of digits (an invalid size: not measured).
    mutable std::array<QSize, 8> rowSizes_{};
    // Captions by their text.
    mutable QHash<QString, QSize> captionSizes_;

    // What a section's pixels depend on besides the style, the header's font
    // and palette (a change of which clears them): the option the header
    // paints it with, whose palette differs from the header's only in the
    // model's colours of the section.
    struct SectionKey {
        QString caption;
        QSize size;
        int state = 0;
        int position = 0;
        int selectedPosition = 0;
        int sortIndicator = 0;
        int alignment = 0;
        int elide = 0;
        bool dragTarget = false;
        bool bold = false;
        QRgb text = 0;
        QRgb button = 0;
        QRgb window = 0;
        qint64 icon = 0;
        bool operator==(const SectionKey& other) const = default;
        friend size_t qHash(const SectionKey& key, size_t seed)
        {
            return qHashMulti(seed, key.caption, key.size.width(), key.size.height(), key.state,
                              key.position, key.selectedPosition, key.sortIndicator, key.alignment,
                              key.elide, key.dragTarget, key.bold, key.text, key.button, key.window,
                              key.icon);
        }
    };
    mutable KeptPixels<SectionKey> sections_{2 * 1024 * 1024};
};
