#include "mainapp/csv/CsvExport.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/CaughtFailure.h"
#include "data/FuelEconomy.h"
#include "data/MessageBox.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "data/Units.h"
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

QString spreadsheetText(const QString& text)
{
    if (text.isEmpty() || Text::isNumeric(text))
        return text;
    const QChar first = text.front();
    if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-') ||
        first == QLatin1Char('@') || first == QLatin1Char('\t') || first == QLatin1Char('\r'))
        return QLatin1Char('\'') + text;
    return text;
}

QString categoryTitle(const AppState& state, int category)
{
    const QString& title = state.settings[Slot::categoryTitle(category)];
    if (title.isEmpty() || title.size() > 25)
        return Categories::defaultName(category);
    return title;
}

QList<QStringList> categoryRecords(const AppState& state, int category)
{
    const bool hour = state.settings.isHour();
    const Units::Conversion conversion = Units::Conversion::of(state.settings);
    const int columns = Categories::columnCount(category);
    QList<QStringList> records;
    QStringList header;
    // The captions say the units the figures are in, as the table's do; the
    // import reads its own units back from them.
    for (int c = 1; c <= columns; ++c)
        header.append(Units::caption(category, c, conversion));
    // A fill-up's mark goes last, so the columns before stay where they were.
    const bool fuel = category == Categories::Fuel;
    if (fuel)
        header.append(QString::fromLatin1(MarkCaption));
    records.append(header);
    // A column captioned as the file's (the readings in Imperial) keeps the
    // file's texts; the others are converted.
    QList<bool> converts;
    for (int c = 1; c <= columns; ++c)
        converts.append(Units::quantityOf(category, c) &&
                        header.at(c - 1) != Categories::caption(category, c, hour));
    const auto quantity = [&](int c) {
        return Units::quantityOf(category, c).value_or(Units::Quantity::Reading);
    };

    // The computed fuel columns come from the same routine the table uses,
    // which reads the rows of the category in state.CategoryData.
    const CategoryTable& data = state.CategoryData;
    const int last = lastUsedRow(data);
    for (int r = 1; r <= last; ++r) {
        if (data.rowEmpty(r))
            continue;
        QStringList record;
        for (int c = 1; c <= columns; ++c) {
            const QString mask = Categories::mask(category, c, hour);
            if (category == Categories::Fuel && c >= 7) {
                // As the table shows it: the binary noise of the division
                // has no place in a file scripts read. Worked out in the
                // file's units, converted whole, then rounded.
                QString figure = TableCells::fuelColumnValue(state, r, c);
                if (converts.at(c - 1))
                    figure = conversion.shownFigure(quantity(c), figure);
                record.append(Text::formatCell(figure, mask, state.today()));
            } else if (Categories::isDateColumn(category, c)) {
                record.append(spreadsheetText(isoDate(data.text(c, r), state)));
            } else if (Categories::isNumericColumn(category, c)) {
                // In other units, with the digits that give the file's value
                // back when the import converts them again.
                QString text = numberField(data(c, r));
                if (converts.at(c - 1))
                    text = conversion.shownText(quantity(c), text, Units::decimalsOf(mask));
                record.append(spreadsheetText(text));
            } else {
                record.append(spreadsheetText(data.text(c, r)));
            }
        }
        if (fuel)
            record.append(TableCells::markCaption(FuelEconomy::markOf(data.text(7, r))));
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

void exportShownCategory(AppState& state, const QString& path, int& step, int& reached)
{
    step = 1;
    BusyPointer busy(state);
    const QList<QStringList> records = categoryRecords(state, state.CurrentCategory);
    step = 2;
    writeCsvFile(path, records, reached);
}

namespace {

// Keeps what the loader of a category reports, for the summary.
class KeptReport : public MessageBox {
public:
    int show(const QString& text, int /*style*/, const QString& /*title*/) override
    {
        texts.append(text.trimmed());
        return AnswerOk;
    }
    QStringList texts;
};

} // namespace

QList<ExportedFile> exportAllCategories(AppState& state, const QString& chosenPath)
{
    BusyPointer busy(state);
    const QStringList paths = allCategoryPaths(state, chosenPath);
    QList<ExportedFile> files;
    // The other categories are loaded into a table of their own.
    KeptReport kept;
    AppState other(kept, state.report.errorTitle(), state.report.programTitle());
    other.settings = state.settings;
    other.today = state.today;
    for (int category = 1; category <= Categories::Count; ++category) {
        ExportedFile file;
        file.path = paths.at(category - 1);
        const AppState* source = &state;
        if (category != state.CurrentCategory) {
            kept.texts.clear();
            other.CurrentCategory = category;
            if (LoadCategory(other, category) != 0) {
                file.why = QStringLiteral("its data file %1 could not be read (%2)")
                               .arg(state.settings[Slot::FileBaseName] + QStringLiteral(".DT") +
                                        QString::number(category),
                                    kept.texts.join(QStringLiteral("; ")));
                files.append(file);
                continue;
            }
            other.CurrentCategory = category;
            source = &other;
        }
        try {
            int reached = 0;
            writeCsvFile(file.path, categoryRecords(*source, category), reached);
            file.written = true;
        } catch (...) {
            file.why = caughtFailure().text.trimmed();
        }
        files.append(file);
        state.ui->processEvents();
    }
    return files;
}

QString exportSummary(const QList<ExportedFile>& files)
{
    QStringList written;
    QStringList failed;
    for (const ExportedFile& f : files) {
        const QString name = QDir::toNativeSeparators(f.path);
        if (f.written)
            written.append(name);
        else
            failed.append(name + QStringLiteral(": ") + f.why);
    }
    QString text = QStringLiteral("%1 of %2 files written").arg(written.size()).arg(files.size());
    text += written.isEmpty() ? QStringLiteral(".")
                              : QStringLiteral(":\n") + written.join(QLatin1Char('\n'));
    if (!failed.isEmpty())
        text += QStringLiteral("\n\nNot written:\n") + failed.join(QLatin1Char('\n'));
    return text;
}

} // namespace CsvExport

} // namespace mainapp
