#include "data/FieldReader.h"

#include "data/Failure.h"
#include "data/Text.h"

#include <QFileDevice>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Large enough for any file the table holds in one read, small enough that a
// huge file never sits in memory whole.
constexpr qint64 BlockSize = 1 << 20;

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

FieldReader::FieldReader(QIODevice& device) : device_(&device), exhausted_(false) {}

bool FieldReader::fetch()
{
    if (exhausted_)
        return false;
    bytes_.remove(0, pos_);
    pos_ = 0;
    const qsizetype had = bytes_.size();
    // A file of known size is taken in one read (and one allocation) when it fits a block.
    qint64 want = BlockSize;
    if (!device_->isSequential())
        want = std::clamp<qint64>(device_->size() - device_->pos(), 1, BlockSize);
    bytes_.resize(had + want);
    const qint64 n = device_->read(bytes_.data() + had, want);
    bytes_.resize(had + std::max<qint64>(n, 0));
    const auto* file = qobject_cast<const QFileDevice*>(device_);
    if (n < 0 || (file && file->error() != QFileDevice::NoError))
        raiseFailure(FailureNumber::DeviceIO);
    if (n == 0)
        exhausted_ = true;
    decodedStale_ = true;
    return n > 0;
}

void FieldReader::setText(FieldValue& result, qsizetype from, qsizetype n)
{
    if (decodedStale_ && n > 0) {
        decoded_ = Text::fromWindows1252(bytes_);
        decodedStale_ = false;
    }
    result.setSharedText(decoded_, from, n);
}

void FieldReader::readInto(FieldValue& result)
{
    if (atEnd())
        raiseFailure(FailureNumber::InputPastEnd);
    while (!scanField(result)) {
        if (!fetch())
            exhausted_ = true;
    }
}

Q_ALWAYS_INLINE bool FieldReader::scanField(FieldValue& result)
{
    const char* const data = bytes_.constData();
    const qsizetype size = bytes_.size();
    // What is not yet known ends at the data's end only when no more follows.
    const bool final = exhausted_;
    qsizetype p = pos_;
    while (p < size && isBlank(data[p]))
        ++p;
    if (p >= size && !final)
        return false;

    if (p < size && data[p] == '"') {
        const qsizetype start = p + 1;
        const void* close = std::memchr(data + start, '"', static_cast<size_t>(size - start));
        if (!close) {
            if (!final)
                return false;
            // A quote that never closes takes the rest of the data.
            pos_ = size;
            setText(result, start, size - start);
            return true;
        }
        const qsizetype end = static_cast<const char*>(close) - data;
        // Anything between the closing quote and the delimiter is not part of the field.
        p = end + 1;
        while (p < size && !isDelimiter(data[p]))
            ++p;
        if (!final && (p >= size || (data[p] == '\r' && p + 1 >= size)))
            return false;
        setText(result, start, end - start);
    } else {
        const qsizetype start = p;
        while (p < size && !isDelimiter(data[p]))
            ++p;
        if (!final && (p >= size || (data[p] == '\r' && p + 1 >= size)))
            return false;
        qsizetype end = p;
        while (end > start && isBlank(data[end - 1]))
            --end;
        if (end > start) {
            setText(result, start, end - start);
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
    return true;
}

qint64 FieldReader::countRemainingLines()
{
    qint64 lines = 0;
    bool filled = false;
    for (;;) {
        const char* data = bytes_.constData();
        for (qsizetype p = pos_; p < bytes_.size(); ++p) {
            const char c = data[p];
            if (c == '\r' || c == '\n') {
                lines += filled ? 1 : 0;
                filled = false;
            } else if (!isBlank(c)) {
                filled = true;
            }
        }
        pos_ = bytes_.size();
        if (!fetch())
            break;
    }
    return lines + (filled ? 1 : 0);
}
