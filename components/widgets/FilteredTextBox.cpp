#include "components/widgets/FilteredTextBox.h"

#include <QValidator>

#include <algorithm>

// The text box runs every change through its validator, which may rewrite it:
// the part that differs from the text last accepted is what was put in, and
// only that part passes the filter, so characters the box was filled with stay.
class CharacterFilterValidator : public QValidator {
public:
    explicit CharacterFilterValidator(QObject* parent) : QValidator(parent) {}

    FilteredTextBox::Filter filter;
    bool bypass = false;

    State validate(QString& input, int& pos) const override
    {
        if (bypass || !filter) {
            accepted_ = input;
            return Acceptable;
        }
        qsizetype prefix = 0;
        const qsizetype common = std::min(input.size(), accepted_.size());
        while (prefix < common && input.at(prefix) == accepted_.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix &&
               input.at(input.size() - 1 - suffix) == accepted_.at(accepted_.size() - 1 - suffix))
            ++suffix;
        const qsizetype insertedEnd = input.size() - suffix;
        if (insertedEnd > prefix) {
            QString kept;
            for (qsizetype i = prefix; i < insertedEnd; ++i) {
                int code = 0;
                try {
                    code = filter(input.at(i).unicode());
                } catch (...) {
                    // The filter reports its own failures; nothing may leave
                    // the text box's own handling.
                }
                if (code >= 32)
                    kept.append(QChar(code));
            }
            if (kept.size() != insertedEnd - prefix || kept != input.mid(prefix, kept.size())) {
                const qsizetype cursorAfter = pos >= insertedEnd ? pos - insertedEnd : -1;
                input = input.left(prefix) + kept + input.mid(insertedEnd);
                pos = static_cast<int>(cursorAfter >= 0 ? prefix + kept.size() + cursorAfter
                                                        : std::min<qsizetype>(pos, input.size()));
            }
        }
        accepted_ = input;
        return Acceptable;
    }

private:
    mutable QString accepted_;
};

FilteredTextBox::FilteredTextBox(QWidget* parent)
    : QLineEdit(parent), validator_(new CharacterFilterValidator(this))
{
    setValidator(validator_);
}

void FilteredTextBox::setFilter(Filter filter)
{
    validator_->filter = std::move(filter);
}

void FilteredTextBox::setUnfilteredText(const QString& text)
{
    validator_->bypass = true;
    setText(text);
    validator_->bypass = false;
}
