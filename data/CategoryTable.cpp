/*
 * Copies, moves and empties the table while keeping its bookkeeping true: a row is marked exactly
 * when it is listed in touched_, and used_ is no lower than any listed row. Emptying walks that
 * list instead of the whole table. Changes made here also move the identity or the change count,
 * so figures kept for the old contents are not reused.
 */
#include "data/CategoryTable.h"

#include "data/Failure.h"

#include <algorithm>
#include <atomic>

quint64 CategoryTable::nextIdentity()
{
    static std::atomic<quint64> next{1};
    // Only uniqueness matters, so relaxed order is enough.
    return next.fetch_add(1, std::memory_order_relaxed);
}

CategoryTable::CategoryTable(const CategoryTable& other)
    : cells_(other.cells_), marked_(other.marked_), touched_(other.touched_), used_(other.used_)
{
}

CategoryTable& CategoryTable::operator=(const CategoryTable& other)
{
    if (this != &other) {
        cells_ = other.cells_;
        marked_ = other.marked_;
        touched_ = other.touched_;
        used_ = other.used_;
        // The new identity lets the count restart at 0 without repeating an earlier pair.
        identity_ = nextIdentity();
        changes_ = 0;
    }
    return *this;
}

CategoryTable::CategoryTable(CategoryTable&& other) noexcept
    : cells_(std::move(other.cells_)), marked_(std::move(other.marked_)),
      touched_(std::move(other.touched_)), used_(other.used_)
{
    other.identity_ = nextIdentity();
}

CategoryTable& CategoryTable::operator=(CategoryTable&& other) noexcept
{
    if (this != &other) {
        cells_ = std::move(other.cells_);
        marked_ = std::move(other.marked_);
        touched_ = std::move(other.touched_);
        used_ = other.used_;
        identity_ = nextIdentity();
        changes_ = 0;
        other.identity_ = nextIdentity();
    }
    return *this;
}

bool CategoryTable::rowEmpty(int row, int lastField) const
{
    for (int f = 1; f <= lastField; ++f) {
        if (!(*this)(f, row).isEmpty())
            return false;
    }
    return true;
}

void CategoryTable::emptyRow(int row, int fromField)
{
    // Bypasses touch, so callers count the change and keep the marks themselves.
    FieldValue* cells = &cells_[static_cast<size_t>(row - 1) * Fields];
    for (int f = fromField - 1; f < Fields; ++f)
        cells[f].clear();
}

void CategoryTable::clear()
{
    ++changes_;
    for (const int row : touched_) {
        emptyRow(row, 1);
        marked_[static_cast<size_t>(row)] = 0;
    }
    touched_.clear();
    used_ = 0;
}

void CategoryTable::clearRow(int row)
{
    // Goes through touch, so the row stays listed though empty, and used_ may even rise to it.
    for (int f = 1; f <= Fields; ++f)
        (*this)(f, row).clear();
}

void CategoryTable::clearFrom(int row, int field)
{
    // A load that filled all 2000 rows ends at row 2001, with nothing left to empty.
    if (row > Rows)
        return;
    // Called only for its range check, before anything changes.
    index(field, row);
    ++changes_;
    if (marked_[static_cast<size_t>(row)])
        emptyRow(row, field);
    // The rows after it go out of the list; the row itself stays in it while
    // its first fields may still hold something.
    const auto kept = std::partition(touched_.begin(), touched_.end(),
                                     [&](int r) { return r < row || (r == row && field > 1); });
    for (auto it = kept; it != touched_.end(); ++it) {
        emptyRow(*it, 1);
        marked_[static_cast<size_t>(*it)] = 0;
    }
    touched_.erase(kept, touched_.end());
    // With rows 1, 2 and 5 listed, clearFrom(2, 4) keeps 1 and 2, so used_ becomes 2; from field 1
    // it would be 1.
    used_ = 0;
    for (const int r : touched_)
        used_ = std::max(used_, r);
}

void CategoryTable::throwOutOfRange()
{
    raiseFailure(FailureNumber::SubscriptOutOfRange);
}
