#include "data/FileExists.h"

#include <QFileInfo>

bool FileExists(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool isSafeBaseName(const QString& name)
{
    // "." and ".." are folders, and "..." + ".DT1" would make a name of
    // dots that reads as neither the vehicle's nor any other.
    bool onlyDots = true;
    for (const QChar c : name)
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (onlyDots && !name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 ||
            c.unicode() == 127)
            return false;
    }
    return true;
}

bool usableBaseName(const QString& name)
{
    return !name.isEmpty() && name.size() <= 8 && isSafeBaseName(name);
}
