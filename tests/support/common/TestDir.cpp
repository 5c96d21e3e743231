/*
 * Reads and writes whole files, with plain names resolved in the current directory, which a live
 * TestDir sets to its temporary folder.
 */
#include "tests/support/common/TestDir.h"

#include <QFile>

void TestDir::write(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TestDir::read(const QString& name)
{
    QFile f(name);
    // A file that cannot be opened looks the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QByteArray TestDir::fixture(const QString& name)
{
    return read(QStringLiteral(RUVEX_FIXTURES) + QLatin1Char('/') + name);
}
