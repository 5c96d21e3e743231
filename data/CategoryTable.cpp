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
    // Most cells hold nothing already; those cost no string work.
    for (FieldValue& v : cells_)
        v.clear();
}

void CategoryTable::clearRow(int row)
{
    for (int f = 1; f <= Fields; ++f)
        (*this)(f, row).clear();
}

void CategoryTable::clearFrom(int row, int field)
{
    if (row > Rows)
        return;
    for (auto it = cells_.begin() + static_cast<std::ptrdiff_t>(index(field, row));
         it != cells_.end(); ++it)
        it->clear();
}

void CategoryTable::throwOutOfRange()
{
    raiseFailure(FailureNumber::SubscriptOutOfRange);
}
