#pragma once

#include "data/CaughtFailure.h"
#include "data/ProgramState.h"

#include <exception>
#include <functional>
#include <utility>

// The numbered steps of an operation that goes on with its next step after a
// failed one (start-up, Save, Recalculate...): each failure is reported with
// the operation's message, the step it reached and the operation's context
// numbers as they are at that moment.
class ContinuingSteps {
public:
    using Context = std::function<std::pair<int, int>()>;

    ContinuingSteps(ProgramState& state, QString message, Context context = nullptr)
        : ContinuingSteps(state.report, std::move(message), std::move(context))
    {
    }
    ContinuingSteps(ErrorReport& report, QString message, Context context = nullptr)
        : report_(report), message_(std::move(message)), context_(std::move(context))
    {
    }

    // Runs before each report (to restore the normal pointer, say).
    void setBeforeReport(std::function<void()> f) { beforeReport_ = std::move(f); }

    void operator()(int step, const std::function<void()>& work)
    {
        try {
            work();
        } catch (const Failure& failure) {
            report(step, failure);
        } catch (const std::exception& e) {
            // A slip of the program's own (no Failure raised) is still this
            // step's failure, not the end of the program.
            report(step, failureOf(e));
        }
    }

private:
    void report(int step, const Failure& failure)
    {
        if (beforeReport_)
            beforeReport_();
        const std::pair<int, int> c = context_ ? context_() : std::pair<int, int>{0, 0};
        report_.ReportError(message_, failure, step, c.first, c.second);
    }

    ErrorReport& report_;
    QString message_;
    Context context_;
    std::function<void()> beforeReport_;
};
