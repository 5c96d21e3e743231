#include "FieldReader.h"

#include "Failure.h"
#include "Text.h"

#include <cmath>
#include <cstring>

namespace {
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDelimiter(char c)
{
    return c == ',' || c == '\r' || c == '\n';
}

// Decodes a slice without copying the bytes first.
QString decode(const char* begin, qsizetype length)
{
    return Text::fromWindows1252(QByteArray::fromRawData(begin, length));
}
} // namespace

FieldReader::FieldReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

bool FieldReader::atEnd() const
{
    return pos_ >= bytes_.size();
}

FieldValue FieldReader::read()
{
    if (atEnd())
        raiseFailure(FailureNumber::InputPastEnd);

    const char* const data = bytes_.constData();
    const qsizetype size = bytes_.size();
    qsizetype p = pos_;
    while (p < size && isBlank(data[p]))
        ++p;

    FieldValue result;
    if (p < size && data[p] == '"') {
        const qsizetype start = p + 1;
        const void* close = std::memchr(data + start, '"', static_cast<size_t>(size - start));
        if (!close) {
            // A quote that never closes takes the rest of the data.
            pos_ = size;
            return FieldValue::text(decode(data + start, size - start));
        }
        const qsizetype end = static_cast<const char*>(close) - data;
        result = FieldValue::text(decode(data + start, end - start));
        // Anything between the closing quote and the delimiter is not part of the field.
        p = end + 1;
        while (p < size && !isDelimiter(data[p]))
            ++p;
    } else {
        const qsizetype start = p;
        while (p < size && !isDelimiter(data[p]))
            ++p;
        qsizetype end = p;
        while (end > start && isBlank(data[end - 1]))
            --end;
        if (end > start) {
            QString t = decode(data + start, end - start);
            // A number too large for a double stays the text it was, so it is
            // written back unchanged instead of as "inf".
            const bool numeric = Text::isNumeric(t);
            const double n = numeric ? Text::value(t) : 0;
            if (numeric && std::isfinite(n))
                result = FieldValue::number(n);
            else
                result = FieldValue::text(std::move(t));
        }
    }

    // Consume the delimiter; CR LF, a lone CR and a lone LF each end one line.
    if (p < size) {
        if (data[p] == '\r' && p + 1 < size && data[p + 1] == '\n')
            p += 2;
        else
            ++p;
    }
    pos_ = p;
    return result;
}
