#pragma once

#include "CategoryTable.h"

// The last row of the table that holds anything, 0 when none does: the CSV
// export stops there and the import appends below it.
inline int LastUsedRow(const CategoryTable& data)
{
    for (int r = CategoryTable::Rows; r >= 1; --r)
        if (!data.rowEmpty(r))
            return r;
    return 0;
}
