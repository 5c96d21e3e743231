#pragma once

#include <QList>
#include <QString>

class Settings;
namespace Units {
class Conversion;
}

namespace mainapp {

// The fixed columns of a printed table, per category and unit; independent of
// the screen's column widths.
struct PrintColumn {
    QString caption;
    // Where the column starts, as a fraction of the printable width.
    double position = 0;
    // The display mask; empty prints the text as it is.
    QString format;
    // A caption in other units than the file's, which may be longer than
    // the column was laid out for: it widens the column as a figure does.
    bool convertedCaption = false;
};

class PrintLayout {
public:
    // The columns of `category` (1 to 8), with the captions and masks of
    // hour-based vehicles for an hour conversion; a column whose figures
    // are converted is captioned in the shown units.
    static PrintLayout forCategory(int category, const Units::Conversion& conversion);
    // "Fuel Data For: Work truck", "Insurance For: Work truck".
    static QString title(const Settings& settings, int category);

    // Columns numbered from 1.
    int count() const { return static_cast<int>(columns_.size()); }
    const PrintColumn& column(int c) const { return columns_.at(c - 1); }
    // Where column c ends: the start of the next one, 1.0 after the last.
    double end(int c) const { return c < count() ? column(c + 1).position : 1.0; }

private:
    QList<PrintColumn> columns_;
};

} // namespace mainapp
