#pragma once

#include "FieldValue.h"

#include <QByteArray>

// Reads comma-separated fields in sequence, regardless of line ends: a quoted
// field yields the text between the quotes; an unquoted one the characters up
// to the next comma or line end, leading blanks skipped, a number when they
// form one and nothing when there are none. Text is Windows-1252.
class FieldReader {
public:
    explicit FieldReader(QByteArray bytes);

    // True when no further field can be read (only the end of the data is left).
    bool atEnd() const { return pos_ >= bytes_.size(); }
    // Reads the next field; raises failure 62 (input past end of file) at the end.
    FieldValue read()
    {
        FieldValue v;
        readInto(v);
        return v;
    }
    // Reads the next field into `target`, reusing its text buffer; `target`
    // is left alone when the failure at the end is raised.
    void readInto(FieldValue& target);
    // Reads the next field as text (a number in its shortest form, nothing as "").
    QString readText() { return read().toText(); }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
};
