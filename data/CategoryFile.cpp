#include "data/CategoryFile.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/FieldReader.h"
#include "data/FieldWriter.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/OutputFile.h"
#include "data/ProgramState.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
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

// Field 1 of a loaded row becomes its date as "m/d/yyyy". A date already in
// that form (as every file this program writes holds it) keeps its text and is
// checked without parsing it anew, which was most of the time a load took. A
// text that is no date (typed into the file by hand, "2/30/1995") stays as it
// is, so the next save writes it back; whatever needs a date reads none in it.
void normaliseDate(FieldValue& field, const QDate& today)
{
    int month = 0, day = 0, year = 0;
    if (field.isText() && readShortDateForm(field.textValue(), month, day, year))
        return;
    if (field.isEmpty())
        return;
    const QDate d = Text::parseDate(field.toText(), today);
    if (d.isValid())
        field.setText(Text::shortDate(d));
}

// The rows a load may fill: those of the main table, at most all of them.
int rowLimit(const AppState& state)
{
    return std::clamp(state.ui->tableRows(), 1, CategoryTable::Rows);
}

// Reads the category's file from `device`; the steps and the report are those
// of LoadCategory.
int readCategory(AppState& state, int category, const QString& name, QIODevice* device)
{
    int step = 3;
    int r = 0;
    qint64 moreRows = 0;
    const int limit = rowLimit(state);
    CategoryTable& table = state.CategoryData;
    try {
        BusyPointer busy(state);
        step = 4;
        QFile file(name);
        if (!device) {
            openForReading(file);
            device = &file;
        }
        FieldReader reader(*device);
        try {
            readCategoryHeader(reader);
        } catch (const Failure&) {
            // Nothing of this file was read: the table shows none of the rows
            // it held before (another category's, under this one's captions).
            table.clear();
            state.CategoryRowCount = 0;
            throw;
        }
        // The rows are read over the old ones (their text buffers are reused)
        // and what the file did not fill is emptied afterwards, also when the
        // read fails part-way, so the table ends as if it had been emptied first.
        step = 5;
        r = 1;
        step = 6;
        CategoryRowsRead read;
        try {
            const QDate today = state.today();
            readCategoryRows(reader, table, limit, today, false, read);
            r = read.row;
            moreRows = read.rowsBeyond;
        } catch (const Failure&) {
            r = read.row;
            table.clearFrom(r, read.field);
            // What the table holds is what was read of this file.
            state.CategoryRowCount = r - 1;
            throw;
        }
        table.clearFrom(r, 1);
        step = 7;
        state.CategoryRowCount = r - 1;
        state.CurrentCategory = category;
        state.categoryReadWhole = moreRows == 0;
    } catch (const Failure& failure) {
        // The busy pointer and the file are released before the report.
        state.categoryReadWhole = false;
        state.ReportError(QStringLiteral("Error loading data"), failure, step, r, category);
        return 1;
    }
    if (moreRows > 0) {
        state.report.show(QStringLiteral("%1 holds %2 rows.  Only the first %3 are shown; "
                                         "saving it keeps only those.")
                              .arg(name)
                              .arg(state.CategoryRowCount + moreRows)
                              .arg(state.CategoryRowCount),
                          MessageBox::OkExclamation, QString());
    }
    return 0;
}

// The name the old file is kept under before a save cuts it.
QString damagedName(const QString& name)
{
    QString kept = name + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = name + QStringLiteral(".damaged") + QString::number(n);
    return kept;
}

// Asked before a file that was not read whole is replaced; true to go on.
// On Yes the old file is kept beside it first.
bool agreeToCutFile(AppState& state, const QString& name)
{
    // An empty file holds nothing that could be lost.
    if (state.categoryReadWhole || QFileInfo(name).size() == 0)
        return true;
    const QString kept = damagedName(name);
    const int answer = state.report.show(
        name +
            QStringLiteral(" could not be read whole.  Saving replaces it with the rows "
                           "shown, and the rest of the file would be lost.  The old file "
                           "is kept as ") +
            kept + QStringLiteral(".  Save anyway?"),
        MessageBox::YesNoQuestion | MessageBox::SecondButtonDefault, QString());
    if (answer != MessageBox::AnswerYes)
        return false;
    if (!QFile::copy(name, kept))
        raiseFailure(FailureNumber::PathAccess);
    return true;
}

int saveCategory(AppState& state, QIODevice* device)
{
    int step = 1;
    int r = 0;
    int f = 0;
    try {
        const int category = state.CurrentCategory;
        const QString name = categoryFileName(state, category);
        if (name.isEmpty())
            raiseFailure(FailureNumber::BadFileName);
        if (!device && !agreeToCutFile(state, name))
            return 1;
        BusyPointer busy(state);

        // The header is record 0 and the rows follow by their number in the
        // table, an empty row left out: a failure names the row it stopped in.
        const CategoryTable& table = state.CategoryData;
        int written = 0;
        try {
            writeRecords(
                name, device, 0, table.usedRows(),
                [&](int n, FieldWriter& writer) {
                    if (n == 0) {
                        for (const int slot : headerSlots(category))
                            writer.text(state.settings[slot]);
                        return true;
                    }
                    const FieldValue* row = table.row(n);
                    if (std::all_of(row, row + RowFields,
                                    [](const FieldValue& v) { return v.isEmpty(); }))
                        return false;
                    for (int field = 0; field < RowFields; ++field)
                        writer.field(row[field]);
                    return true;
                },
                step, written);
        } catch (const Failure&) {
            // Opening is step 1, the header 2, the rows 3, replacing the file 4.
            if (step == 2) {
                step = written == 0 ? 2 : 3;
                r = written;
                f = written == 0 ? 0 : RowFields;
            } else if (step == 3) {
                step = 4;
            }
            throw;
        }
        state.DataChanged = 0;
        if (!device)
            state.categoryReadWhole = true;
        state.ui->processEvents();
    } catch (const Failure& failure) {
        // The new file is dropped before the report; the old one is untouched.
        state.ReportError(QStringLiteral("Error saving data to disk"), failure, step, r, f);
        state.ui->tableRedisplay();
        return 1;
    }
    return 0;
}
} // namespace

void readCategoryHeader(FieldReader& reader)
{
    for (int f = 1; f <= HeaderFields; ++f)
        reader.read();
}

void readCategoryRows(FieldReader& reader, CategoryTable& table, int limit, const QDate& today,
                      bool emptyUnreadableDates, CategoryRowsRead& read)
{
    int& r = read.row;
    while (r <= limit && !reader.atEnd()) {
        FieldValue* row = table.row(r);
        for (read.field = 1; read.field <= RowFields; ++read.field)
            reader.readInto(row[read.field - 1]);
        if (emptyUnreadableDates) {
            const QDate d = Text::parseDate(row[0].toText(), today);
            if (d.isValid()) {
                row[0].setText(Text::shortDate(d));
            } else {
                if (!row[0].isEmpty())
                    ++read.unreadableDates;
                row[0].clear();
            }
        } else {
            normaliseDate(row[0], today);
        }
        row[CategoryTable::Fields - 1].clear();
        ++r;
    }
    if (r > limit)
        read.rowsBeyond = reader.countRemainingRecords(RowFields);
}

QString categoryFileName(const ProgramState& state, int category)
{
    const QString& base = state.settings[Slot::FileBaseName];
    if (!usableBaseName(base) || category < 1 || category > Categories::Count)
        return QString();
    return base + QStringLiteral(".DT") + QString::number(category);
}

int LoadCategory(AppState& state, int category)
{
    if (category < 1 || category > Categories::Count)
        return 0;
    // A name that cannot be used means no vehicle, which reads like a missing file.
    const QString name = categoryFileName(state, category);
    try {
        if (name.isEmpty() || !FileExists(name)) {
            state.ui->tableSetCurrentRow(1);
            state.CategoryRowCount = 0;
            state.CategoryData.clear();
            state.categoryReadWhole = true;
            return 0;
        }
    } catch (const Failure& failure) {
        state.ReportError(QStringLiteral("Error loading data"), failure, 2, 0, category);
        return 1;
    }
    return readCategory(state, category, name, nullptr);
}

int LoadCategory(AppState& state, int category, QIODevice& device)
{
    if (category < 1 || category > Categories::Count)
        return 0;
    return readCategory(state, category, categoryFileName(state, category), &device);
}

int SaveCategory(AppState& state)
{
    return saveCategory(state, nullptr);
}

int SaveCategory(AppState& state, QIODevice& device)
{
    return saveCategory(state, &device);
}
