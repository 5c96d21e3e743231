#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The text of a vehicle data file for tests: the header line as given, then
// one record per row, each a list of up to 8 field texts, all quoted, the
// missing ones written as nothing.
QByteArray categoryRows(const QByteArray& header, const QList<QStringList>& rows);
