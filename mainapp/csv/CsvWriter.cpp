#include "CsvWriter.h"

#include "OutputFile.h"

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

void WriteCsvFile(const QString& path, const QList<QStringList>& records, qint64 writeLimit,
                  int& reached)
{
    reached = 0;
    OutputFile file(path, writeLimit);
    file.write(ByteOrderMark);
    for (const QStringList& r : records) {
        ++reached;
        file.write(CsvWriter::record(r));
    }
    ++reached;
    file.commit();
}
