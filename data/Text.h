#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// Text primitives every reader, writer and window uses: dates read month first,
// the value of a text, the numeric test, display masks and Windows-1252 text.
namespace Text {

// Month first: month, day and year separated by "/" or "-" (blanks around the
// whole text allowed); a one- or two-digit year is read within a 20-year
// window: the year of `today`'s century, unless that lies more than 20 years
// after `today`, then the year a century earlier ("95" is 1995 and "30" is
// 2030 in 2024); the day must exist in its month. Returns an invalid QDate
// otherwise.
QDate parseDate(const QString& text, const QDate& today = QDate::currentDate());
bool isDate(const QString& text, const QDate& today = QDate::currentDate());

// Date masks: "m", "mm", "d", "dd", "yy", "yyyy", "mmm" (English month
// abbreviation whatever the locale); other characters stand as they are.
QString formatDate(const QDate& date, const QString& mask);
// "m/d/yyyy": the form the loaders and the table write.
QString shortDate(const QDate& date);

// The number the leading characters form (blanks skipped, "." as decimal
// point), 0 when they form none: "12abc" is 12, "abc" is 0.
double value(const QString& text);

// The whole text, blanks around it aside, is a number: optional sign, digits
// with at most one ".", at least one digit, optional exponent.
bool isNumeric(const QString& text);
// As isNumeric, reading the text once: `number` receives its value when it is
// numeric (the same as value()) and is left alone otherwise.
bool isNumeric(const QString& text, double& number);

// Number masks: "0" digit always shown, "#" digit when significant, "," in
// the integer part groups thousands, "." decimal point, "%" multiplies by 100,
// other characters stand as they are, a minus goes in front. Rounding half away
// from zero.
QString formatNumber(double number, const QString& mask);

// True for a mask made of date letters (m, d, y) and separators.
bool isDateMask(const QString& mask);

// Shows a cell text through a column's display mask: an empty mask or an empty
// text shows the text as it is; a date mask formats texts that are dates; a
// number mask formats texts that are numeric; anything else stands as it is.
QString formatCell(const QString& text, const QString& mask,
                   const QDate& today = QDate::currentDate());

// Shortest round-trip decimal form ("45210", "10.5", "0.1").
QString numberText(double number);
// As numberText, with one leading blank when not negative (" 3", "-2").
QString numberTextWithBlank(double number);

// Windows-1252 with every byte kept: the five bytes 1252 leaves undefined map
// to the control characters of the same code, so decode and encode are exact
// inverses on any byte string.
QString fromWindows1252(const QByteArray& bytes);
// Decodes `n` bytes into `out`, which has room for `n` UTF-16 units.
void decodeWindows1252(const char* in, qsizetype n, char16_t* out);
QByteArray toWindows1252(const QString& text);
// True when a byte of Windows-1252 holds the character, so a file keeps it;
// the typing filters refuse the others.
bool inWindows1252(QChar ch);

} // namespace Text
