/*
 * Turns lists of fields into the bytes of a comma-separated file. Text passes through field into
 * record, which joins and encodes one line, and both bytes and writeCsvFile put those lines behind
 * the same byte order mark. writeCsvFile also notes the offset where each record ends, so that a
 * failed write can be turned into a record number before the failure is raised again.
 */
#include "mainapp/csv/CsvWriter.h"

#include "data/Failure.h"
#include "data/OutputFile.h"

#include <vector>

namespace mainapp {

namespace {
const QByteArray ByteOrderMark("\xEF\xBB\xBF");
}

QString CsvWriter::field(const QString& text)
{
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n')) {
            quoted = true;
            break;
        }
    }
    if (!quoted)
        return text;
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QByteArray CsvWriter::record(const QStringList& fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += field(fields.at(i));
    }
    return line.toUtf8() + "\r\n";
}

QByteArray CsvWriter::bytes() const
{
    QByteArray out = ByteOrderMark;
    for (const QStringList& r : records_)
        out += record(r);
    return out;
}

void writeCsvFile(const QString& path, const QList<QStringList>& records, int& reached)
{
    reached = 0;
    OutputFile file(path);
    // The whole file goes out in one write; where each record ends tells
    // which one a failed write was in.
    QByteArray bytes = ByteOrderMark;
    std::vector<qsizetype> ends;
    ends.reserve(static_cast<size_t>(records.size()));
    for (const QStringList& r : records) {
        bytes += CsvWriter::record(r);
        ends.push_back(bytes.size());
    }
    try {
        file.write(bytes);
    } catch (const Failure&) {
        // With the mark's 3 bytes and records ending at 13 and 23, a write that failed after 15
        // bytes gives 2: the first record went out whole, the second did not. Below 3 bytes not
        // even the mark was out, which gives 0.
        reached = file.accepted() < ByteOrderMark.size() ? 0 : 1;
        for (const qsizetype end : ends) {
            if (reached == 0)
                break;
            if (end > file.accepted())
                break;
            ++reached;
        }
        throw;
    }
    // One past the last record, so a failed commit is not blamed on a record.
    reached = static_cast<int>(records.size()) + 1;
    file.commit();
}

} // namespace mainapp
