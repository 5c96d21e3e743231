#pragma once

#include "data/FieldValue.h"

#include <QByteArray>

class QIODevice;

// Reads comma-separated fields in sequence, regardless of line ends: a quoted
// field yields the text between the quotes; an unquoted one the characters up
// to the next comma or line end, leading blanks skipped, a number when they
// form one and nothing when there are none. Text is Windows-1252.
//
// Reading from a device, the reader takes it a block at a time, so a reader
// that stops early (the table is full) has not read the rest of a long file.
class FieldReader {
public:
    explicit FieldReader(QByteArray bytes);
    explicit FieldReader(QIODevice& device);
    // Reading at most `blockSize` bytes at a time (a reader of a few fields).
    FieldReader(QIODevice& device, qint64 blockSize);

    // True when no further field can be read (only the end of the data is left).
    bool atEnd() { return pos_ >= bytes_.size() && !fetch(); }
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

    // The records of `fieldsPerRecord` fields left after the fields read so
    // far, as reads would take them (a last record cut short counts); reads
    // the rest of the data to count them.
    qint64 countRemainingRecords(int fieldsPerRecord);

private:
    // Scans the field at pos_; false when the data so far ends inside it and
    // more may follow.
    bool scanField(FieldValue& result);
    // Appends the next block of the device, dropping what was read; false at
    // its end. Raises failure 57 when the device cannot be read.
    bool fetch();

    // The text of bytes_[from, from + n) for `result`, a slice of decoded_.
    void setText(FieldValue& result, qsizetype from, qsizetype n);
    void keepSource(FieldValue& result, qsizetype from, qsizetype n);
    void decode();

    QByteArray bytes_;
    // bytes_ decoded whole (same offsets) when first needed after a fetch.
    QString decoded_;
    bool decodedStale_ = true;
    qsizetype pos_ = 0;
    QIODevice* device_ = nullptr;
    bool exhausted_ = true;
    qint64 blockSize_;
    // Counting only: fields are scanned but get no text.
    bool skipping_ = false;
};
