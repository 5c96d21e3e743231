#pragma once

#include "data/CategoryTable.h"

namespace mainapp {

// The last row of the table that holds anything, 0 when none does: the CSV
// export stops there and the import appends below it. The search starts at
// the last row ever written to, not at row 2000: nothing lies after it.
inline int lastUsedRow(const CategoryTable& data)
{
    for (int r = data.usedRows(); r >= 1; --r)
        if (!data.rowEmpty(r))
            return r;
    return 0;
}

} // namespace mainapp
