/*
 * Lists the working directory once into a map by case-folded name; find() tries the exact name on
 * disk first, then the map, whose entry must still exist.
 */
#include "mainapp/import/FolderFiles.h"

#include "data/FileExists.h"

#include <QDir>

namespace mainapp {

FolderFiles::FolderFiles()
{
    const QStringList names =
        QDir(QDir::currentPath()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString key = name.toCaseFolded();
        // Names arrive sorted, so the first spelling is kept.
        if (!entries_.contains(key))
            entries_.insert(key, name);
    }
}

QString FolderFiles::find(const QString& name) const
{
    if (name.isEmpty() || !isSafeBaseName(name))
        return QString();
    if (FileExists(name))
        return name;
    const QString entry = entries_.value(name.toCaseFolded());
    return !entry.isEmpty() && FileExists(entry) ? entry : QString();
}

} // namespace mainapp
