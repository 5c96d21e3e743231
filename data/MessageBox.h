#pragma once

#include <QString>

// The one way every routine shows a message box. Styles and answers keep the
// old platform's numbers: 0 OK; 16 OK critical; 48 OK exclamation; 64 OK
// information; 33 OK/Cancel question; 49 OK/Cancel exclamation; 65 OK/Cancel
// information; 35 Yes/No/Cancel question; 36 Yes/No question; 52 Yes/No
// exclamation; adding 256 makes the second button the default (the first is
// otherwise). Answers: 1 OK, 2 Cancel, 6 Yes, 7 No.
// The widget implementation lives with the components; tests script it.
class MessageBox {
public:
    enum Style {
        Ok = 0,
        OkCritical = 16,
        OkExclamation = 48,
        OkInformation = 64,
        OkCancelQuestion = 33,
        OkCancelExclamation = 49,
        OkCancelInformation = 65,
        YesNoCancelQuestion = 35,
        YesNoQuestion = 36,
        YesNoExclamation = 52,
        SecondButtonDefault = 256,
    };
    enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

    virtual ~MessageBox() = default;
    // An empty title means the program title.
    virtual int show(const QString& text, int style, const QString& title) = 0;
};
