#include "mainapp/import/OldDataFile.h"

#include "data/Categories.h"
#include "data/CategoryTable.h"
#include "data/FieldReader.h"
#include "data/Text.h"

namespace mainapp {

namespace OldDataFile {

namespace {
void normaliseDate(FieldValue& field, const QDate& today)
{
    const QDate d = Text::parseDate(field.toText(), today);
    field.setText(d.isValid() ? Text::shortDate(d) : QString());
}
} // namespace

int sourceNumber(int category)
{
    return category <= Categories::Maintenance ? category : category - 1;
}

QString sourceName(const QString& base, int category)
{
    return base + QLatin1Char('.') + QString::number(sourceNumber(category)) + QStringLiteral("DT");
}

void readRows(const QByteArray& bytes, CategoryTable& table, const QDate& today, int& row)
{
    row = 0;
    table.clear();
    FieldReader reader(bytes);
    for (int f = 1; f <= HeaderFields; ++f)
        reader.read();
    for (row = 1; row <= CategoryTable::Rows && !reader.atEnd(); ++row) {
        FieldValue* fields = table.row(row);
        try {
            // A converted row is written in this generation's own form,
            // not in the bytes of the old file.
            for (int f = 1; f <= RowFields; ++f) {
                reader.readInto(fields[f - 1]);
                fields[f - 1].forgetSource();
            }
        } catch (...) {
            normaliseDate(fields[0], today);
            throw;
        }
        normaliseDate(fields[0], today);
    }
}

void toMaintenanceLayout(CategoryTable& table, int& row)
{
    // No row after the last one ever filled holds anything to move: a short
    // file is rearranged in its own rows, not in all 2000.
    const int last = table.usedRows();
    for (row = 1; row <= last; ++row) {
        FieldValue* f = table.row(row);
        // Old fields 1 to 6 go to columns 2, 4, 5, 6, 7 and 8: from the back,
        // so that no field is overwritten before it has moved.
        for (int old = RowFields; old >= 3; --old)
            f[old + 1] = std::move(f[old - 1]);
        f[3] = std::move(f[1]);
        f[1] = std::move(f[0]);
        f[0].clear();
        f[2].clear();
    }
}

} // namespace OldDataFile

} // namespace mainapp
