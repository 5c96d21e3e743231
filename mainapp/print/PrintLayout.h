#pragma once

#include <QList>
#include <QString>

class Settings;

namespace mainapp {

// The fixed columns of a printed table, per category and unit; independent of
// the screen's column widths.
struct PrintColumn {
    QString caption;
    // Where the column starts, as a fraction of the printable width.
    double position = 0;
    // The display mask; empty prints the text as it is.
    QString format;
};

class PrintLayout {
public:
    // The columns of `category` (1 to 8), with the captions and masks of
    // hour-based vehicles when `hour`.
    static PrintLayout forCategory(int category, bool hour);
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
