#pragma once

#include <QString>
#include <QStringList>

// The help document both programs show: "RUVEX38.html". A build folder keeps
// it beside the executables; an installation keeps it where Linux programs
// keep their data, share/ruvex beside the bin folder of the executables.
namespace HelpFile {

QString fileName();

// The places looked at, in order: beside the program, then the installed
// data folder reached from the program's folder.
QStringList searchPaths(const QString& programDir);

// The first of those places that holds the document; the one beside the
// program when none does, so that the missing-file message names the place a
// build puts it. programDir empty: the folder of the running program.
QString locate(const QString& programDir = QString());

} // namespace HelpFile
