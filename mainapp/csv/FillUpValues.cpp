/*
 * Turns the text cells of a fill-up table into dates, numbers, yes/no flags and text fit to store.
 * Dates take two passes: dateOrderOf looks at a whole list of them to find whether day or month
 * comes first, then parseDate reads a single text with that order. Both take the text apart with
 * the same split, so they agree on what has the form of a date. Unreadable input comes back as an
 * invalid QDate or an empty optional.
 */
#include "mainapp/csv/FillUpValues.h"

#include "data/Text.h"

#include <QRegularExpression>

#include <cmath>

namespace mainapp {

namespace FillUpValues {

namespace {

// The date part of a text: what comes before a blank or a "T" and a time.
QString datePart(const QString& text)
{
    QString t = text.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank > 0)
        t.truncate(blank);
    const qsizetype time = t.indexOf(QLatin1Char('T'));
    if (time > 0)
        t.truncate(time);
    return t;
}

struct DateParts {
    bool valid = false;
    QString separator;
    QStringList parts;
};

DateParts split(const QString& text)
{
    // The \2 demands the same separator twice, so "1/2-2024" is refused. Only the form is checked
    // here: "45/99/2024" passes, and the callers deal with the ranges.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,4})([-/.])(\\d{1,2})\\2(\\d{1,4})$"));
    const QRegularExpressionMatch m = form.match(datePart(text));
    if (!m.hasMatch())
        return {};
    return {true, m.captured(2), {m.captured(1), m.captured(3), m.captured(4)}};
}

int fullYear(const QString& digits, const QDate& today)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    // The program's own reading of a short year (one of today's century,
    // unless that lies more than 20 years ahead).
    const QDate d = Text::parseDate(QStringLiteral("1/1/") + digits, today);
    return d.isValid() ? d.year() : year;
}

} // namespace

DateOrder dateOrderOf(const QStringList& dates, bool* settled)
{
    bool dayFirst = false;
    bool monthFirst = false;
    bool needed = false;
    for (const QString& text : dates) {
        const DateParts d = split(text);
        // Dotted and year-first dates are read the same way whatever the order, so they say
        // nothing about it.
        if (!d.valid || d.separator == QLatin1String(".") || d.parts.at(0).size() == 4)
            continue;
        needed = true;
        // Only a text that is a date in one order and not the other shows it.
        const int first = d.parts.at(0).toInt();
        const int second = d.parts.at(1).toInt();
        // "25/03/2024" can only be day first and "03/25/2024" only month first; "03/04/2024" fits
        // both and sets neither flag.
        if (first > 12 && first <= 31 && second >= 1 && second <= 12)
            dayFirst = true;
        if (second > 12 && second <= 31 && first >= 1 && first <= 12)
            monthFirst = true;
    }
    if (settled)
        *settled = dayFirst || monthFirst;
    if (!needed)
        return DateOrder::NotNeeded;
    if (dayFirst && monthFirst)
        return DateOrder::Unclear;
    // Month first is also the answer when no date decided; only `settled`, then false, tells the
    // two cases apart.
    return dayFirst ? DateOrder::DayFirst : DateOrder::MonthFirst;
}

QDate parseDate(const QString& text, DateOrder order, const QDate& today)
{
    const DateParts d = split(text);
    if (!d.valid)
        return {};
    const QStringList& p = d.parts;
    // The form allows up to four digits at the end, so a year-first text with a longer day, such
    // as "2024-03-0512", is refused here.
    if (p.at(0).size() == 4)
        return p.at(2).size() <= 2 ? QDate(p.at(0).toInt(), p.at(1).toInt(), p.at(2).toInt())
                                   : QDate();
    if (p.at(0).size() > 2)
        return {};
    const int year = fullYear(p.at(2), today);
    if (d.separator == QLatin1String("."))
        return QDate(year, p.at(1).toInt(), p.at(0).toInt());
    if (order == DateOrder::Unclear)
        return {};
    if (order == DateOrder::DayFirst)
        return QDate(year, p.at(1).toInt(), p.at(0).toInt());
    // NotNeeded ends up here too and reads as month first. QDate is invalid for a day that doesn't
    // exist, such as 2/30.
    return QDate(year, p.at(0).toInt(), p.at(1).toInt());
}

std::optional<double> parseNumber(const QString& source, QChar delimiter, QString* text)
{
    QString t;
    for (const QChar c : source) {
        // Blanks (also the no-break ones of thousands groups) and the usual
        // currency signs carry no value.
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F) || c == QLatin1Char('$') ||
            c == QChar(0x20AC) || c == QChar(0x00A3))
            continue;
        t += c;
    }
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype comma = t.lastIndexOf(QLatin1Char(','));
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.'));
    if (comma >= 0) {
        static const QRegularExpression groups(
            QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
        // With both signs present, the later one is the decimal sign: "1,234.5" and "1.234,5" both
        // give 1234.5. A lone comma in "1,234" groups thousands in a comma-delimited file (1234)
        // but is decimal in a semicolon one (1.234); "12,5" is 12.5 in both.
        const bool thousands =
            dot > comma || (delimiter == QLatin1Char(',') && groups.match(t).hasMatch());
        if (thousands) {
            t.remove(QLatin1Char(','));
        } else {
            if (dot >= 0)
                t.remove(QLatin1Char('.'));
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        }
    }
    if (!Text::isNumeric(t))
        return std::nullopt;
    // Receives the cleaned text with a dot as decimal sign; left untouched when the number can't
    // be read.
    if (text)
        *text = t;
    return Text::value(t);
}

bool isYes(const QString& text)
{
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes") ||
           t == QLatin1String("y") || t == QLatin1String("x");
}

QString storableText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // A tab or line break becomes a blank, so the words around it stay apart; the final trim
        // drops those at the ends.
        if (c.unicode() < 32 || c.unicode() == 127)
            out += QLatin1Char(' ');
        else if (c == QLatin1Char('"'))
            out += QLatin1Char('\'');
        else if (c.isLowSurrogate())
            continue; // one mark for the two halves of a character
        else if (c.isHighSurrogate() || !Text::inWindows1252(c))
            out += QLatin1Char('?');
        else
            out += c;
    }
    return out.trimmed();
}

} // namespace FillUpValues

} // namespace mainapp
