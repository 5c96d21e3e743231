/*
 * Turns the raw bytes of a CSV file into records in three steps: decode finds the encoding,
 * guessDelimiter picks the separator from the decoded text, and parse splits the text with it. The
 * steps share no state, each taking its input as arguments. Parsing is a single pass that feeds a
 * RecordBuilder, and input beyond the limits is cut and flagged instead of raising an error.
 */
#include "mainapp/csv/CsvReader.h"

#include "data/Text.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace mainapp {

CsvText CsvReader::decode(const QByteArray& bytes)
{
    // The mark is skipped, or it would become part of the first field.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3),
                QStringLiteral("UTF-8")};
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return {decoder(bytes.mid(2)),
                little ? QStringLiteral("UTF-16 LE") : QStringLiteral("UTF-16 BE")};
    }
    // Text of Latin letters in UTF-16 has a zero byte in every character;
    // which half of the pair holds it gives the byte order.
    const qsizetype sample = std::min<qsizetype>(bytes.size() / 2, 512) * 2;
    // This test has to precede the UTF-8 one: zero bytes are valid UTF-8, so Latin text in UTF-16
    // would pass there with a null after each letter.
    if (sample >= 4) {
        std::array<int, 2> zeros{};
        for (qsizetype i = 0; i < sample; ++i)
            if (bytes.at(i) == '\0')
                ++zeros[static_cast<size_t>(i % 2)];
        const int pairs = static_cast<int>(sample / 2);
        for (const bool little : {true, false}) {
            const int high = zeros[little ? 1 : 0];
            const int low = zeros[little ? 0 : 1];
            // At least 70% of the high halves must be zero and fewer than 10% of the low ones.
            // With 100 pairs that means 70 or more against 9 or fewer.
            if (high * 10 >= pairs * 7 && low * 10 < pairs) {
                QStringDecoder decoder(little ? QStringConverter::Utf16LE
                                              : QStringConverter::Utf16BE);
                return {decoder(bytes), little ? QStringLiteral("UTF-16 LE (no byte order mark)")
                                               : QStringLiteral("UTF-16 BE (no byte order mark)")};
            }
        }
    }
    // Stateless makes a sequence cut off at the end count as an error, so such bytes fall through
    // to Windows-1252.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return {std::move(text), QStringLiteral("UTF-8")};
    return {Text::fromWindows1252(bytes), QStringLiteral("Windows-1252")};
}

QChar CsvReader::guessDelimiter(QStringView text)
{
    constexpr std::array<char16_t, 3> Candidates{u',', u';', u'\t'};
    std::array<int, 3> counts{};
    bool quoted = false;
    int lines = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            // A doubled quote toggles twice and so leaves the state as it was.
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('\n')) {
            if (++lines >= 50)
                break;
        } else if (!quoted) {
            for (size_t i = 0; i < Candidates.size(); ++i)
                if (c == QChar(Candidates[i]))
                    ++counts[i];
        }
    }
    size_t best = 0;
    // Only a strictly higher count wins, so a tie or a text without candidates gives the comma.
    // The lines "a;b;c" and "1,5;2,5;3" hold 2 commas and 4 semicolons, which gives the semicolon.
    for (size_t i = 1; i < Candidates.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return QChar(Candidates[best]);
}

namespace {

// Builds one record field by field; a field stops growing at the limit.
class RecordBuilder {
public:
    void startRecord(int line)
    {
        record_ = CsvRecord();
        record_.line = line;
        field_.clear();
    }
    void add(QChar c)
    {
        if (field_.size() < CsvReader::MaxFieldLength)
            field_ += c;
        else
            record_.tooLong = true;
    }
    void endField()
    {
        if (record_.fields.size() < CsvReader::MaxFields)
            record_.fields.append(field_);
        else
            record_.tooLong = true;
        field_.clear();
    }
    CsvRecord& record() { return record_; }
    bool blank() const
    {
        // A lone pair of quotes on a line counts as blank too, whereas a line with just a
        // delimiter has two fields and is kept.
        return record_.fields.size() == 1 && record_.fields.first().isEmpty() &&
               !record_.unclosedQuote;
    }

private:
    CsvRecord record_;
    QString field_;
};

} // namespace

QList<CsvRecord> CsvReader::parse(QStringView text, QChar delimiter, bool* truncated)
{
    QList<CsvRecord> records;
    if (truncated)
        *truncated = false;
    RecordBuilder builder;
    int line = 1;
    builder.startRecord(line);
    bool inQuotes = false;
    bool atFieldStart = true;
    const qsizetype n = text.size();
    // The record is moved out here, so startRecord must run before the builder takes more input.
    const auto endRecord = [&] {
        builder.endField();
        if (!builder.blank())
            records.append(std::move(builder.record()));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const bool lineEnd = c == QLatin1Char('\r') || c == QLatin1Char('\n');
        if (lineEnd) {
            // CR LF is one line end.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            // Counted inside quotes as well, so line numbers stay those of the file when a field
            // spans several lines.
            ++line;
        }
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    builder.add(c);
                    ++i;
                } else {
                    // atFieldStart stays false, so text after the closing quote joins the field:
                    // "ab"c gives abc.
                    inQuotes = false;
                }
            } else if (lineEnd) {
                // Whatever the file uses, a line end within a field is stored as a single newline.
                builder.add(QLatin1Char('\n'));
            } else {
                builder.add(c);
            }
            continue;
        }
        if (c == QLatin1Char('"') && atFieldStart) {
            inQuotes = true;
            // Kept so that a quote left open can be traced to the line where it began.
            builder.record().quoteLine = line;
            atFieldStart = false;
        } else if (c == delimiter) {
            builder.endField();
            atFieldStart = true;
        } else if (lineEnd) {
            endRecord();
            // Blank lines were not appended and do not count towards the limit. The flag is set
            // only if text follows this line end.
            if (records.size() >= MaxRecords) {
                if (truncated)
                    *truncated = i + 1 < n;
                return records;
            }
            builder.startRecord(line);
            atFieldStart = true;
        } else {
            // A quote inside an unquoted field stands as it is.
            builder.add(c);
            atFieldStart = false;
        }
    }
    // Set before endRecord, because blank() keeps a record whose quote is still open.
    builder.record().unclosedQuote = inQuotes;
    // A line end as the file's last character starts no line of its own.
    const bool endsWithLineEnd =
        n > 0 && (text[n - 1] == QLatin1Char('\n') || text[n - 1] == QLatin1Char('\r'));
    // For "a" and a newline the counter already stands at 2, while the last line is 1.
    builder.record().lastLine = endsWithLineEnd ? line - 1 : line;
    endRecord();
    return records;
}

} // namespace mainapp
