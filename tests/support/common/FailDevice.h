#pragma once

#include <QBuffer>

// A device in memory that takes `limit` bytes and fails every write after
// them (the write that crosses the limit takes what still fits), as a disk
// that fills up does. What was taken is in data().
class FailDevice : public QBuffer {
public:
    explicit FailDevice(qint64 limit) : limit_(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 room = limit_ - size();
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, std::min(len, room));
    }

private:
    qint64 limit_;
};
