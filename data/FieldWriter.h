#pragma once

#include "FieldValue.h"

#include <QByteArray>

// Writes records of comma-separated fields, each record ended by CR LF: texts
// between double quotes, numbers unquoted in shortest form, nothing as nothing.
class FieldWriter {
public:
    void text(const QString& t);
    void number(double n);
    void nothing();
    void field(const FieldValue& v);
    void endRecord();

    const QByteArray& bytes() const { return out_; }
    QByteArray take() { return std::exchange(out_, QByteArray()); }

private:
    void separate();

    QByteArray out_;
    bool recordStarted_ = false;
};
