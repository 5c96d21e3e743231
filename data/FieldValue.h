#pragma once

#include <QString>

// One field of a record: a text, a number (a file field written without
// quotes) or nothing. Nothing and the empty text are both empty, but they are
// written differently.
//
// A field read from a file keeps its bytes as the file held them whenever
// writing its value would give other ones (an unquoted text, blanks around
// it, "-0", "1e308", "0012"), so a field nobody changed is written back
// exactly as read. Every change of the value drops them.
class FieldValue {
public:
    enum class Kind : unsigned char { Nothing, Text, Number };

    FieldValue() = default;
    static FieldValue text(QString t)
    {
        FieldValue v;
        v.kind_ = Kind::Text;
        v.text_ = std::move(t);
        return v;
    }
    static FieldValue number(double n)
    {
        FieldValue v;
        v.kind_ = Kind::Number;
        v.number_ = n;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isNothing() const { return kind_ == Kind::Nothing; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isEmpty() const
    {
        return kind_ == Kind::Nothing || (kind_ == Kind::Text && text_.isEmpty());
    }

    // The field as text: a number in its shortest form, nothing as "".
    QString toText() const;
    // The numeric value of the field (leading number of a text, 0 for nothing).
    double value() const;
    double numberValue() const { return number_; }
    // A number the whole field forms (a number, or a text that is numeric);
    // 0 otherwise, so a width like "12abc" falls out of range as a word does.
    double numericValue() const;
    const QString& textValue() const { return text_; }

    // In-place forms of the above, for readers that fill a table over and
    // over: the field's own text buffer is reused when it is not shared.
    void clear()
    {
        if (kind_ != Kind::Nothing) {
            kind_ = Kind::Nothing;
            number_ = 0;
            text_ = QString();
        }
        dropSource();
    }
    void setText(QString t)
    {
        kind_ = Kind::Text;
        number_ = 0;
        text_ = std::move(t);
        dropSource();
    }
    void setNumber(double n)
    {
        kind_ = Kind::Number;
        number_ = n;
        text_ = QString();
        dropSource();
    }
    // The text of `n` Windows-1252 bytes.
    void setWindows1252Text(const char* bytes, qsizetype n);
    // The `n` characters of `whole` from `from` on, sharing its buffer
    // instead of copying them: a reader that decoded a whole file once hands
    // out its fields without allocating one string each. Changing the text
    // later copies it first, as for any shared string.
    void setSharedText(const QString& whole, qsizetype from, qsizetype n);

    // The field's bytes as read (decoded as Windows-1252), written back in
    // place of the value; null when the value writes them itself.
    const QString& source() const { return source_; }
    bool hasSource() const { return !source_.isNull(); }
    // Keeps `n` characters of `whole` from `from` on as the field's source,
    // sharing its buffer. Call after the value is set.
    void keepSource(const QString& whole, qsizetype from, qsizetype n);
    // The value alone, written in its own form from now on (a converted
    // field of another file's format).
    void forgetSource() { dropSource(); }

    // Equal values; how they were written in a file does not count.
    bool operator==(const FieldValue& o) const;

private:
    void dropSource()
    {
        if (!source_.isNull())
            source_ = QString();
    }
    static QString sharedSlice(const QString& whole, qsizetype from, qsizetype n);

    Kind kind_ = Kind::Nothing;
    double number_ = 0;
    QString text_;
    QString source_;
};
