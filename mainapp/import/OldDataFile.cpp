#include "mainapp/import/OldDataFile.h"

#include "data/Categories.h"
#include "data/CategoryTable.h"
#include "data/Failure.h"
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
// The first of rows 1 to `cut` with a line break inside a field, or `cut`.
int firstRunOn(const CategoryTable& table, int cut)
{
    for (int r = 1; r < cut; ++r) {
        const FieldValue* fields = table.row(r);
        for (int f = 0; f < RowFields; ++f) {
            const QString text = fields[f].toText();
            if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
                return r;
        }
    }
    return cut;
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

int readRows(const QByteArray& bytes, CategoryTable& table, const QDate& today, int& row)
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
            row = firstRunOn(table, row) - 1;
            table.clearFrom(row + 1, 1);
            throw;
        }
        normaliseDate(fields[0], today);
    }
    int leftBehind = 0;
    try {
        FieldValue skipped;
        while (!reader.atEnd()) {
            for (int f = 1; f <= RowFields; ++f)
                reader.readInto(skipped);
            ++leftBehind;
        }
    } catch (const Failure&) {
        // A record cut off after row 2000 is no row either way.
    }
    return leftBehind;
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
