/*
 * Converts a field's value to text or to a number, and fills its strings either by decoding bytes
 * into a buffer of its own or by pointing into a larger decoded string. Such slices share
 * ownership of the whole buffer, so it lives as long as one field still uses it.
 */
#include "data/FieldValue.h"

#include "data/Text.h"

QString FieldValue::toText() const
{
    switch (kind_) {
    case Kind::Text:
        return text_;
    case Kind::Number:
        return Text::numberText(number_);
    case Kind::Nothing:
        break;
    }
    return QString();
}

double FieldValue::value() const
{
    switch (kind_) {
    case Kind::Text:
        return Text::value(text_);
    case Kind::Number:
        return number_;
    case Kind::Nothing:
        break;
    }
    return 0;
}

void FieldValue::setWindows1252Text(const char* bytes, qsizetype n)
{
    kind_ = Kind::Text;
    number_ = 0;
    dropSource();
    if (n == 0) {
        text_ = QString();
        return;
    }
    // A buffer far larger than needed is let go, so one huge field does not
    // pin its memory in the table for good.
    const bool reuse =
        text_.isDetached() && n <= text_.capacity() && text_.capacity() <= 2 * n + 64;
    // For 10 bytes, a buffer with room for 10 to 84 characters is reused. A shared one never is,
    // since other fields may be slices of it.
    if (reuse) {
        if (text_.size() != n)
            text_.resize(n);
    } else
        text_ = QString(n, Qt::Uninitialized);
    Text::decodeWindows1252(bytes, n, reinterpret_cast<char16_t*>(text_.data()));
}

void FieldValue::setSharedText(const QString& whole, qsizetype from, qsizetype n)
{
    if (n == 0 || whole.isNull()) {
        setWindows1252Text(nullptr, 0);
        return;
    }
    kind_ = Kind::Text;
    number_ = 0;
    dropSource();
    text_ = sharedSlice(whole, from, n);
}

QString FieldValue::sharedSlice(const QString& whole, qsizetype from, qsizetype n)
{
    // One more owner of the buffer, pointing at the slice inside it.
    QString::DataPointer& all = const_cast<QString&>(whole).data_ptr();
    // The QString built below takes over a reference without adding one, so the count goes up
    // first; otherwise the buffer would be freed while still in use.
    all.d_ptr()->ref();
    // No terminating zero follows the slice, so its text must be read by size.
    return QString(QString::DataPointer(all.d_ptr(), all.data() + from, n));
}

void FieldValue::keepSource(const QString& whole, qsizetype from, qsizetype n)
{
    // An empty source stays null, so hasSource() is false and the field is written from its value.
    if (n == 0 || whole.isNull()) {
        dropSource();
        return;
    }
    source_ = sharedSlice(whole, from, n);
}

double FieldValue::numericValue() const
{
    if (kind_ == Kind::Number)
        return number_;
    if (kind_ == Kind::Text && Text::isNumeric(text_))
        return Text::value(text_);
    return 0;
}

bool FieldValue::operator==(const FieldValue& o) const
{
    // Nothing and an empty text are unequal here, though isEmpty() is true for both.
    if (kind_ != o.kind_)
        return false;
    switch (kind_) {
    case Kind::Text:
        return text_ == o.text_;
    case Kind::Number:
        return number_ == o.number_;
    case Kind::Nothing:
        break;
    }
    return true;
}
