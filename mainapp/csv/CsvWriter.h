#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace mainapp {

// Comma-separated records as spreadsheets read them: UTF-8 with its byte
// order mark (so a spreadsheet does not take the file for the local code
// page), CR LF line ends, and a field between double quotes, with its quotes
// doubled, only where it holds a comma, a quote or a line end.
class CsvWriter {
public:
    static QString field(const QString& text);
    static QByteArray record(const QStringList& fields);

    void addRecord(const QStringList& fields) { records_.append(fields); }
    int recordCount() const { return static_cast<int>(records_.size()); }
    const QList<QStringList>& records() const { return records_; }
    // The whole file: the byte order mark and every record.
    QByteArray bytes() const;

private:
    QList<QStringList> records_;
};

// What the save dialogs of every CSV export offer.
inline const QString CsvSaveFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

// Writes the records to `path` through OutputFile, so a failed write leaves
// the old file as it was; raises a Failure. `reached` follows the record
// being written (counted from 1) for the caller's report.
void writeCsvFile(const QString& path, const QList<QStringList>& records, int& reached);

} // namespace mainapp
