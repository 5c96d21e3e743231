#include "ScriptedMessageBox.h"

#include "Failure.h"

int ScriptedMessageBox::show(const QString& text, int style, const QString& title)
{
    if (failWith) {
        const int n = failWith;
        failWith = 0;
        raiseFailure(n);
    }
    shown.append({text, style, title});
    if (answers.isEmpty()) {
        unexpected.append(text);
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
