#include "FieldValue.h"

#include "Text.h"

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

bool FieldValue::operator==(const FieldValue& o) const
{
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
