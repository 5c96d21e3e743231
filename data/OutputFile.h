#pragma once

#include <QFile>
#include <QString>

#include <functional>

class FieldWriter;
class QIODevice;

// A file replaced only when it is complete: the bytes go into a temporary
// copy beside it (the file's name + ".tmp"), which is flushed, synced to disk
// and then renamed over the old file, so a failure or a kill at any moment
// leaves either the old file or the new one. The temporary copy has one fixed
// name per file: a copy left by a killed save is removed by the next save of
// that file, so at most one can ever be left. The new file keeps the old
// one's permissions (and, where the system allows, its owner).
//
// Given a device instead, the bytes go into that device and no file is
// touched (tests and fuzzing write into memory that way).
//
// write() and commit() raise a Failure on error; a copy never committed is
// removed when the OutputFile goes.
class OutputFile {
public:
    explicit OutputFile(const QString& name);
    OutputFile(const QString& name, QIODevice& device);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of `bytes`; on a failure, accepted() tells how many of all
    // the bytes written so far reached the device.
    void write(const QByteArray& bytes);
    void commit();
    qint64 accepted() const { return accepted_; }

    static QString temporaryName(const QString& name);

private:
    void fail(int number);

    QString name_;
    QFile temp_;
    QIODevice* device_ = nullptr;
    qint64 accepted_ = 0;
    bool committed_ = false;
};

// Writes a file of `count` records, one per line, through OutputFile (into
// `device` instead when one is given): `record` fills record n (counted from
// 1). All records are formatted first and go out in one write. For the
// caller's report, `step` follows the work (1 opening, 2 the records, 3
// replacing the old file) and `reached` the record being written, one past
// the last once all are out.
void writeRecords(const QString& name, QIODevice* device, int count,
                  const std::function<void(int, FieldWriter&)>& record, int& step, int& reached);
// As above over the records `first` to `last`, where `record` returns false for
// a record it leaves out (it writes nothing then); `reached` tells the number
// of the record, as counted here, the device stopped in.
void writeRecords(const QString& name, QIODevice* device, int first, int last,
                  const std::function<bool(int, FieldWriter&)>& record, int& step, int& reached);

// Opens a file for reading; raises a Failure when it cannot be opened.
void openForReading(QFile& file);
// Reads a whole file into memory; raises a Failure when it cannot be read.
QByteArray readWholeFile(const QString& name);
// Reads the rest of a device into memory; raises a Failure when it cannot be read.
QByteArray readWholeDevice(QIODevice& device);
