#pragma once

#include "data/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Stands in for the message box in tests: records every box and returns the
// answers queued with expect(). A box nobody expected is recorded in
// `unexpected`, answered OK, and fails the running test unless
// `allowUnexpected` is set.
class ScriptedMessageBox : public MessageBox {
public:
    struct Shown {
        QString text;
        int style;
        QString title;
    };

    int show(const QString& text, int style, const QString& title) override;

    void expect(int answer) { answers.append(answer); }
    void expect(std::initializer_list<int> list)
    {
        for (int a : list)
            answers.append(a);
    }
    void reset()
    {
        shown.clear();
        answers.clear();
        unexpected.clear();
    }
    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }

    QList<Shown> shown;
    QList<int> answers;
    QStringList unexpected;
    bool allowUnexpected = false;
    // Called as each box comes up, before it is answered (what the window
    // shows while the question is asked).
    std::function<void(const Shown&)> onShow;
    // When set, show() raises this failure number (to test the report's own
    // failure path) before answering.
    int failWith = 0;
    // When set, each box is recorded and then shown for real through it, to
    // be answered with keys as a user does (nothing queued is used).
    MessageBox* real = nullptr;
};
