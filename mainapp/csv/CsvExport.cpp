#include "mainapp/csv/CsvExport.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/csv/CsvWriter.h"
#include "mainapp/csv/LastUsedRow.h"
#include "mainapp/logic/TableCells.h"

#include <QDir>
#include <QFileInfo>

namespace mainapp {

namespace CsvExport {

namespace {

QString numberField(const FieldValue& v)
{
    if (v.isNumber())
        return Text::numberText(v.numberValue());
    QString text = v.textValue().trimmed();
    // Numeric texts are already in the export's form ("." and no thousands
    // separator); they are written as typed, so "10.50" stays "10.50".
    return text;
}

QString safeFileNamePart(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    // Trailing dots and blanks ("Maint.") vanish from names on some systems.
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    if (out.isEmpty() || out == QLatin1String(".."))
        out = QStringLiteral("_");
    return out;
}

} // namespace

QString isoDate(const QString& text, const AppState& state)
{
    const QDate date = Text::parseDate(text, state.today());
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : text;
}

QString categoryTitle(const AppState& state, int category)
{
    const QString& title = state.settings[Slot::categoryTitle(category)];
    if (title.isEmpty() || title.size() > 25)
        return Categories::defaultName(category);
    return title;
}

QList<QStringList> CategoryRecords(const AppState& state, int category)
{
    const bool hour = state.settings.isHour();
    const int columns = Categories::columnCount(category);
    QList<QStringList> records;
    QStringList header;
    for (int c = 1; c <= columns; ++c)
        header.append(Categories::caption(category, c, hour));
    records.append(header);

    // The computed fuel columns come from the same routine the table uses,
    // which reads the rows of the category in state.CategoryData.
    const CategoryTable& data = state.CategoryData;
    const int last = LastUsedRow(data);
    for (int r = 1; r <= last; ++r) {
        if (data.rowEmpty(r))
            continue;
        QStringList record;
        for (int c = 1; c <= columns; ++c) {
            if (category == Categories::Fuel && c >= 7) {
                record.append(TableCells::FuelColumnValue(state, r, c));
            } else if (Categories::isDateColumn(category, c)) {
                record.append(isoDate(data.text(c, r), state));
            } else if (Categories::isNumericColumn(category, c)) {
                record.append(numberField(data(c, r)));
            } else {
                record.append(data.text(c, r));
            }
        }
        records.append(record);
    }
    return records;
}

QString categoryPath(const QString& chosenPath, const QString& title)
{
    const QFileInfo chosen(chosenPath);
    QString base = chosen.completeBaseName();
    if (chosen.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0)
        base = chosen.fileName();
    const QString name = safeFileNamePart(base) + QLatin1Char('-') + safeFileNamePart(title) +
                         QStringLiteral(".csv");
    return QDir(chosen.absolutePath()).filePath(name);
}

QStringList allCategoryPaths(const AppState& state, const QString& chosenPath)
{
    QStringList paths;
    for (int c = 1; c <= Categories::Count; ++c)
        paths.append(categoryPath(chosenPath, categoryTitle(state, c)));
    return paths;
}

void ExportShownCategory(AppState& state, const QString& path, int& step, int& reached)
{
    step = 1;
    BusyPointer busy(state);
    const QList<QStringList> records = CategoryRecords(state, state.CurrentCategory);
    step = 2;
    WriteCsvFile(path, records, reached);
}

QStringList ExportAllCategories(AppState& state, const QString& chosenPath, int& category,
                                int& reached)
{
    BusyPointer busy(state);
    const QStringList paths = allCategoryPaths(state, chosenPath);
    QStringList written;
    // The other categories are loaded into a table of their own; the loader's
    // reports still reach the user through the same box.
    AppState other(state.report.box(), state.report.errorTitle(), state.report.programTitle());
    other.settings = state.settings;
    other.today = state.today;
    for (category = 1; category <= Categories::Count; ++category) {
        reached = 0;
        const AppState* source = &state;
        if (category != state.CurrentCategory) {
            other.CurrentCategory = category;
            if (LoadCategory(other, category) != 0)
                continue;
            other.CurrentCategory = category;
            source = &other;
        }
        const QString& path = paths.at(category - 1);
        WriteCsvFile(path, CategoryRecords(*source, category), reached);
        written.append(path);
        state.ui->processEvents();
    }
    return written;
}

} // namespace CsvExport

} // namespace mainapp
