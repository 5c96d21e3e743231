/*
 * Builds one line of text from a failure, shows it in the message box and hands back the box's
 * answer. The overload taking a Failure unpacks its text and number for the main one. When
 * building or showing the text fails in turn, a second, simpler box names that inner failure and
 * the stage reached. Whatever this second box raises is swallowed, so reporting ends there.
 */
#include "data/ErrorReport.h"

#include "data/CaughtFailure.h"
#include "data/MessageBox.h"

#include <exception>

namespace {
// The old report wrote 16-bit context numbers; wider values wrap as they did.
int asShort(int v)
{
    // 40000 becomes -25536.
    return static_cast<qint16>(v);
}

QString withLeadingBlank(long long v)
{
    // 7 gives " 7" and -7 gives "-7", so the sign takes the blank's place.
    return v < 0 ? QString::number(v) : QStringLiteral(" ") + QString::number(v);
}
} // namespace

ErrorReport::ErrorReport(MessageBox& box, QString errorTitle, QString programTitle)
    : box_(box), errorTitle_(std::move(errorTitle)), programTitle_(std::move(programTitle))
{
}

QString ErrorReport::buildText(const QString& message, const QString& failureText,
                               int failureNumber, int stepNumber, int context1, int context2,
                               const QString& extra)
{
    // "Save", "Disk full", 61, step 3 and contexts 0 and 0 give "Save:  Disk full (Error
    // #61-3-0-0) ", the last blank staying even when extra is empty. The step alone is not
    // narrowed to 16 bits.
    return message + QStringLiteral(":  ") + failureText + QStringLiteral(" (Error #") +
           QString::number(asShort(failureNumber)) + QLatin1Char('-') +
           QString::number(stepNumber) + QLatin1Char('-') + QString::number(asShort(context1)) +
           QLatin1Char('-') + QString::number(asShort(context2)) + QStringLiteral(") ") + extra;
}

int ErrorReport::ReportError(const QString& message, const QString& failureText, int failureNumber,
                             int stepNumber, int context1, int context2, int buttons,
                             const QString& extra)
{
    int step = 1;
    try {
        const QString text =
            buildText(message, failureText, failureNumber, stepNumber, context1, context2, extra);
        // A failure from here on is reported as stage 2, showing; an earlier one as stage 1,
        // building.
        step = 2;
        return box_.show(text, buttons, errorTitle_);
    } catch (const Failure& inner) {
        showHandlerFailure(inner, step);
    } catch (const std::exception& inner) {
        showHandlerFailure(failureOf(inner), step);
    }
    // Reached only after one of the handlers ran: the caller gets 0 in place of the box's answer.
    return 0;
}

void ErrorReport::showHandlerFailure(const Failure& inner, int step)
{
    try {
        box_.show(QStringLiteral("Error with error handler: ") + inner.text +
                      QStringLiteral(", Error # ") + withLeadingBlank(inner.number) +
                      QLatin1Char('-') + withLeadingBlank(step),
                  0, programTitle_);
    } catch (...) {
        // Nothing is left to report through.
    }
}

int ErrorReport::ReportError(const QString& message, const Failure& failure, int stepNumber,
                             int context1, int context2, int buttons, const QString& extra)
{
    return ReportError(message, failure.text, failure.number, stepNumber, context1, context2,
                       buttons, extra);
}

int ErrorReport::show(const QString& text, int style, const QString& title)
{
    return box_.show(text, style, title.isEmpty() ? programTitle_ : title);
}
