#include "FieldWriter.h"

#include "Text.h"

void FieldWriter::separate()
{
    if (recordStarted_)
        out_.append(',');
    recordStarted_ = true;
}

void FieldWriter::text(const QString& t)
{
    separate();
    // A double quote inside would end the field early and shift every field
    // after it; the input paths already turn it into an apostrophe.
    const char16_t* in = reinterpret_cast<const char16_t*>(t.constData());
    const qsizetype n = t.size();
    qsizetype k = 0;
    while (k < n && in[k] < 0x80)
        ++k;
    if (k == n) {
        // Plain ASCII, the usual case: copied straight into the record.
        const qsizetype at = out_.size();
        out_.resize(at + n + 2);
        char* o = out_.data() + at;
        *o++ = '"';
        for (k = 0; k < n; ++k)
            *o++ = in[k] == u'"' ? '\'' : static_cast<char>(in[k]);
        *o = '"';
        return;
    }
    QByteArray bytes = Text::toWindows1252(t);
    bytes.replace('"', '\'');
    out_.append('"');
    out_.append(bytes);
    out_.append('"');
}

void FieldWriter::number(double n)
{
    separate();
    out_.append(Text::numberText(n).toLatin1());
}

void FieldWriter::nothing()
{
    separate();
}

void FieldWriter::field(const FieldValue& v)
{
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
    out_.append("\r\n", 2);
    recordStarted_ = false;
}
