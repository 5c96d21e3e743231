// The reader of other programs' CSV files and the fill-up import on any bytes,
// from memory: every record and field within the reader's bounds, line
// numbers rising, no more rows imported than fit, none written over a row the
// table had, and every stored text one the data file keeps (no quote, no
// control character, only Windows-1252, field 1 a "m/d/yyyy" date), saved and
// loaded back the same.
#include "data/CategoryFile.h"
#include "data/Text.h"
#include "fuzz/FuzzSupport.h"
#include "mainapp/csv/CsvReader.h"
#include "mainapp/csv/FillUpImport.h"

using namespace mainapp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CsvText text = CsvReader::decode(bytes);
    const QChar delimiter = CsvReader::guessDelimiter(text.text);
    int line = 0;
    for (const CsvRecord& r : CsvReader::parse(text.text, delimiter)) {
        if (r.line <= line)
            Fuzz::fail("line numbers do not rise");
        line = r.line;
        if (r.fields.isEmpty() || r.fields.size() > CsvReader::MaxFields)
            Fuzz::fail("field count", QString::number(r.fields.size()));
        for (const QString& f : r.fields)
            if (f.size() > CsvReader::MaxFieldLength)
                Fuzz::fail("field length", QString::number(f.size()));
    }

    Fuzz::Session& s = Fuzz::session(0, true);
    AppState& state = s.state;
    state.settings[22] = QStringLiteral("FUZZ");
    state.settings[25] = size % 2 ? QStringLiteral("Hour") : QStringLiteral("Mile");
    state.CurrentCategory = 1;
    // A row of the user's, with a gap before it: both stay as they are.
    state.CategoryData(1, 3) = FieldValue::text(QStringLiteral("1/2/2020"));
    state.CategoryData(3, 3) = FieldValue::text(QStringLiteral("100"));
    const int tableRows = 50 + static_cast<int>(size % 7);
    const FillUpPlan plan =
        FillUpImport::planImport(FillUpImport::readFillUpFile(bytes), state, tableRows);
    if (plan.fitting < 0 || plan.fitting > plan.rows.size() || plan.fitting > tableRows - 3)
        Fuzz::fail("rows that fit", QString::number(plan.fitting));
    const int appended = FillUpImport::applyImport(plan, state);
    if (appended != (plan.error.isEmpty() ? plan.fitting : 0))
        Fuzz::fail("rows appended", QString::number(appended));
    if (!state.CategoryData.rowEmpty(1) || !state.CategoryData.rowEmpty(2) ||
        state.CategoryData.text(1, 3) != QLatin1String("1/2/2020"))
        Fuzz::fail("a row of the table changed");
    for (int r = 4; r < 4 + appended; ++r) {
        const QString date = state.CategoryData.text(1, r);
        if (Text::shortDate(Text::parseDate(date, QDate(2024, 6, 1))) != date)
            Fuzz::fail("date not stored as m/d/yyyy", date);
        for (int f = 1; f <= 8; ++f) {
            const QString t = state.CategoryData.text(f, r);
            for (const QChar c : t)
                if (c.unicode() < 32 || c == QLatin1Char('"') || !Text::inWindows1252(c))
                    Fuzz::fail("a stored text the data file cannot keep", t);
        }
    }
    if (!state.CategoryData.rowEmpty(4 + appended))
        Fuzz::fail("a row past the import holds something");

    static CategoryTable before;
    Fuzz::copyRows(state.CategoryData, before, state.CategoryData.usedRows());
    Fuzz::Output saved;
    if (SaveCategory(state, saved) != 0)
        Fuzz::fail("save", s.box.texts.join(QStringLiteral(" | ")));
    Fuzz::Input back(saved.data());
    if (LoadCategory(state, 1, back) != 0)
        Fuzz::fail("load", s.box.texts.join(QStringLiteral(" | ")));
    for (int r = 1; r <= 1 + appended; ++r)
        for (int f = 1; f <= 8; ++f)
            if (state.CategoryData.text(f, r) != before.text(f, r + 2))
                Fuzz::fail("a row loaded back differs", before.text(f, r + 2));
    if (!s.box.texts.isEmpty())
        Fuzz::fail("a message box", s.box.texts.join(QStringLiteral(" | ")));
    return 0;
}
