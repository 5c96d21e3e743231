#include "Settings.h"

#include "Text.h"

double Settings::value(int slot) const
{
    return Text::value((*this)[slot]);
}
