#pragma once

#include "data/AppState.h"
#include "data/CaughtFailure.h"

#include <exception>
#include <functional>
#include <utility>

namespace mainapp {

// The edge of one event handler of the setup and statistics windows: nothing
// leaves it. The work keeps the number of the step it has reached in `step`.
namespace ReportedHandler {

using Work = std::function<void(int& step)>;
using Context = std::function<std::pair<int, int>()>;

// Runs the work; false, with what failed, when a failure left it.
inline bool attempt(const Work& work, int& step, Failure& failure)
{
    try {
        work(step);
        return true;
    } catch (const Failure& f) {
        failure = f;
    } catch (const std::exception& e) {
        failure = failureOf(e);
    }
    return false;
}

// A failure goes to the error report with the handler's message, the step
// and the context numbers as they are at that moment. False after a report.
inline bool run(AppState& state, const QString& message, const Work& work,
                const Context& context = nullptr)
{
    int step = 1;
    Failure failure;
    if (attempt(work, step, failure))
        return true;
    const std::pair<int, int> c = context ? context() : std::pair<int, int>{0, 0};
    state.ReportError(message, failure, step, c.first, c.second);
    return false;
}

// As run, but a failure shows a plain box (OK, program title) made by `text`
// from the failure and the step.
inline bool runPlain(AppState& state, const std::function<QString(const Failure&, int)>& text,
                     const Work& work)
{
    int step = 1;
    Failure failure;
    if (attempt(work, step, failure))
        return true;
    try {
        state.report.show(text(failure, step), 0);
    } catch (...) {
        // Nothing is left to report through.
    }
    return false;
}

} // namespace ReportedHandler

} // namespace mainapp
