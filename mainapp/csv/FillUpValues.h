#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace mainapp {

// The values of other programs' fill-up files: dates in ISO, month-first and
// day-first forms, numbers with either decimal mark, yes/no flags, and texts
// made safe for the data files.
namespace FillUpValues {

// How the file writes dates with "/" or "-" that do not start with the year.
// NotNeeded: the file has no such dates (only yyyy-mm-dd or d.m.yyyy ones).
enum class DateOrder { MonthFirst, DayFirst, Unclear, NotNeeded };

// Looks at every date text of a file: a first part from 13 to 31 before a
// month shows day first, a second part from 13 to 31 after a month shows month
// first; both shown is Unclear, neither is month first (the program's own
// order).
// `settled` (when given) tells whether a date showed the order.
DateOrder dateOrderOf(const QStringList& dates, bool* settled = nullptr);

// yyyy-mm-dd (also with "/" and with a time after it), d.m.yyyy, and m/d/yyyy
// or d/m/yyyy as `order` says; a one- or two-digit year is read as the
// program reads it. Invalid when the text is none of these.
QDate parseDate(const QString& text, DateOrder order, const QDate& today);

// A number as other programs write it: blanks and currency signs around it
// dropped; "," the decimal mark where the file is not comma-separated or where
// no "." follows it as the decimal point, a thousands separator where a "."
// comes after it or the groups of three show it. `text` (when given) receives
// the number with "." and no thousands separator, as the program stores it.
std::optional<double> parseNumber(const QString& source, QChar delimiter, QString* text = nullptr);

// A yes/no column: 1, true, yes, y and x count as yes.
bool isYes(const QString& text);

// A text as the data files can keep it: line ends, tabs and other control
// characters become blanks, a double quote an apostrophe (the quotes delimit
// the file's texts), a character Windows-1252 lacks a question mark.
QString storableText(const QString& text);

} // namespace FillUpValues

} // namespace mainapp
