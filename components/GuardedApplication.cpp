#include "components/GuardedApplication.h"

#include "data/Failure.h"

#include <exception>
#include <new>

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    Failure escaped;
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& f) {
        escaped = f;
    } catch (const std::bad_alloc&) {
        escaped = Failure::fromNumber(7);
        escaped.text = QStringLiteral("Out of memory");
    } catch (const std::exception&) {
        escaped = Failure::fromNumber(FailureNumber::SubscriptOutOfRange);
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
