#pragma once

#include "data/FieldValue.h"

#include <QByteArray>

// Writes records of comma-separated fields, each record ended by CR LF: texts
// between double quotes, numbers unquoted in shortest form, nothing as nothing.
// The records go into one buffer that grows by doubling, so a whole file is
// formatted without an allocation per field.
class FieldWriter {
public:
    void text(const QString& t);
    void number(double n);
    void nothing();
    // A field read from a file is written back in the bytes it was read in.
    void field(const FieldValue& v);
    void endRecord();

    // The bytes written so far.
    qsizetype size() const { return size_; }
    const QByteArray& bytes() const
    {
        out_.truncate(size_);
        return out_;
    }
    QByteArray take()
    {
        out_.truncate(size_);
        size_ = 0;
        return std::exchange(out_, QByteArray());
    }

private:
    // Room for `n` more bytes, counted as written.
    char* grow(qsizetype n);
    void separate();
    // A field's bytes as read, written as they stand.
    void source(const QString& bytes);

    mutable QByteArray out_;
    qsizetype size_ = 0;
    bool recordStarted_ = false;
};
