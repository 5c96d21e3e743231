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

FieldReader::FieldReader(QByteArray bytes) : bytes_(std::move(bytes)), blockSize_(BlockSize) {}

FieldReader::FieldReader(QIODevice& device) : FieldReader(device, BlockSize) {}

FieldReader::FieldReader(QIODevice& device, qint64 blockSize)
    : device_(&device), exhausted_(false), blockSize_(std::max<qint64>(blockSize, 1))
{
}

bool FieldReader::fetch()
{
    if (exhausted_)
        return false;
    bytes_.remove(0, pos_);
    pos_ = 0;
    const qsizetype had = bytes_.size();
    // A file of known size is taken in one read (and one allocation) when it fits a block.
    qint64 want = blockSize_;
    if (!device_->isSequential())
        want = std::clamp<qint64>(device_->size() - device_->pos(), 1, blockSize_);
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

void FieldReader::decode()
{
    if (decodedStale_) {
        decoded_ = Text::fromWindows1252(bytes_);
        decodedStale_ = false;
    }
}

void FieldReader::setText(FieldValue& result, qsizetype from, qsizetype n)
{
    if (skipping_)
        return;
    if (n > 0)
        decode();
    result.setSharedText(decoded_, from, n);
}

void FieldReader::keepSource(FieldValue& result, qsizetype from, qsizetype n)
{
    if (skipping_)
        return;
    if (n > 0)
        decode();
    result.keepSource(decoded_, from, n);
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
    const qsizetype fieldStart = pos_;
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
            // A quote that never closes takes the rest of the data. Written
            // back as read it would take whatever follows it too, so it is
            // written anew, closed.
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
        // Blanks before the quote or anything after it would not be written again.
        if (start - 1 != fieldStart || p != end + 1)
            keepSource(result, fieldStart, p - fieldStart);
    } else {
        const qsizetype start = p;
        while (p < size && !isDelimiter(data[p]))
            ++p;
        if (!final && (p >= size || (data[p] == '\r' && p + 1 >= size)))
            return false;
        qsizetype end = p;
        while (end > start && isBlank(data[end - 1]))
            --end;
        if (skipping_) {
        } else if (end > start) {
            setText(result, start, end - start);
            const QString& t = result.textValue();
            double n = 0;
            if (Text::isNumeric(t, n) && std::isfinite(n))
                result.setNumber(n);
        } else {
            result.clear();
        }
        // Unquoted, the field is written back as it stands: a text without
        // quotes, a number in its own digits ("-0", "0012", "1e308").
        keepSource(result, fieldStart, p - fieldStart);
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

qint64 FieldReader::countRemainingRecords(int fieldsPerRecord)
{
    // The fields are scanned as a read takes them (a quoted field may hold
    // commas and line ends), without building their texts.
    skipping_ = true;
    FieldValue scratch;
    qint64 fields = 0;
    // An empty line (the one a file often ends with) holds no field of a row.
    const auto endsLine = [](char c) { return c == '\r' || c == '\n'; };
    bool lineStart = pos_ == 0 || endsLine(bytes_.at(pos_ - 1));
    for (;;) {
        while (lineStart && !atEnd() && (endsLine(bytes_.at(pos_)) || isBlank(bytes_.at(pos_))))
            ++pos_;
        if (atEnd())
            break;
        readInto(scratch);
        ++fields;
        lineStart = pos_ > 0 && endsLine(bytes_.at(pos_ - 1));
    }
    skipping_ = false;
    return (fields + fieldsPerRecord - 1) / fieldsPerRecord;
}
