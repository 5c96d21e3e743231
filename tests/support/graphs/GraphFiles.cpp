/*
 * Builds the bytes of data files for graph tests and captures a folder's contents. The builders
 * only return bytes, which the caller writes, while snapshot reads the current directory, so it
 * needs a live TestDir to see the test's own files.
 */
#include "tests/support/graphs/GraphFiles.h"

#include "data/FieldWriter.h"
#include "data/Text.h"

#include <QDir>

namespace GraphFiles {

QByteArray settings(const QMap<int, QString>& values)
{
    FieldWriter w;
    // Every slot gets a record, set or not, so that record n is always slot n; keys outside 1 to
    // SlotCount are left out.
    for (int slot = 1; slot <= Settings::SlotCount; ++slot) {
        w.text(values.value(slot));
        w.endRecord();
    }
    return w.bytes();
}

QMap<int, QString> truck()
{
    return {{7, "Work truck"}, {8, "65535"}, {22, "TRUCK"}, {23, "12000"},
            {24, "5/1/1994"},  {25, "Mile"}, {40, " 45210"}};
}

QByteArray crlf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& line : lines)
        out += Text::toWindows1252(line) + "\r\n";
    return out;
}

QByteArray category(int rows)
{
    QByteArray out = "\" 45210\",\" 999999\",\"1/1/9999\"\r\n";
    const QDate first(1995, 1, 1);
    for (int r = 1; r <= rows; ++r) {
        // Row 1 is dated 2 January 1995 and holds 1 and "row 1"; the five closing commas bring it
        // to 8 fields.
        out += "\"" + Text::shortDate(first.addDays(r)).toLatin1() + "\",\"" +
               QByteArray::number(r) + "\",\"row " + QByteArray::number(r) + "\",,,,,\r\n";
    }
    return out;
}

QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> files;
    // Hidden files are included so that a stray one shows up too; subfolders are not searched.
    const QStringList names = QDir::current().entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        files.insert(name, TestDir::read(name));
    return files;
}

} // namespace GraphFiles
