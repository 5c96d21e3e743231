/*
 * Pins down the conversions between text and dates, numbers, masked cells and Windows-1252 bytes.
 * A slot ending in _data fills a table, and Qt Test runs the slot of the same name once for each
 * row, with init() and cleanup() around it. Related functions are also held against each other:
 * isDate() against parseDate(), isNumeric() against value(), and value() against the output of
 * numberText(). The date tests that need a current day pass a fixed one, so no result depends on
 * the clock.
 */
#include "data/Text.h"
#include "tests/support/common/TestDir.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

class TestText : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test row, so rows do not share a directory.
    void init() { dir_ = std::make_unique<TestDir>(); }
    // Runs after each row, failed ones included. The old directory is gone before init() builds
    // the next one; assigning over it in init() alone would build the new one first.
    void cleanup() { dir_.reset(); }

    void parseDate_data();
    void parseDate();
    void formatDate_data();
    void formatDate();
    void monthNamesIgnoreLocale();
    void value_data();
    void value();
    void valueOfHugeTexts();
    void isNumeric_data();
    void isNumeric();
    void formatNumber_data();
    void formatNumber();
    void isDateMask_data();
    void isDateMask();
    void formatCell_data();
    void formatCell();
    void numberText_data();
    void numberText();
    void windows1252RoundTripsEveryByte();
    void windows1252Decodes_data();
    void windows1252Decodes();
    void windows1252Encodes_data();
    void windows1252Encodes();

private:
    std::unique_ptr<TestDir> dir_;
};

// An invalid QDate() in the last column means that the text must be refused. Month and day take
// one or two digits, the year one, two or four, and the separators are slashes or dashes in any
// mix. Blanks are allowed around the date but not inside it.
void TestText::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");
    const QDate y2026(2026, 3, 1);
    const QDate y1999(1999, 6, 15);
    QTest::newRow("m/d/yyyy") << "1/5/1995" << y2026 << QDate(1995, 1, 5);
    QTest::newRow("mm/dd/yyyy") << "01/05/1995" << y2026 << QDate(1995, 1, 5);
    QTest::newRow("two-digit year far ahead is last century")
        << "1-5-95" << y2026 << QDate(1995, 1, 5);
    // These two rows fix the limit for two-digit years. With today in 2026, 46 lies 20 years ahead
    // and stays 2046, while 47 lies 21 years ahead and falls back to 1947.
    QTest::newRow("two-digit year near ahead stays") << "1-5-46" << y2026 << QDate(2046, 1, 5);
    QTest::newRow("two-digit year just too far") << "1-5-47" << y2026 << QDate(1947, 1, 5);
    QTest::newRow("two-digit year this century") << "3/1/26" << y2026 << QDate(2026, 3, 1);
    QTest::newRow("two-digit year, last century") << "1-5-95" << y1999 << QDate(1995, 1, 5);
    // A single digit is read like 05 and goes through the same choice of century, giving 2005.
    QTest::newRow("one-digit year") << "7/4/5" << y2026 << QDate(2005, 7, 4);
    QTest::newRow("year 00") << "1/1/00" << y2026 << QDate(2000, 1, 1);
    QTest::newRow("mixed separators") << "1/5-1995" << y2026 << QDate(1995, 1, 5);
    QTest::newRow("blanks around") << " 1/5/1995 " << y2026 << QDate(1995, 1, 5);
    QTest::newRow("no open schedule") << "1/1/9999" << y2026 << QDate(9999, 1, 1);
    QTest::newRow("leap day 2000") << "2/29/2000" << y2026 << QDate(2000, 2, 29);
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 in the row above is
    // one.
    QTest::newRow("leap day 1900") << "2/29/1900" << y2026 << QDate();
    QTest::newRow("2/30") << "2/30/1995" << y2026 << QDate();
    QTest::newRow("4/31") << "4/31/1995" << y2026 << QDate();
    QTest::newRow("month 13") << "13/1/1995" << y2026 << QDate();
    QTest::newRow("month 0") << "0/1/1995" << y2026 << QDate();
    QTest::newRow("day 0") << "1/0/1995" << y2026 << QDate();
    // Four digits are the right length, but QDate has no year 0.
    QTest::newRow("year 0000") << "1/1/0000" << y2026 << QDate();
    QTest::newRow("three-digit year") << "1/5/199" << y2026 << QDate();
    QTest::newRow("five-digit year") << "1/5/19951" << y2026 << QDate();
    QTest::newRow("three-digit month") << "001/5/1995" << y2026 << QDate();
    QTest::newRow("word") << "abc" << y2026 << QDate();
    QTest::newRow("empty") << "" << y2026 << QDate();
    QTest::newRow("blanks only") << "   " << y2026 << QDate();
    QTest::newRow("two parts") << "1/5" << y2026 << QDate();
    QTest::newRow("no year") << "1/5/" << y2026 << QDate();
    QTest::newRow("dots") << "1.5.1995" << y2026 << QDate();
    QTest::newRow("trailing text") << "1/5/1995x" << y2026 << QDate();
    QTest::newRow("blank inside") << "1 /5/1995" << y2026 << QDate();
    QTest::newRow("month name") << "Jan 05, 1995" << y2026 << QDate();
    QTest::newRow("sign") << "-1/5/1995" << y2026 << QDate();
}

void TestText::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    QCOMPARE(Text::parseDate(text, today), expected);
    // isDate() must say yes exactly where parseDate() gives a valid date, so the two cannot drift
    // apart.
    QCOMPARE(Text::isDate(text, today), expected.isValid());
}

// One letter gives the plain number, two letters pad it to two digits, and mmm and mmmm give the
// short and the full month name. An invalid date gives an empty text.
void TestText::formatDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    const QDate jan5(1995, 1, 5);
    const QDate dec25(2000, 12, 25);
    QTest::newRow("m/d/yyyy") << jan5 << "m/d/yyyy"
                              << "1/5/1995";
    QTest::newRow("mm/dd/yyyy") << jan5 << "mm/dd/yyyy"
                                << "01/05/1995";
    QTest::newRow("m/d/yy") << jan5 << "m/d/yy"
                            << "1/5/95";
    QTest::newRow("m/d/yy year 2000") << dec25 << "m/d/yy"
                                      << "12/25/00";
    QTest::newRow("mmm dd, yyyy") << jan5 << "mmm dd, yyyy"
                                  << "Jan 05, 1995";
    QTest::newRow("mmm dd, yyyy two-digit day") << dec25 << "mmm dd, yyyy"
                                                << "Dec 25, 2000";
    QTest::newRow("mmm") << QDate(2026, 9, 30) << "mmm"
                         << "Sep";
    QTest::newRow("mmmm d, yyyy") << QDate(2026, 9, 3) << "mmmm d, yyyy"
                                  << "September 3, 2026";
    QTest::newRow("dd-mm-yy") << jan5 << "dd-mm-yy"
                              << "05-01-95";
    // Case does not matter: MM is the month just as mm is, unlike in Qt's own date formats, where
    // mm means minutes.
    QTest::newRow("upper case letters") << jan5 << "MM/DD/YYYY"
                                        << "01/05/1995";
    QTest::newRow("year 9999") << QDate(9999, 1, 1) << "m/d/yyyy"
                               << "1/1/9999";
    // yyyy always fills four digits, so year 5 is written 0005.
    QTest::newRow("small year padded") << QDate(5, 1, 1) << "mm/dd/yyyy"
                                       << "01/01/0005";
    QTest::newRow("invalid date") << QDate() << "m/d/yyyy"
                                  << "";
}

void TestText::formatDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(Text::formatDate(date, mask), expected);
    // Runs for the invalid date too, where both sides must be empty.
    QCOMPARE(Text::shortDate(date), Text::formatDate(date, "m/d/yyyy"));
}

// The month names must stay English whatever the default locale is. March and May are good probes
// because both are spelled differently in German.
void TestText::monthNamesIgnoreLocale()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString march = Text::formatDate(QDate(1995, 3, 5), "mmm dd, yyyy");
    const QString may = Text::formatDate(QDate(1995, 5, 1), "mmm");
    // Put the locale back before the comparisons: a failing QCOMPARE returns from the function at
    // once, and later tests would then run with the German default.
    QLocale::setDefault(previous);
    QCOMPARE(march, QString("Mar 05, 1995"));
    QCOMPARE(may, QString("May"));
}

// value() reads the number at the start of a text and stops at the first character that cannot
// continue it, so "12abc" gives 12 and a date gives its month. A text that does not start with a
// number gives 0, never an error.
void TestText::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "45210" << 45210.0;
    QTest::newRow("decimal") << "10.5" << 10.5;
    QTest::newRow("0.1") << "0.1" << 0.1;
    QTest::newRow("leading blank") << " 3" << 3.0;
    QTest::newRow("tab") << "\t8" << 8.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("blank after sign") << " - 5" << -5.0;
    // Blanks are skipped even between digits, so this is 12 and not 1. isNumeric() refuses the
    // same text.
    QTest::newRow("blanks between digits") << "1 2" << 12.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("word") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("dollar") << "$5" << 0.0;
    QTest::newRow("fraction only") << ".5" << 0.5;
    QTest::newRow("second point ends") << "1.2.3" << 1.2;
    QTest::newRow("comma ends") << "12,50" << 12.0;
    QTest::newRow("date") << "1/5/1995" << 1.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("negative exponent") << "2.5E-1" << 0.25;
    // An exponent without digits is dropped and the number before it stands.
    QTest::newRow("bare e") << "1e" << 1.0;
    QTest::newRow("e and sign") << "1e+" << 1.0;
    QTest::newRow("minus zero") << "-0" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    // Past a double's range a text has no value, as a word has none.
    QTest::newRow("overflow") << "1e400" << 0.0;
    QTest::newRow("negative overflow") << "-1e400" << 0.0;
    // The limit is sharp: this text is just too large and gives 0, while the largest double in the
    // last row is kept.
    QTest::newRow("just past the largest double") << "1.8e308" << 0.0;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("huge exponent digits") << "1e99999999999999999999" << 0.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
}

void TestText::value()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double v = Text::value(text);
    QCOMPARE(v, expected);
    // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bit is looked at separately. Only a row
    // that expects a number below zero may have it set, which catches "-0" and "-1e400".
    QVERIFY(!std::signbit(v) || expected < 0);
}

void TestText::valueOfHugeTexts()
{
    // Ten million nines are far past a double's range, so they give 0 and are not numeric, just
    // like the short "1e400".
    const QString digits(10 * 1024 * 1024, u'9');
    QCOMPARE(Text::value(digits), 0.0);
    QVERIFY(!Text::isNumeric(digits));
    // Here the only digit that counts sits ten million places after the point, so the number is
    // too small for a double.
    QCOMPARE(Text::value("0." + QString(10 * 1024 * 1024, u'0') + "1"), 0.0);
    // More digits than a double holds: the value is still the nearest double.
    QCOMPARE(Text::value("123" + QString(2000, u'0') + "e-2000"), 123.0);
    // The digits alone are 5 times ten to the minus 2001, which a double would lose as 0. Only
    // together with the exponent do they make 5, so the two cannot be converted one after the
    // other.
    QCOMPARE(Text::value("0." + QString(2000, u'0') + "5e2001"), 5.0);
    // 1000 ones are about 1.11 times ten to the 999, and the exponent brings that back to 1.11.
    // The expected value is the nearest double, with all the ones past its precision rounded off.
    QCOMPARE(Text::value(QString(1000, u'1') + "e-999"), 1.1111111111111112);
}

// isNumeric() is stricter than value(): the whole text must be one number, with blanks allowed
// only around it. "12abc", "1 2", "- 3" and "1e" are refused here although value() finds a number
// in such texts.
void TestText::isNumeric_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("integer") << "42" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("negative") << "-3" << true;
    QTest::newRow("plus") << "+1" << true;
    QTest::newRow("fraction only") << ".5" << true;
    // One side of the point may be empty, but not both, as the "point only" row shows.
    QTest::newRow("trailing point") << "5." << true;
    QTest::newRow("exponent") << "1e5" << true;
    QTest::newRow("signed exponent") << "1.5E-5" << true;
    QTest::newRow("blanks around") << " 42 " << true;
    QTest::newRow("blank from file") << " 45210" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks") << "  " << false;
    QTest::newRow("sign only") << "-" << false;
    QTest::newRow("point only") << "." << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("decimal comma") << "12,50" << false;
    QTest::newRow("bare e") << "1e" << false;
    QTest::newRow("exponent only") << "e5" << false;
    QTest::newRow("blank inside") << "1 2" << false;
    QTest::newRow("blank after sign") << "- 3" << false;
    QTest::newRow("word") << "abc" << false;
    QTest::newRow("trailing letters") << "12abc" << false;
    QTest::newRow("dollar") << "$5" << false;
    QTest::newRow("date") << "1/5/1995" << false;
    // Well formed, but too large for a double, so it counts as not numeric. That keeps it in line
    // with value(), which gives 0 for such a text.
    QTest::newRow("beyond a double") << "1e999" << false;
}

void TestText::isNumeric()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(Text::isNumeric(text), expected);
    // The one-pass form agrees, gives value()'s number and leaves it alone
    // for a text that is not numeric.
    double number = -7.5;
    QCOMPARE(Text::isNumeric(text, number), expected);
    // No row holds -7.5, so finding it afterwards proves that a refused text left the variable
    // alone.
    QCOMPARE(number, expected ? Text::value(text) : -7.5);
}

// Halves round away from zero, and they are judged on the decimal number as a person would write
// it, not on the double. 1.005 is stored slightly below its half, yet "#####0.00" must give 1.01.
// A 0 in the mask forces a digit, while # shows one only if there is something to show.
void TestText::formatNumber_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");
    // Names a row after its mask and number, so a failure points to the case. The mask goes in as
    // an argument and not as the format, because "##0.0%" contains a percent sign.
    auto row = [](const char* mask, double number, const char* expected) {
        QTest::addRow("%s %.10g", mask, number) << QString(mask) << number << QString(expected);
    };
    row("#####0.0", 0, "0.0");
    row("#####0.0", 12.34, "12.3");
    row("#####0.0", 12.35, "12.4");
    row("#####0.0", -12.35, "-12.4");
    row("#####0.0", 45210, "45210.0");
    row("#####0.0", 1234567.89, "1234567.9");
    // Rounds to zero, and a zero is shown without a minus sign.
    row("#####0.0", -0.04, "0.0");
    row("#####0.00", 0, "0.00");
    row("#####0.00", 1.005, "1.01");
    row("#####0.00", 123.456, "123.46");
    row("#####0.00", -2.5, "-2.50");
    // The carry adds a digit and the text simply grows: the count of # signs sets no upper limit
    // on the width.
    row("#####0.00", 99999.995, "100000.00");
    row("##0.000", 1.099, "1.099");
    row("##0.000", 0.0005, "0.001");
    row("##0.000", 0, "0.000");
    row("##0.000", 12345.6789, "12345.679");
    row("##0.000", -0.0004, "0.000");
    row("$#####0.00", 5, "$5.00");
    // The minus sign goes in front of the dollar sign, not between it and the digits.
    row("$#####0.00", -5, "-$5.00");
    row("$#####0.00", 0, "$0.00");
    row("$#####0.00", 1234.567, "$1234.57");
    row("$#####0.00", 1e9, "$1000000000.00");
    // One comma in the mask groups the whole number in threes, even the digits to the left of
    // where the mask ends.
    row("###,##0.00", 1234567, "1,234,567.00");
    row("###,##0.00", 999.999, "1,000.00");
    row("###,##0.00", 123, "123.00");
    row("###,##0.00", 0, "0.00");
    row("###,##0.00", -1234.5, "-1,234.50");
    row("###,##0.00", 1e12, "1,000,000,000,000.00");
    row("$###,##0.00", 1234.5, "$1,234.50");
    row("$###,##0.00", -1234.5, "-$1,234.50");
    row("$###,##0.00", 0.004, "$0.00");
    row("$###,##0.00", 0.005, "$0.01");
    row("$###,##0.00", 999999.995, "$1,000,000.00");
    row("####0.000", 0.055, "0.055");
    row("####0.000", 2.0 / 3, "0.667");
    row("####0.000", 0.0625, "0.063");
    row("####0.000", -0.0625, "-0.063");
    row("####0.000", 0, "0.000");
    row("###0.0", 26.25, "26.3");
    row("###0.0", 0, "0.0");
    row("###0.0", -0.05, "-0.1");
    row("###0.0", 9999.96, "10000.0");
    row("##0.0%", 0.123, "12.3%");
    row("##0.0%", 1, "100.0%");
    row("##0.0%", 0, "0.0%");
    // The number is multiplied by 100 before it is rounded: 0.0005 becomes 0.05 percent, which
    // rounds up to 0.1%. Rounding first would give 0.0%.
    row("##0.0%", 0.0005, "0.1%");
    row("##0.0%", 1.0 / 3, "33.3%");
    row("##0.0%", -0.25, "-25.0%");
    // With only # signs nothing is forced, but the point itself stays: 25 gives "25.", 0.5 gives
    // ".5", and 0.001 leaves just the point.
    row("######.##", 25, "25.");
    row("######.##", 0.5, ".5");
    row("######.##", 100.0 / 3, "33.33");
    row("######.##", 12.1, "12.1");
    row("######.##", -0.5, "-.5");
    row("######.##", 0.001, ".");
    row("######.##", 1234567.891, "1234567.89");
    row("$######0.00", 12.5, "$12.50");
    row("$######0.00", -3, "-$3.00");
    row("$######0.00", 0, "$0.00");
    row("#0.00", 1234567, "1234567.00");
    row("#0.00", 0, "0.00");
    // As a double this is slightly below 2.675, so rounding the stored value would give 2.67.
    row("#0.00", 2.675, "2.68");
    row("#0.00", -2.675, "-2.68");
    row("#0.00", 0.125, "0.13");
    row("#0.00", 1e-10, "0.00");
    row("0", 0, "0");
    row("0", 2.5, "3");
    row("0", -2.5, "-3");
    row("0", 0.4, "0");
    row("0", -0.4, "0");
    row("0", 1234567, "1234567");
    row("0", 1e20, "100000000000000000000");
    row("########0.00", 12345678.9, "12345678.90");
    row("########0.00", 0.1 + 0.2, "0.30");
    row("########0.00", -0.1, "-0.10");
    row("0.00", 2.675, "2.68");
    row("0.0", 0.05, "0.1");
    // 12 gallons at 1.150 over 400 miles: just below 0.0345 as a double.
    row("####0.000", 12.0 * 1.15 / 400, "0.035");
    // Rounding must mirror for negative numbers: the same digits with a minus sign.
    row("####0.000", -12.0 * 1.15 / 400, "-0.035");
    row("##0.000", 1.0005, "1.001");
    row("$#####0.00", 1.005, "$1.01");
    // A zero has no digit worth showing and the mask forces none, so the text is empty.
    row("#", 0, "");
    // An empty mask still gives the number, not an empty text.
    row("", 5, "5");
    // Rounded from the 15 digits a double holds as a decimal.
    QTest::newRow("largest double")
        << "0" << 1.7976931348623157e308 << QString("179769313486232") + QString(294, u'0');
    // Infinities and NaN have no digits to put in a mask and come out empty.
    QTest::newRow("infinity") << "#0.00" << std::numeric_limits<double>::infinity() << "";
    QTest::newRow("minus infinity") << "0.0" << -std::numeric_limits<double>::infinity() << "";
    QTest::newRow("not a number") << "0.0" << std::numeric_limits<double>::quiet_NaN() << "";
}

void TestText::formatNumber()
{
    QFETCH(QString, mask);
    QFETCH(double, number);
    QFETCH(QString, expected);
    QCOMPARE(Text::formatNumber(number, mask), expected);
}

// A date mask is told apart from a number mask by its letters; a lone slash or an empty mask is
// not enough.
void TestText::isDateMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("expected");
    for (const char* m : {"m/d/yyyy", "mm/dd/yyyy", "m/d/yy", "mmm dd, yyyy", "mmm"})
        QTest::newRow(m) << QString(m) << true;
    // addRow() takes a format, so the mask is passed as an argument; "##0.0%" would not survive as
    // the format itself.
    for (const char* m : {"", "0", "#0.00", "$#####0.00", "###,##0.00", "##0.0%", "/"})
        QTest::addRow("not %s", m) << QString(m) << false;
}

void TestText::isDateMask()
{
    QFETCH(QString, mask);
    QFETCH(bool, expected);
    QCOMPARE(Text::isDateMask(mask), expected);
}

// A cell is reformatted only if its text fits the kind of mask; otherwise the user's text is shown
// unchanged. Nothing typed into a cell is lost or turned into 0 by a mask.
void TestText::formatCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no mask") << "full tank"
                             << ""
                             << "full tank";
    QTest::newRow("no mask, number") << "10.50"
                                     << ""
                                     << "10.50";
    // Stays empty instead of becoming 0.00.
    QTest::newRow("empty text") << ""
                                << "#0.00"
                                << "";
    QTest::newRow("date") << "1/5/1995"
                          << "mm/dd/yyyy"
                          << "01/05/1995";
    // The date is parsed and written anew, so the century is filled in and the dashes become
    // slashes.
    QTest::newRow("two-digit year") << "1-5-95"
                                    << "m/d/yyyy"
                                    << "1/5/1995";
    QTest::newRow("not a date") << "2/30/1995"
                                << "mm/dd/yyyy"
                                << "2/30/1995";
    // A plain number is no date, so a date mask leaves it alone.
    QTest::newRow("number in date column") << "12"
                                           << "mm/dd/yyyy"
                                           << "12";
    QTest::newRow("number") << "12.345"
                            << "#0.00"
                            << "12.35";
    // The leading blank, as numberTextWithBlank() writes it, does not stop the text from counting
    // as a number, and it is gone after formatting.
    QTest::newRow("number with blank") << " 45210"
                                       << "#####0.0"
                                       << "45210.0";
    QTest::newRow("price") << "1.099"
                           << "##0.000"
                           << "1.099";
    QTest::newRow("cost") << "-5"
                          << "$#####0.00"
                          << "-$5.00";
    // value() would read 12 here, but the strict rule of isNumeric() applies, so the letters are
    // not cut off.
    QTest::newRow("not numeric") << "12abc"
                                 << "#0.00"
                                 << "12abc";
    QTest::newRow("decimal comma") << "12,50"
                                   << "$#####0.00"
                                   << "12,50";
    QTest::newRow("date in number column") << "1/5/1995"
                                           << "#0.00"
                                           << "1/5/1995";
}

void TestText::formatCell()
{
    QFETCH(QString, text);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    // The fixed day in 2026 decides the century of two-digit years, so 95 becomes 1995 in whatever
    // year the test runs.
    QCOMPARE(Text::formatCell(text, mask, QDate(2026, 3, 1)), expected);
}

// numberText() writes as few digits as will read back to the same number. The form with a blank
// puts it where a minus sign would stand, so negative numbers get none.
void TestText::numberText_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("withBlank");
    QTest::newRow("integer") << 45210.0 << "45210"
                             << " 45210";
    QTest::newRow("decimal") << 10.5 << "10.5"
                             << " 10.5";
    QTest::newRow("tenth") << 0.1 << "0.1"
                           << " 0.1";
    QTest::newRow("price") << 1.099 << "1.099"
                           << " 1.099";
    QTest::newRow("small") << 3.0 << "3"
                           << " 3";
    QTest::newRow("negative") << -2.0 << "-2"
                              << "-2";
    QTest::newRow("zero") << 0.0 << "0"
                          << " 0";
    // Minus zero is written like zero, without a sign, and so takes the blank.
    QTest::newRow("minus zero") << -0.0 << "0"
                                << " 0";
    QTest::newRow("no open schedule") << 999999.0 << "999999"
                                      << " 999999";
    QTest::newRow("hundred thousand") << 100000.0 << "100000"
                                      << " 100000";
    // The sum is not the double nearest to 0.3, so all 17 digits are needed to tell the two apart.
    QTest::newRow("binary sum") << 0.1 + 0.2 << "0.30000000000000004"
                                << " 0.30000000000000004";
    // Still written out in full, while the much smaller number in the last row gets an exponent.
    QTest::newRow("1e-5") << 1e-5 << "0.00001"
                          << " 0.00001";
    QTest::newRow("below 1e15") << 123456789012345.0 << "123456789012345"
                                << " 123456789012345";
    // From here up the exponent form is used; the row before, with 15 digits, is still written
    // out.
    QTest::newRow("1e15") << 1e15 << "1e+15"
                          << " 1e+15";
    QTest::newRow("1e21") << 1e21 << "1e+21"
                          << " 1e+21";
    QTest::newRow("tiny") << -1.5e-7 << "-1.5e-07"
                          << "-1.5e-07";
}

void TestText::numberText()
{
    QFETCH(double, number);
    QFETCH(QString, expected);
    QFETCH(QString, withBlank);
    QCOMPARE(Text::numberText(number), expected);
    QCOMPARE(Text::numberTextWithBlank(number), withBlank);
    // Both forms must read back through value(), the blank included.
    QCOMPARE(Text::value(expected), number);
    QCOMPARE(Text::value(withBlank), number);
}

// Decoding and encoding must undo each other for all 256 byte values, so text from a file can be
// written back unchanged. This only works if no two bytes decode to the same character.
void TestText::windows1252RoundTripsEveryByte()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = Text::fromWindows1252(all);
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(Text::toWindows1252(decoded), all);
    // Empty input gives empty output in both directions.
    QCOMPARE(Text::fromWindows1252(QByteArray()), QString());
    QCOMPARE(Text::toWindows1252(QString()), QByteArray());
}

// Most bytes decode to the code point of the same number. The exceptions lie between 0x80 and
// 0x9F, such as 0x80 for the euro sign. Five bytes there, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, have no
// character in Windows-1252 and keep their own number.
void TestText::windows1252Decodes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    const int pairs[][2] = {{0x00, 0x0000}, {0x0D, 0x000D}, {0x22, 0x0022}, {0x41, 0x0041},
                            {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160},
                            {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019},
                            {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
                            {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}};
    for (const auto& p : pairs)
        QTest::addRow("0x%02X", p[0]) << p[0] << p[1];
}

void TestText::windows1252Decodes()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    const QString decoded = Text::fromWindows1252(QByteArray(1, char(byte)));
    // The size is checked first, because the next line reads the first character.
    QCOMPARE(decoded.size(), 1);
    QCOMPARE(int(decoded[0].unicode()), codePoint);
}

// Characters without a byte become a question mark, so the encoded text never fails as a whole.
void TestText::windows1252Encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ascii") << "Fuel, \"x\"\r\n" << QByteArray("Fuel, \"x\"\r\n");
    // The expected bytes are split into two literals because a hex escape takes in all hex digits
    // that follow: "\x91a" would be read as one escape and not as a byte and the letter a.
    QTest::newRow("euro and quotes") << QString::fromUtf8("5 € ‘a’ é")
                                     << QByteArray("5 \x80 \x91"
                                                   "a\x92 \xE9");
    QTest::newRow("outside 1252") << QString::fromUtf8("Ā ж") << QByteArray("? ?");
    // Byte 0x80 belongs to the euro sign, so writing this control character as 0x80 would read
    // back as a different character.
    QTest::newRow("control 0x80 has no byte") << QString(QChar(0x80)) << QByteArray("?");
    // Byte 0x8D stands for no other character, so here the code point can keep its number, which
    // the round trip above depends on.
    QTest::newRow("undefined byte kept") << QString(QChar(0x8D)) << QByteArray("\x8D");
    // This character takes two UTF-16 units in a QString but must give one question mark, not two.
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("a\U0001F697b") << QByteArray("a?b");
    // Half a pair also gives one question mark, and the character after it must not be swallowed
    // with it.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << QByteArray("?x");
}

void TestText::windows1252Encodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(Text::toWindows1252(text), expected);
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
