#include "OutputFile.h"

#include "Failure.h"
#include "FieldWriter.h"

#include <QFile>
#include <QFileInfo>

namespace {
int writeFailureNumber(const QFileDevice& file)
{
    // Qt reports a full disk (ENOSPC) as a resource error.
    return file.error() == QFileDevice::ResourceError ? FailureNumber::DiskFull
                                                      : FailureNumber::DeviceIO;
}

bool writeDenied(const QString& name, const QFileDevice& file)
{
    if (file.error() == QFileDevice::PermissionsError)
        return true;
    const QFileInfo info(name);
    if (info.exists())
        return !info.isWritable();
    return !QFileInfo(info.absolutePath()).isWritable();
}
} // namespace

OutputFile::OutputFile(const QString& name, qint64 writeLimit)
    : file_(name), writeLimit_(writeLimit)
{
    if (!file_.open(QIODevice::WriteOnly)) {
        raiseFailure(writeDenied(name, file_) ? FailureNumber::PermissionDenied
                                              : FailureNumber::PathAccess);
    }
}

OutputFile::~OutputFile()
{
    // Still open means never committed: drop the new file, keep the old one.
    if (file_.isOpen())
        file_.cancelWriting();
}

void OutputFile::write(const QByteArray& bytes)
{
    if (writeLimit_ >= 0 && written_ + bytes.size() > writeLimit_) {
        // Once cancelled, QSaveFile refuses further writes and the commit.
        file_.cancelWriting();
        written_ = writeLimit_ + 1;
        raiseFailure(FailureNumber::DiskFull);
    }
    const qint64 n = file_.write(bytes);
    if (n != bytes.size()) {
        const int number = writeFailureNumber(file_);
        file_.cancelWriting();
        raiseFailure(number);
    }
    written_ += n;
}

void OutputFile::commit()
{
    // The last buffered bytes reach the disk inside commit(), where QSaveFile
    // does not look at the outcome and would put a cut-off file in place of
    // the old one; flushed here first, a failure keeps the old file.
    if (!file_.flush()) {
        const int number = writeFailureNumber(file_);
        file_.cancelWriting();
        raiseFailure(number);
    }
    if (!file_.commit())
        raiseFailure(writeFailureNumber(file_));
}

QByteArray readWholeFile(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        raiseFailure(QFileInfo::exists(name) ? FailureNumber::PathAccess
                                             : FailureNumber::FileNotFound);
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raiseFailure(FailureNumber::DeviceIO);
    return bytes;
}

void WriteRecords(const QString& name, qint64 writeLimit, int count,
                  const std::function<void(int, FieldWriter&)>& record, int& step, int& reached)
{
    step = 1;
    OutputFile out(name, writeLimit);
    step = 2;
    for (reached = 1; reached <= count; ++reached) {
        FieldWriter line;
        record(reached, line);
        line.endRecord();
        out.write(line.bytes());
    }
    step = 3;
    out.commit();
}
