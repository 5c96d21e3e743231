#include "mainapp/import/OldVehicleList.h"

#include "data/FieldReader.h"

#include <array>

namespace mainapp {

namespace OldVehicleList {

void read(const QByteArray& bytes, VehicleTable& table, int& row)
{
    table.clear();
    FieldReader reader(bytes);
    // A record whose line is short continues on the next line, as the reader
    // takes fields regardless of line ends.
    for (row = 1; row <= VehicleTable::Rows; ++row) {
        for (int f = 1; f <= VehicleTable::Fields; ++f) {
            if (reader.atEnd())
                return;
            table(row, f) = reader.read();
        }
    }
}

QString unitWord(const FieldValue& oldUnit)
{
    const QString unit = oldUnit.toText();
    if (unit.compare(QLatin1String("MILES"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Mile");
    if (unit.compare(QLatin1String("HOURS"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Hour");
    return QString();
}

void rearrange(VehicleTable& table, int& row)
{
    for (row = 1; row <= VehicleTable::Rows; ++row) {
        const FieldValue base = table(row, 2);
        table(row, 2) = table(row, 3);
        table(row, 3) = table(row, 4);
        table(row, 4) = table(row, 5);
        table.setText(row, 5, base.toText());
    }
}

void setUnitWords(VehicleTable& table, int& row)
{
    // Fields 4 and 5 now always hold a text, so even a row without a vehicle
    // ends in two pairs of quotes.
    for (row = 1; row <= VehicleTable::Rows; ++row)
        table.setText(row, 4, unitWord(table(row, 4)));
}

} // namespace OldVehicleList

} // namespace mainapp
