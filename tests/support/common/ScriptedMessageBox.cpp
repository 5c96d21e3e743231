#include "tests/support/common/ScriptedMessageBox.h"

#include "data/Failure.h"

#include <QTest>

int ScriptedMessageBox::show(const QString& text, int style, const QString& title)
{
    if (failWith) {
        const int n = failWith;
        failWith = 0;
        raiseFailure(n);
    }
    shown.append({text, style, title});
    if (onShow)
        onShow(shown.last());
    if (real)
        return real->show(text, style, title);
    if (answers.isEmpty()) {
        unexpected.append(text);
        // A box nobody expected fails the test that raised it, wherever it
        // came from; a test that looks at such boxes itself says so.
        if (!allowUnexpected)
            QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + text), __FILE__,
                         __LINE__);
        return MessageBox::AnswerOk;
    }
    return answers.takeFirst();
}

QStringList ScriptedMessageBox::texts() const
{
    QStringList list;
    for (const Shown& s : shown)
        list.append(s.text);
    return list;
}
