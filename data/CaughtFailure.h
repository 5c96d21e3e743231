#pragma once

#include "data/Failure.h"

#include <exception>
#include <new>

// The one translation of what the program itself throws into the failure an
// operation reports: memory that ran out is the platform's out of memory,
// any other slip an overflow under the exception's own text. Every edge that
// catches more than a Failure goes through it, so the same slip always gives
// the same number.
inline Failure failureOf(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return Failure::fromNumber(FailureNumber::OutOfMemory);
    Failure f = Failure::fromNumber(FailureNumber::Overflow);
    if (e.what() && *e.what())
        f.text = QString::fromLocal8Bit(e.what());
    return f;
}

// The failure being handled, inside a catch (...): a Failure as raised, and
// anything else through failureOf, so it still reaches the operation's report.
inline Failure caughtFailure()
{
    try {
        throw;
    } catch (const Failure& f) {
        return f;
    } catch (const std::exception& e) {
        return failureOf(e);
    } catch (...) {
        return Failure::fromNumber(FailureNumber::Overflow);
    }
}
