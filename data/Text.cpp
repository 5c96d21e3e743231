#include "data/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace Text {

namespace {

constexpr std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> DayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                 "Friday", "Saturday", "Sunday"};

// Spaces, tabs and line ends count as blanks: a field read from a file may
// carry any of them around a number.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r';
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Beyond this many significant digits a double cannot change any more; the
// rest only decide the rounding, which one sticky digit keeps.
constexpr int MaxSignificantDigits = 800;
constexpr std::int64_t ExponentLimit = 1000000000;

std::int64_t clampExponent(std::int64_t e)
{
    return e > ExponentLimit ? ExponentLimit : (e < -ExponentLimit ? -ExponentLimit : e);
}

// The leading number of a text, read with bounded work per character so that
// megabytes of digits neither overflow anything nor build a huge buffer.
struct NumberScan {
    bool negative = false;
    bool anyDigit = false;
    std::string digits;        // significant digits, no leading zeros
    std::int64_t exponent = 0; // value = digits * 10^exponent
    qsizetype end = 0;         // index after the last character of the number
};

NumberScan scanNumber(const QString& text, bool blanksInside)
{
    NumberScan s;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    auto skipInner = [&] {
        if (blanksInside)
            skipBlanks();
    };
    bool sticky = false;
    auto addDigit = [&](char16_t d, bool fraction) {
        s.anyDigit = true;
        if (s.digits.empty() && d == u'0') {
            if (fraction)
                --s.exponent;
            return;
        }
        if (static_cast<int>(s.digits.size()) < MaxSignificantDigits) {
            s.digits.push_back(static_cast<char>(d));
            if (fraction)
                --s.exponent;
        } else {
            if (d != u'0')
                sticky = true;
            if (!fraction)
                s.exponent = clampExponent(s.exponent + 1);
        }
    };

    skipBlanks();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        s.negative = text[i] == u'-';
        ++i;
        skipInner();
    }
    while (i < n && isDigit(text[i])) {
        addDigit(text[i].unicode(), false);
        ++i;
        skipInner();
    }
    if (i < n && text[i] == u'.') {
        ++i;
        skipInner();
        while (i < n && isDigit(text[i])) {
            addDigit(text[i].unicode(), true);
            ++i;
            skipInner();
        }
    }
    s.end = i;
    if (!s.anyDigit)
        return s;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        auto skipInnerAt = [&] {
            if (blanksInside)
                while (j < n && isBlank(text[j]))
                    ++j;
        };
        skipInnerAt();
        bool expNegative = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            expNegative = text[j] == u'-';
            ++j;
            skipInnerAt();
        }
        if (j < n && isDigit(text[j])) {
            std::int64_t e = 0;
            while (j < n && isDigit(text[j])) {
                if (e < ExponentLimit)
                    e = e * 10 + (text[j].unicode() - u'0');
                ++j;
                skipInnerAt();
            }
            s.exponent = clampExponent(s.exponent + (expNegative ? -e : e));
            s.end = j;
        }
    }
    if (sticky) {
        s.digits.push_back('1');
        s.exponent = clampExponent(s.exponent - 1);
    }
    return s;
}

double scanValue(const NumberScan& s)
{
    if (s.digits.empty())
        return 0;
    const std::int64_t magnitude = static_cast<std::int64_t>(s.digits.size()) + s.exponent;
    double result;
    if (magnitude > 400) {
        result = HUGE_VAL;
    } else if (magnitude < -400) {
        result = 0;
    } else {
        std::string t = s.digits;
        t += 'e';
        t += std::to_string(s.exponent);
        result = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), result);
        if (r.ec == std::errc::result_out_of_range)
            result = magnitude > 0 ? HUGE_VAL : 0;
    }
    return s.negative ? -result : result;
}

int fixedInt(const QString& text, qsizetype from, qsizetype count)
{
    int v = 0;
    for (qsizetype k = from; k < from + count; ++k)
        v = v * 10 + (text[k].unicode() - u'0');
    return v;
}

// Reads a run of 1 to maxDigits ASCII digits at i; returns the digit count, 0
// when there is no digit or the run is too long.
qsizetype digitRun(const QString& text, qsizetype i, qsizetype maxDigits)
{
    qsizetype k = i;
    while (k < text.size() && isDigit(text[k]))
        ++k;
    const qsizetype count = k - i;
    return count <= maxDigits ? count : 0;
}

bool isDateSeparator(QChar c)
{
    return c == u'/' || c == u'-';
}

QString padded(int v, int width)
{
    return QString::number(v).rightJustified(width, u'0');
}

// The decimal digits of |number| a mask rounds from and the place of its
// decimal point: |number| = 0.D1D2... * 10^point.
struct Decimal {
    std::string digits;
    int point = 0;
};

// The 15 significant digits every double holds exactly as a decimal, so that
// the error of the binary form (2.675 lies just below, and 12 x 1.15 / 400
// just below 0.0345) never decides a rounding the decimal value does not.
constexpr int MaskSignificantDigits = 15;

Decimal maskDecimal(double number)
{
    Decimal d;
    if (number == 0)
        return d;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(number),
                                 std::chars_format::scientific, MaskSignificantDigits - 1);
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    int exp = 0;
    if (p < r.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, exp);
    d.point = exp + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Adds one unit in the last place of a digit string; returns true when the
// carry runs out of the front ("999" becomes "000" and true).
bool incrementDigits(std::string& s)
{
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

QString grouped(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0)
            out += u',';
        out += digits[k];
    }
    return out;
}

// A display mask broken into what it shows; the number's integer digits all
// appear where the first integer placeholder stands.
struct NumberMask {
    enum class Kind { Literal, Integer, Point };
    struct Item {
        Kind kind;
        QString text;
    };
    std::vector<Item> items;
    int integerPlaces = 0;
    int minIntegerDigits = 0; // from the first "0" to the decimal point
    int fractionPlaces = 0;
    int minFractionDigits = 0; // up to the last "0" after the decimal point
    bool grouping = false;
    bool percent = false;
    bool hasPoint = false;
};

NumberMask parseNumberMask(const QString& mask)
{
    NumberMask m;
    int firstZero = -1;
    const qsizetype n = mask.size();
    // A comma groups thousands only where digit placeholders stand on both
    // sides of it in the integer part.
    qsizetype firstPlaceholder = -1, lastIntegerPlaceholder = -1;
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = mask[k];
        if (c == u'.')
            break;
        if (c == u'0' || c == u'#') {
            if (firstPlaceholder < 0)
                firstPlaceholder = k;
            lastIntegerPlaceholder = k;
        }
    }
    auto literal = [&](QString t) {
        if (!m.items.empty() && m.items.back().kind == NumberMask::Kind::Literal)
            m.items.back().text += t;
        else
            m.items.push_back({NumberMask::Kind::Literal, std::move(t)});
    };
    for (qsizetype k = 0; k < n; ++k) {
        const QChar c = mask[k];
        if (c == u'0' || c == u'#') {
            if (!m.hasPoint) {
                if (c == u'0' && firstZero < 0)
                    firstZero = m.integerPlaces;
                if (m.integerPlaces == 0)
                    m.items.push_back({NumberMask::Kind::Integer, QString()});
                ++m.integerPlaces;
            } else {
                ++m.fractionPlaces;
                if (c == u'0')
                    m.minFractionDigits = m.fractionPlaces;
            }
        } else if (c == u'.' && !m.hasPoint) {
            m.hasPoint = true;
            m.items.push_back({NumberMask::Kind::Point, QString()});
        } else if (c == u',' && !m.hasPoint && k > firstPlaceholder && firstPlaceholder >= 0 &&
                   k < lastIntegerPlaceholder) {
            m.grouping = true;
        } else if (c == u'%') {
            m.percent = true;
            literal(QStringLiteral("%"));
        } else if (c == u'\\' && k + 1 < n) {
            literal(QString(mask[++k]));
        } else if (c == u'"') {
            const qsizetype close = mask.indexOf(u'"', k + 1);
            const qsizetype stop = close < 0 ? n : close;
            literal(mask.mid(k + 1, stop - k - 1));
            k = stop;
        } else {
            literal(QString(c));
        }
    }
    m.minIntegerDigits = firstZero < 0 ? 0 : m.integerPlaces - firstZero;
    return m;
}

} // namespace

QDate parseDate(const QString& text, const QDate& today)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype monthDigits = digitRun(t, i, 2);
    if (monthDigits == 0)
        return QDate();
    const int month = fixedInt(t, i, monthDigits);
    i += monthDigits;
    if (i >= t.size() || !isDateSeparator(t[i]))
        return QDate();
    ++i;
    const qsizetype dayDigits = digitRun(t, i, 2);
    if (dayDigits == 0)
        return QDate();
    const int day = fixedInt(t, i, dayDigits);
    i += dayDigits;
    if (i >= t.size() || !isDateSeparator(t[i]))
        return QDate();
    ++i;
    const qsizetype yearDigits = digitRun(t, i, 4);
    if (yearDigits == 0 || yearDigits == 3 || i + yearDigits != t.size())
        return QDate();
    int year = fixedInt(t, i, yearDigits);
    if (yearDigits <= 2) {
        // A short year is one of the current century, unless that lies more
        // than 20 years ahead: years of old fill-ups typed as "95" mean 1995,
        // not 2095, while a schedule a few years ahead keeps its century.
        const QDate base = today.isValid() ? today : QDate::currentDate();
        year += base.year() / 100 * 100;
        if (year > base.year() + 20)
            year -= 100;
    }
    if (year < 1)
        return QDate();
    return QDate(year, month, day); // invalid for a month or day that does not exist
}

bool isDate(const QString& text, const QDate& today)
{
    return parseDate(text, today).isValid();
}

QString formatDate(const QDate& date, const QString& mask)
{
    if (!date.isValid())
        return QString();
    QString out;
    const qsizetype n = mask.size();
    for (qsizetype k = 0; k < n;) {
        const QChar c = mask[k].toLower();
        if (c != u'm' && c != u'd' && c != u'y') {
            out += mask[k++];
            continue;
        }
        qsizetype run = 1;
        while (k + run < n && mask[k + run].toLower() == c)
            ++run;
        k += run;
        if (c == u'm') {
            const char* name = MonthNames[date.month() - 1];
            if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += padded(date.month(), 2);
            else if (run == 3)
                out += QLatin1StringView(name, 3);
            else
                out += QLatin1StringView(name);
        } else if (c == u'd') {
            const char* name = DayNames[date.dayOfWeek() - 1];
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += padded(date.day(), 2);
            else if (run == 3)
                out += QLatin1StringView(name, 3);
            else
                out += QLatin1StringView(name);
        } else {
            const int year = date.year();
            if (run <= 2)
                out += padded(((year % 100) + 100) % 100, 2);
            else
                out += padded(year, 4);
        }
    }
    return out;
}

QString shortDate(const QDate& date)
{
    return formatDate(date, QStringLiteral("m/d/yyyy"));
}

double value(const QString& text)
{
    // Beyond a double's range ("1e309") the text counts as no value, as one
    // that forms no number does, so no figure computed from it is infinite.
    const double v = scanValue(scanNumber(text, true));
    return std::isfinite(v) ? v : 0;
}

bool isNumeric(const QString& text)
{
    double number = 0;
    return isNumeric(text, number);
}

bool isNumeric(const QString& text, double& number)
{
    const NumberScan s = scanNumber(text, false);
    if (!s.anyDigit)
        return false;
    qsizetype i = s.end;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i != text.size())
        return false;
    // A number too large for a double would only turn into infinity later.
    const double v = scanValue(s);
    if (!std::isfinite(v))
        return false;
    number = v;
    return true;
}

QString formatNumber(double number, const QString& mask)
{
    // A value that is no number shows as nothing, whatever the mask.
    if (!std::isfinite(number))
        return QString();
    if (mask.isEmpty())
        return numberText(number);
    const NumberMask m = parseNumberMask(mask);

    // Rounding works on the decimal digits, half away from zero, so 2.675
    // shows as 2.68 although its binary value lies just below.
    Decimal d = maskDecimal(number);
    if (m.percent && !d.digits.empty())
        d.point += 2;
    std::string integer, fraction;
    if (!d.digits.empty()) {
        const int nd = static_cast<int>(d.digits.size());
        if (d.point > 0) {
            integer = d.digits.substr(0, std::min(d.point, nd));
            integer.append(d.point > nd ? d.point - nd : 0, '0');
        }
        // Fraction digits up to one past the last place shown, which decides
        // the rounding.
        const int wanted = m.fractionPlaces + 1;
        for (int k = 0; k < wanted; ++k) {
            const int index = d.point + k;
            fraction.push_back(index >= 0 && index < nd ? d.digits[index] : '0');
        }
        const bool roundUp = fraction.back() >= '5';
        fraction.pop_back();
        if (roundUp) {
            std::string all = integer + fraction;
            if (incrementDigits(all))
                all.insert(all.begin(), '1');
            integer = all.substr(0, all.size() - fraction.size());
            fraction = all.substr(integer.size());
        }
    } else {
        fraction.assign(m.fractionPlaces, '0');
    }
    const auto nonZero = [](const std::string& s) { return s.find_first_not_of('0') != s.npos; };
    const bool negative = number < 0 && (nonZero(integer) || nonZero(fraction));

    const auto firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    if (static_cast<int>(integer.size()) < m.minIntegerDigits)
        integer.insert(0, m.minIntegerDigits - integer.size(), '0');
    while (static_cast<int>(fraction.size()) > m.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();

    QString integerText = QString::fromLatin1(integer.data(), integer.size());
    if (m.grouping)
        integerText = grouped(integerText);

    QString out;
    if (negative)
        out += u'-';
    bool integerShown = false;
    for (const auto& item : m.items) {
        switch (item.kind) {
        case NumberMask::Kind::Literal:
            out += item.text;
            break;
        case NumberMask::Kind::Integer:
            out += integerText;
            integerShown = true;
            break;
        case NumberMask::Kind::Point:
            // A mask without integer places still shows the integer digits.
            if (!integerShown) {
                out += integerText;
                integerShown = true;
            }
            out += u'.';
            out += QString::fromLatin1(fraction.data(), fraction.size());
            break;
        }
    }
    return out;
}

bool isDateMask(const QString& mask)
{
    bool letter = false;
    for (const QChar c : mask) {
        const QChar l = c.toLower();
        if (l == u'm' || l == u'd' || l == u'y')
            letter = true;
        else if (c != u'/' && c != u'-' && c != u' ' && c != u',' && c != u'.' && c != u':')
            return false;
    }
    return letter;
}

QString formatCell(const QString& text, const QString& mask, const QDate& today)
{
    if (mask.isEmpty() || text.isEmpty())
        return text;
    if (isDateMask(mask)) {
        const QDate date = parseDate(text, today);
        return date.isValid() ? formatDate(date, mask) : text;
    }
    if (isNumeric(text))
        return formatNumber(value(text), mask);
    return text;
}

QString numberText(double number)
{
    if (number == 0)
        return QStringLiteral("0"); // also for -0
    char buf[400];
    const double magnitude = std::fabs(number);
    // Plain notation over the range a user types; beyond it the shortest form,
    // which may carry an exponent that value() reads back.
    const bool plain = magnitude >= 1e-5 && magnitude < 1e15;
    const auto r = plain ? std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, number);
    return QString::fromLatin1(buf, r.ptr - buf);
}

QString numberTextWithBlank(double number)
{
    const QString t = numberText(number);
    return t.startsWith(u'-') ? t : QLatin1Char(' ') + t;
}

namespace {

// Windows-1252 for 0x80 to 0x9F; the five bytes it leaves undefined keep
// their own code as control characters.
constexpr std::array<char16_t, 32> High1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeHigh(char16_t u)
{
    for (std::size_t k = 0; k < High1252.size(); ++k)
        if (High1252[k] == u)
            return static_cast<char>(0x80 + k);
    return '?';
}

} // namespace

bool inWindows1252(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    // A '?' for anything but the question mark itself means no byte holds it.
    return !ch.isSurrogate() && encodeHigh(u) != '?';
}

namespace {
// Every byte's character, so decoding is one look-up per byte without a branch.
constexpr std::array<char16_t, 256> Decode1252 = [] {
    std::array<char16_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = (b & 0xE0) == 0x80 ? High1252[b - 0x80] : static_cast<char16_t>(b);
    return table;
}();
} // namespace

void decodeWindows1252(const char* in, qsizetype n, char16_t* out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(in);
    for (qsizetype k = 0; k < n; ++k)
        out[k] = Decode1252[bytes[k]];
}

QString fromWindows1252(const QByteArray& bytes)
{
    const qsizetype n = bytes.size();
    if (n == 0)
        return QString();
    QString out(n, Qt::Uninitialized);
    decodeWindows1252(bytes.constData(), n, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QByteArray toWindows1252(const QString& text)
{
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char* o = out.data();
    qsizetype w = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const char16_t u = in[k];
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            o[w++] = static_cast<char>(u);
        } else if (QChar::isHighSurrogate(u) && k + 1 < n && QChar::isLowSurrogate(in[k + 1])) {
            o[w++] = '?'; // one character outside the basic plane, one '?'
            ++k;
        } else {
            o[w++] = encodeHigh(u);
        }
    }
    out.resize(w);
    return out;
}

} // namespace Text
