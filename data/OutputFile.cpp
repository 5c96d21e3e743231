#include "data/OutputFile.h"

#include "data/Failure.h"
#include "data/FieldWriter.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <filesystem>
#include <io.h>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
int writeFailureNumber(const QIODevice& device)
{
    // Qt reports a full disk (ENOSPC) as a resource error; a device that is
    // not a file has nothing more to say than that it took no more.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    return file && file->error() == QFileDevice::ResourceError ? FailureNumber::DiskFull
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

// The bytes on their way to the disk, so that the rename that follows cannot
// put a file in place whose contents are still only in memory.
bool syncToDisk(QFile& file)
{
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Puts `from` in the place of `to` in one step; false with the failure number.
bool replaceFile(const QString& from, const QString& to, int& number)
{
#ifdef Q_OS_WIN
    std::error_code ec;
    std::filesystem::rename(from.toStdWString(), to.toStdWString(), ec);
    if (!ec)
        return true;
    number = ec == std::errc::permission_denied ? FailureNumber::PermissionDenied
                                                : FailureNumber::PathAccess;
    return false;
#else
    const QByteArray target = QFile::encodeName(to);
    if (::rename(QFile::encodeName(from).constData(), target.constData()) != 0) {
        number = (errno == EACCES || errno == EPERM) ? FailureNumber::PermissionDenied
                                                     : FailureNumber::PathAccess;
        return false;
    }
    // The rename itself reaches the disk with the folder's entry; a failure
    // here changes nothing about which file is in place.
    const QByteArray folder = QFile::encodeName(QFileInfo(to).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
#endif
}

// The new file takes the old one's permissions and, where allowed, its owner.
void keepAccessOf(const QString& name, QFile& temp)
{
#ifdef Q_OS_WIN
    temp.setPermissions(QFile::permissions(name));
#else
    struct stat old {};
    if (::stat(QFile::encodeName(name).constData(), &old) != 0)
        return;
    const int fd = temp.handle();
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Someone who is not root may keep at most the group.
        [[maybe_unused]] const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // After the owner, which clears the set-id bits.
    ::fchmod(fd, old.st_mode & 07777);
#endif
}
} // namespace

QString OutputFile::temporaryName(const QString& name)
{
    return name + QStringLiteral(".tmp");
}

namespace {
// A file that is a symbolic link is written where it points, as an editor
// does: the link stays a link, and the copy goes beside the target (the
// rename cannot cross to another folder's disk).
QString writtenName(const QString& name)
{
    const QFileInfo info(name);
    if (!info.isSymLink())
        return name;
    const QString target = info.canonicalFilePath();
    // A link to nothing yet makes its target.
    return target.isEmpty() ? info.symLinkTarget() : target;
}
} // namespace

OutputFile::OutputFile(const QString& name) : name_(writtenName(name)), temp_(temporaryName(name_))
{
    const QFileInfo info(name_);
    if (info.isDir())
        raiseFailure(FailureNumber::PathAccess);
    const bool replacing = info.exists();
    if (replacing && !info.isWritable())
        raiseFailure(FailureNumber::PermissionDenied);
    // A copy left by a save that was killed; it may carry another file's
    // permissions, so it is not written over but made anew.
    QFile::remove(temp_.fileName());
    if (!temp_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        raiseFailure(writeDenied(name_, temp_) ? FailureNumber::PermissionDenied
                                               : FailureNumber::PathAccess);
    }
    if (replacing)
        keepAccessOf(name_, temp_);
}

OutputFile::OutputFile(const QString& name, QIODevice& device) : name_(name), device_(&device) {}

OutputFile::~OutputFile()
{
    // Never committed: the copy goes, the old file stays as it was.
    if (!device_ && !committed_) {
        temp_.close();
        QFile::remove(temp_.fileName());
    }
}

void OutputFile::fail(int number)
{
    if (!device_) {
        temp_.close();
        QFile::remove(temp_.fileName());
    }
    raiseFailure(number);
}

void OutputFile::write(const QByteArray& bytes)
{
    QIODevice& out = device_ ? *device_ : static_cast<QIODevice&>(temp_);
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    // A write the device takes only in part is tried again with the rest, so
    // that the failure comes with the device's own reason (a full disk takes
    // what fits before it says so).
    while (left > 0) {
        const qint64 n = out.write(data, left);
        if (n <= 0)
            fail(writeFailureNumber(out));
        accepted_ += n;
        data += n;
        left -= n;
    }
}

void OutputFile::commit()
{
    if (device_) {
        committed_ = true;
        return;
    }
    if (!temp_.flush() || !syncToDisk(temp_))
        fail(writeFailureNumber(temp_));
    temp_.close();
    if (temp_.error() != QFileDevice::NoError)
        fail(writeFailureNumber(temp_));
    int number = 0;
    if (!replaceFile(temp_.fileName(), name_, number))
        fail(number);
    committed_ = true;
}

namespace {
// A FIFO, a device (a link to /dev/zero) or a folder would never end or
// never answer: only a plain file is read. The failure names the file.
[[noreturn]] void raiseNotAFile(const QString& name)
{
    Failure f = Failure::fromNumber(FailureNumber::PathAccess);
    f.text += QStringLiteral(": ") + name + QStringLiteral(" is not a plain file");
    throw f;
}
} // namespace

void openForReading(QFile& file)
{
#ifdef Q_OS_WIN
    if (!QFileInfo(file.fileName()).isFile() && QFileInfo::exists(file.fileName()))
        raiseNotAFile(file.fileName());
    if (!file.open(QIODevice::ReadOnly)) {
        raiseFailure(QFileInfo::exists(file.fileName()) ? FailureNumber::PathAccess
                                                        : FailureNumber::FileNotFound);
    }
#else
    // Opened without waiting, so that a FIFO with no writer cannot hang the
    // open itself, and tested on what was opened, not on the name again.
    const QByteArray path = QFile::encodeName(file.fileName());
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        raiseFailure(error == EACCES || error == EPERM ? FailureNumber::PermissionDenied
                     : error == ENOENT                 ? FailureNumber::FileNotFound
                                                       : FailureNumber::PathAccess);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        raiseNotAFile(file.fileName());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        raiseFailure(FailureNumber::PathAccess);
    }
#endif
}

QByteArray readWholeDevice(QIODevice& device)
{
    QByteArray bytes = device.readAll();
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if (file && file->error() != QFileDevice::NoError)
        raiseFailure(FailureNumber::DeviceIO);
    return bytes;
}

QByteArray readWholeFile(const QString& name)
{
    QFile file(name);
    openForReading(file);
    return readWholeDevice(file);
}

void writeRecords(const QString& name, QIODevice* device, int first, int last,
                  const std::function<bool(int, FieldWriter&)>& record, int& step, int& reached)
{
    step = 1;
    reached = first - 1;
    std::optional<OutputFile> out;
    if (device)
        out.emplace(name, *device);
    else
        out.emplace(name);
    step = 2;
    FieldWriter writer;
    // Where each written record ends, and which record it was.
    std::vector<std::pair<qsizetype, int>> ends;
    ends.reserve(static_cast<size_t>(std::max(0, last - first + 1)));
    for (reached = first; reached <= last; ++reached) {
        if (!record(reached, writer))
            continue;
        writer.endRecord();
        ends.emplace_back(writer.size(), reached);
    }
    try {
        out->write(writer.bytes());
    } catch (const Failure&) {
        // The record the device stopped in.
        const auto at = std::find_if(ends.begin(), ends.end(),
                                     [&](const auto& e) { return e.first > out->accepted(); });
        reached = at != ends.end() ? at->second : ends.empty() ? last : ends.back().second;
        throw;
    }
    step = 3;
    out->commit();
}

void writeRecords(const QString& name, QIODevice* device, int count,
                  const std::function<void(int, FieldWriter&)>& record, int& step, int& reached)
{
    writeRecords(
        name, device, 1, count,
        [&](int n, FieldWriter& writer) {
            record(n, writer);
            return true;
        },
        step, reached);
}
