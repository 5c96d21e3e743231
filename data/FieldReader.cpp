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

} // namespace

FieldReader::FieldReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

void FieldReader::readInto(FieldValue& result)
{
    if (atEnd())
        raiseFailure(FailureNumber::InputPastEnd);

    const char* const data = bytes_.constData();
    const qsizetype size = bytes_.size();
    qsizetype p = pos_;
    while (p < size && isBlank(data[p]))
        ++p;

    if (p < size && data[p] == '"') {
        const qsizetype start = p + 1;
        const void* close = std::memchr(data + start, '"', static_cast<size_t>(size - start));
        if (!close) {
            // A quote that never closes takes the rest of the data.
            pos_ = size;
            result.setWindows1252Text(data + start, size - start);
            return;
        }
        const qsizetype end = static_cast<const char*>(close) - data;
        result.setWindows1252Text(data + start, end - start);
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
            result.setWindows1252Text(data + start, end - start);
            // A number too large for a double stays the text it was, so it is
            // written back unchanged instead of as "inf".
            const QString& t = result.textValue();
            if (Text::isNumeric(t)) {
                const double n = Text::value(t);
                if (std::isfinite(n))
                    result.setNumber(n);
            }
        } else {
            result.clear();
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
}
