#pragma once

#include <QLineEdit>

#include <functional>

class CharacterFilterValidator;

// A text box whose key filter sees every character put into it, typed, pasted
// or dropped alike: the filter returns the code to put in (the same, another,
// or 0 to discard it). Line breaks and other control characters never become
// text; they stay editing keys.
class FilteredTextBox : public QLineEdit {
    Q_OBJECT
public:
    using Filter = std::function<int(int code)>;

    explicit FilteredTextBox(QWidget* parent = nullptr);

    void setFilter(Filter filter);
    // Shows a text as it is (filled from the settings), without the filter.
    void setUnfilteredText(const QString& text);

private:
    CharacterFilterValidator* validator_;
};
