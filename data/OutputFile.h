#pragma once

#include <QSaveFile>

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

// Reads a whole file into memory; raises a Failure when it cannot be read.
QByteArray readWholeFile(const QString& name);
