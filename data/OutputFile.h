#pragma once

#include <QSaveFile>

#include <functional>

class FieldWriter;

// A file replaced only when it is complete: the old file survives any failure.
// write() and commit() raise a Failure on error. `writeLimit` makes the write
// fail once that many bytes have gone out (negative: no limit), which is how
// the tests prove the old file survives a failed write.
class OutputFile {
public:
    explicit OutputFile(const QString& name, qint64 writeLimit = -1);
    ~OutputFile();

    void write(const QByteArray& bytes);
    void commit();

private:
    QSaveFile file_;
    qint64 writeLimit_;
    qint64 written_ = 0;
};

// Writes a file of `count` records, one per line, through OutputFile: `record`
// fills record n (counted from 1). For the caller's report, `step` follows the
// work (1 opening, 2 the records, 3 replacing the old file) and `reached` the
// record being written, one past the last once all are out.
void WriteRecords(const QString& name, qint64 writeLimit, int count,
                  const std::function<void(int, FieldWriter&)>& record, int& step, int& reached);

// Reads a whole file into memory; raises a Failure when it cannot be read.
QByteArray readWholeFile(const QString& name);
