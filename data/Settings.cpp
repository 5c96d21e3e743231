/*
 * Backs slot access: index() checks the number before the array is touched, for value() too.
 */
#include "data/Settings.h"

#include "data/Failure.h"
#include "data/Text.h"

double Settings::value(int slot) const
{
    return Text::value((*this)[slot]);
}

size_t Settings::index(int slot)
{
    if (slot < 1 || slot > SlotCount)
        raiseFailure(FailureNumber::SubscriptOutOfRange);
    return static_cast<size_t>(slot);
}
