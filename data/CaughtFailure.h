#pragma once

#include "data/Failure.h"

#include <exception>

// The failure being handled, inside a catch (...): a Failure as raised, and
// anything else (a bad_alloc, say) as an overflow with its own text, so it
// still reaches the operation's report.
inline Failure caughtFailure()
{
    try {
        throw;
    } catch (const Failure& f) {
        return f;
    } catch (const std::exception& e) {
        Failure f = Failure::fromNumber(FailureNumber::Overflow);
        if (e.what() && *e.what())
            f.text = QString::fromLocal8Bit(e.what());
        return f;
    } catch (...) {
        return Failure::fromNumber(FailureNumber::Overflow);
    }
}
