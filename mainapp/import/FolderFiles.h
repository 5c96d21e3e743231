#pragma once

#include <QHash>
#include <QString>

namespace mainapp {

// Files of the previous generation are looked up in the working directory
// without regard to case: the old platform did not keep it, so TRUCK.1DT may
// well be on disk as truck.1dt. The folder is listed once, when this is made.
class FolderFiles {
public:
    FolderFiles();

    // The name under which a file called `name` (compared without regard to
    // case) is in the working directory: `name` itself when a file has
    // exactly that name, otherwise the first such entry in name order. Empty
    // when there is none, or when `name` is no bare file name (a "/", "\\" or
    // control character would reach outside the folder).
    QString find(const QString& name) const;

private:
    // Case-folded name -> the first entry of that name.
    QHash<QString, QString> entries_;
};

} // namespace mainapp
