#include "CategoryTable.h"

#include "Failure.h"

bool CategoryTable::rowEmpty(int row, int lastField) const
{
    for (int f = 1; f <= lastField; ++f) {
        if (!(*this)(f, row).isEmpty())
            return false;
    }
    return true;
}

void CategoryTable::clear()
{
    std::fill(cells_.begin(), cells_.end(), FieldValue());
}

void CategoryTable::clearRow(int row)
{
    for (int f = 1; f <= Fields; ++f)
        (*this)(f, row) = FieldValue();
}

void CategoryTable::throwOutOfRange()
{
    raiseFailure(FailureNumber::SubscriptOutOfRange);
}
