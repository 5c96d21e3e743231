#pragma once

#include "data/Failure.h"

#include <QString>

class MessageBox;

// The program's only error channel: one box built from the operation's message,
// the failure, the step reached and two context numbers.
class ErrorReport {
public:
    ErrorReport(MessageBox& box, QString errorTitle, QString programTitle);

    int ReportError(const QString& message, const QString& failureText, int failureNumber,
                    int stepNumber, int context1, int context2, int buttons = 0,
                    const QString& extra = QString());
    int ReportError(const QString& message, const Failure& failure, int stepNumber, int context1,
                    int context2, int buttons = 0, const QString& extra = QString());

    // Shows a box titled with the program title (an empty title passed on).
    int show(const QString& text, int style = 0, const QString& title = QString());

    static QString buildText(const QString& message, const QString& failureText, int failureNumber,
                             int stepNumber, int context1, int context2, const QString& extra);

    MessageBox& box() { return box_; }
    const QString& programTitle() const { return programTitle_; }
    const QString& errorTitle() const { return errorTitle_; }

private:
    void showHandlerFailure(const Failure& inner, int step);

    MessageBox& box_;
    QString errorTitle_;
    QString programTitle_;
};
