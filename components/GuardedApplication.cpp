#include "components/GuardedApplication.h"

#include "data/CaughtFailure.h"

#include <exception>

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    Failure escaped;
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& f) {
        escaped = f;
    } catch (const std::exception& e) {
        escaped = failureOf(e);
    } catch (...) {
        escaped = Failure::fromNumber(FailureNumber::Overflow);
    }
    if (reporter_) {
        try {
            reporter_(escaped);
        } catch (...) {
            // Nothing more can be said: the program goes on without the report.
        }
    }
    return false;
}
