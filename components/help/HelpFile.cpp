#include "components/help/HelpFile.h"

#include "data/AppState.h"
#include "data/FileExists.h"

#include <QCoreApplication>
#include <QDir>

#ifndef RUVEX_HELP_RELATIVE
#define RUVEX_HELP_RELATIVE "../share/ruvex"
#endif

namespace HelpFile {

QString fileName()
{
    return QStringLiteral("RUVEX") + ProgramTitles::VersionTag + QStringLiteral(".html");
}

QStringList searchPaths(const QString& programDir)
{
    const QString dir = programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir;
    // The installed folder is found from the program's own folder, so an
    // installation under any prefix (or one moved as a whole) finds its
    // document, and nothing installed elsewhere on the machine is picked up.
    const QString installed =
        QDir::cleanPath(dir + QLatin1Char('/') + QStringLiteral(RUVEX_HELP_RELATIVE));
    return {dir + QLatin1Char('/') + fileName(), installed + QLatin1Char('/') + fileName()};
}

QString locate(const QString& programDir)
{
    const QStringList paths = searchPaths(programDir);
    for (const QString& p : paths)
        if (FileExists(p))
            return p;
    return paths.first();
}

} // namespace HelpFile
