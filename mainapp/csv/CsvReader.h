#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace mainapp {

// One record of a comma-separated file and the line it starts on.
struct CsvRecord {
    QStringList fields;
    int line = 0;
    // A field was longer than CsvReader::MaxFieldLength (only its start is
    // kept), or the record had more than CsvReader::MaxFields fields (only
    // the first are kept).
    bool tooLong = false;
    // The file ended inside a quoted field.
    bool unclosedQuote = false;
    // The line the last quote opened on, and the file's last line: an
    // unclosed quote leaves every line from the record's on unread.
    int quoteLine = 0;
    int lastLine = 0;
};

// The text of a file and the encoding it was read in.
struct CsvText {
    QString text;
    QString encoding;
};

// Reads the comma-separated files other programs write (RFC 4180, with the
// leniency those programs need): fields between double quotes may hold
// delimiters, doubled quotes and line ends; CR LF, LF and CR all end a line;
// blank lines are skipped. The file comes from outside, so every size is
// bounded: a field keeps its first MaxFieldLength characters, a record its
// first MaxFields fields, and reading
// stops after MaxRecords records.
class CsvReader {
public:
    static constexpr qsizetype MaxFileBytes = 32 * 1024 * 1024;
    static constexpr qsizetype MaxFieldLength = 4096;
    static constexpr qsizetype MaxFields = 256;
    static constexpr int MaxRecords = 200000;

    // UTF-8 (with or without its byte order mark), UTF-16 with a byte order
    // mark or, without one, where every other byte of the start is zero, and
    // Windows-1252 for anything that is not valid UTF-8.
    static CsvText decode(const QByteArray& bytes);
    // Comma, semicolon or tab: whichever the first lines hold most of outside
    // quotes (a comma when none).
    static QChar guessDelimiter(QStringView text);
    // `truncated` is set when MaxRecords ended the reading.
    static QList<CsvRecord> parse(QStringView text, QChar delimiter, bool* truncated = nullptr);
};

} // namespace mainapp
