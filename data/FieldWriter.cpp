#include "data/FieldWriter.h"

#include "data/Text.h"

#include <algorithm>
#include <cstring>

char* FieldWriter::grow(qsizetype n)
{
    const qsizetype need = size_ + n;
    if (need > out_.size()) {
        // The array is kept as large as its capacity, and bytes() cuts it to
        // what was written (keeping the capacity), so most fields cost no
        // call into it.
        if (need > out_.capacity())
            out_.reserve(std::max<qsizetype>(need, 2 * out_.capacity() + 256));
        out_.resize(out_.capacity());
    }
    char* at = out_.data() + size_;
    size_ = need;
    return at;
}

void FieldWriter::separate()
{
    if (recordStarted_)
        *grow(1) = ',';
    recordStarted_ = true;
}

void FieldWriter::text(const QString& t)
{
    // A double quote inside would end the field early and shift every field
    // after it; the input paths already turn it into an apostrophe.
    const char16_t* in = reinterpret_cast<const char16_t*>(t.constData());
    const qsizetype n = t.size();
    const bool comma = recordStarted_;
    recordStarted_ = true;
    const qsizetype start = size_;
    char* o = grow(n + 2 + (comma ? 1 : 0));
    if (comma)
        *o++ = ',';
    *o++ = '"';
    // Plain ASCII, the usual case, is copied straight into the record.
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t c = in[k];
        if (c >= 0x80) {
            size_ = start;
            recordStarted_ = comma;
            separate();
            QByteArray bytes = Text::toWindows1252(t);
            bytes.replace('"', '\'');
            char* w = grow(bytes.size() + 2);
            *w++ = '"';
            std::memcpy(w, bytes.constData(), static_cast<size_t>(bytes.size()));
            w[bytes.size()] = '"';
            return;
        }
        o[k] = c == u'"' ? '\'' : static_cast<char>(c);
    }
    o[n] = '"';
}

void FieldWriter::number(double n)
{
    separate();
    const QByteArray digits = Text::numberText(n).toLatin1();
    std::memcpy(grow(digits.size()), digits.constData(), static_cast<size_t>(digits.size()));
}

void FieldWriter::nothing()
{
    separate();
}

void FieldWriter::source(const QString& bytes)
{
    separate();
    const QByteArray out = Text::toWindows1252(bytes);
    std::memcpy(grow(out.size()), out.constData(), static_cast<size_t>(out.size()));
}

void FieldWriter::field(const FieldValue& v)
{
    if (v.hasSource()) {
        source(v.source());
        return;
    }
    switch (v.kind()) {
    case FieldValue::Kind::Text:
        text(v.textValue());
        break;
    case FieldValue::Kind::Number:
        number(v.numberValue());
        break;
    case FieldValue::Kind::Nothing:
        nothing();
        break;
    }
}

void FieldWriter::endRecord()
{
    char* o = grow(2);
    o[0] = '\r';
    o[1] = '\n';
    recordStarted_ = false;
}
