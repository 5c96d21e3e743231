/*
 * Builds test records of exactly 8 fields: {"a", ""} becomes "a","",,,,,, plus CRLF, and a ninth
 * text is dropped.
 */
#include "tests/support/common/CategoryRows.h"

QByteArray categoryRows(const QByteArray& header, const QList<QStringList>& rows)
{
    QByteArray out = header;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (int f = 0; f < 8; ++f)
            fields << (f < row.size() ? '"' + row[f] + '"' : QString());
        out += fields.join(',').toLatin1() + "\r\n";
    }
    return out;
}
