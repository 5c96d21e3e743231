#include "CategoryFile.h"

#include "AppState.h"
#include "Categories.h"
#include "FieldReader.h"
#include "FieldWriter.h"
#include "FileExists.h"
#include "OutputFile.h"
#include "SettingsSlots.h"
#include "Text.h"

#include <array>

namespace {
constexpr int HeaderFields = 3;
constexpr int RowFields = 8;

// The slots copied into the header: the maintenance warning's figures for fuel
// and maintenance, the vehicle's identity for the others.
std::array<int, HeaderFields> headerSlots(int category)
{
    if (category == Categories::Fuel || category == Categories::Maintenance)
        return {Slot::HighestReading, Slot::LowestOpenReading, Slot::EarliestOpenDate};
    return {Slot::VehicleName, Slot::StartDate, Slot::StartReading};
}

// Reads a text in the "m/d/yyyy" form itself: one or two digits without a
// leading zero for month and day, four for the year, nothing around them.
bool readShortDateForm(const QString& text, int& month, int& day, int& year)
{
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    int parts[2] = {0, 0};
    for (int& part : parts) {
        if (i >= n || !digit(t[i]) || t[i] == u'0')
            return false;
        part = t[i++] - u'0';
        if (i < n && digit(t[i]))
            part = part * 10 + (t[i++] - u'0');
        if (i >= n || t[i] != u'/')
            return false;
        ++i;
    }
    if (n - i != 4)
        return false;
    year = 0;
    for (; i < n; ++i) {
        if (!digit(t[i]))
            return false;
        year = year * 10 + (t[i] - u'0');
    }
    month = parts[0];
    day = parts[1];
    return true;
}

// Field 1 of a loaded row becomes its date as "m/d/yyyy", or the empty text.
// A date already in that form (as every file this program writes holds it)
// keeps its text and is checked without parsing it anew, which was most of
// the time a load took.
void normaliseDate(FieldValue& field, const QDate& today)
{
    int month = 0, day = 0, year = 0;
    if (field.isText() && readShortDateForm(field.textValue(), month, day, year)) {
        if (year < 1 || !QDate::isValid(year, month, day))
            field.setText(QString());
        return;
    }
    const QDate d = Text::parseDate(field.toText(), today);
    field.setText(d.isValid() ? Text::shortDate(d) : QString());
}
} // namespace

QString CategoryFileName(const AppState& state, int category)
{
    const QString& base = state.settings[Slot::FileBaseName];
    if (base.isEmpty() || !IsSafeBaseName(base) || category < 1 || category > Categories::Count)
        return QString();
    return base + QStringLiteral(".DT") + QString::number(category);
}

int LoadCategory(AppState& state, int category)
{
    if (category < 1 || category > Categories::Count)
        return 0;
    int step = 2;
    int r = 0;
    try {
        // A name that cannot be used means no vehicle, which reads like a missing file.
        const QString name = CategoryFileName(state, category);
        if (name.isEmpty() || !FileExists(name)) {
            state.ui->tableSetCurrentRow(1);
            state.CategoryRowCount = 0;
            state.CategoryData.clear();
            return 0;
        }
        step = 3;
        BusyPointer busy(state);
        step = 4;
        FieldReader reader(readWholeFile(name));
        for (int f = 1; f <= HeaderFields; ++f)
            reader.read();
        // Emptied only now, so a file without a header leaves the previous
        // rows. The rows are read over the old ones (their text buffers are
        // reused) and what the file did not fill is emptied afterwards, also
        // when the read fails part-way, so the table ends as if it had been
        // emptied first.
        step = 5;
        CategoryTable& table = state.CategoryData;
        r = 1;
        step = 6;
        QDate today;
        int f = 1;
        try {
            today = state.today();
            while (!reader.atEnd() && r <= CategoryTable::Rows) {
                FieldValue* row = table.row(r);
                for (f = 1; f <= RowFields; ++f)
                    reader.readInto(row[f - 1]);
                normaliseDate(row[0], today);
                row[CategoryTable::Fields - 1].clear();
                ++r;
            }
        } catch (const Failure&) {
            table.clearFrom(r, f);
            throw;
        }
        table.clearFrom(r, 1);
        step = 7;
        state.CategoryRowCount = r - 1;
        state.CurrentCategory = category;
    } catch (const Failure& failure) {
        // The busy pointer and the file are released before the report.
        state.ReportError(QStringLiteral("Error loading data"), failure, step, r, category);
        return 1;
    }
    return 0;
}

int SaveCategory(AppState& state)
{
    int step = 1;
    int r = 0;
    int f = 0;
    try {
        BusyPointer busy(state);
        const int category = state.CurrentCategory;
        const QString name = CategoryFileName(state, category);
        if (name.isEmpty())
            raiseFailure(FailureNumber::BadFileName);
        OutputFile out(name, state.writeLimit);

        step = 2;
        FieldWriter writer;
        for (const int slot : headerSlots(category))
            writer.text(state.settings[slot]);
        writer.endRecord();
        out.write(writer.bytes());
        // The writer keeps the whole file, so it grows without starting over
        // for each record; each record is handed out as a slice of it.
        qsizetype handedOut = writer.bytes().size();

        step = 3;
        for (r = 1; r <= CategoryTable::Rows; ++r) {
            if (state.CategoryData.rowEmpty(r, RowFields))
                continue;
            for (f = 1; f <= RowFields; ++f)
                writer.field(state.CategoryData(f, r));
            writer.endRecord();
            // The record goes out whole; a failed write names its last field.
            f = RowFields;
            const QByteArray& bytes = writer.bytes();
            out.write(
                QByteArray::fromRawData(bytes.constData() + handedOut, bytes.size() - handedOut));
            handedOut = bytes.size();
        }

        step = 4;
        out.commit();
        state.DataChanged = 0;
        state.ui->processEvents();
    } catch (const Failure& failure) {
        // The new file is dropped before the report; the old one is untouched.
        state.ReportError(QStringLiteral("Error saving data to disk"), failure, step, r, f);
        state.ui->tableRedisplay();
        return 1;
    }
    return 0;
}
