#include "CategoryFile.h"

#include "AppState.h"
#include "Categories.h"
#include "FieldReader.h"
#include "FieldWriter.h"
#include "FileExists.h"
#include "OutputFile.h"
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
        return {40, 41, 42};
    return {7, 24, 23};
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// True for the "m/d/yyyy" form itself: one or two digits without a leading
// zero for month and day, four for the year, nothing around them.
bool inShortDateForm(const QString& t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    for (int part = 0; part < 2; ++part) {
        if (i >= n || !isDigit(t[i]) || t[i] == u'0')
            return false;
        ++i;
        if (i < n && isDigit(t[i]))
            ++i;
        if (i >= n || t[i] != u'/')
            return false;
        ++i;
    }
    if (n - i != 4)
        return false;
    for (; i < n; ++i) {
        if (!isDigit(t[i]))
            return false;
    }
    return true;
}

// Field 1 of a loaded row: its date as "m/d/yyyy", or the empty text. A date
// already in that form (as every file this program writes holds it) keeps its
// text; formatting it anew was most of the time a load took.
FieldValue normalisedDate(const FieldValue& field, const QDate& today)
{
    const QString text = field.toText();
    const QDate d = Text::parseDate(text, today);
    if (!d.isValid())
        return FieldValue::text(QString());
    return FieldValue::text(inShortDateForm(text) ? text : Text::shortDate(d));
}
} // namespace

QString CategoryFileName(const AppState& state, int category)
{
    const QString& base = state.settings[22];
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
        // Emptied only now, so a file without a header leaves the previous rows.
        step = 5;
        state.CategoryData.clear();
        r = 1;
        step = 6;
        const QDate today = state.today();
        while (!reader.atEnd() && r <= CategoryTable::Rows) {
            for (int f = 1; f <= RowFields; ++f)
                state.CategoryData(f, r) = reader.read();
            FieldValue& date = state.CategoryData(1, r);
            date = normalisedDate(date, today);
            ++r;
        }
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
