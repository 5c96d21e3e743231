#pragma once

#include "data/FieldValue.h"

#include <vector>

// The rows of one category: 2000 rows by 9 fields, both numbered from 1,
// addressed field first as (field, row).
class CategoryTable {
public:
    static constexpr int Rows = 2000;
    static constexpr int Fields = 9;

    CategoryTable() : cells_(static_cast<size_t>(Rows * Fields)), marked_(Rows + 1, 0) {}
    // A copy is another table: what was worked out from the original (the
    // fill-ups' spans) is not taken for the copy's.
    CategoryTable(const CategoryTable& other);
    CategoryTable& operator=(const CategoryTable& other);
    CategoryTable(CategoryTable&& other) noexcept;
    CategoryTable& operator=(CategoryTable&& other) noexcept;
    ~CategoryTable() = default;

    FieldValue& operator()(int field, int row)
    {
        const size_t i = index(field, row);
        touch(row);
        return cells_[i];
    }
    const FieldValue& operator()(int field, int row) const { return cells_[index(field, row)]; }

    // Fields 1 to 9 of a row, at indexes 0 to 8.
    FieldValue* row(int row)
    {
        const size_t i = index(1, row);
        touch(row);
        return &cells_[i];
    }
    const FieldValue* row(int row) const { return &cells_[index(1, row)]; }

    // The field's text (a number in shortest form, nothing as "").
    QString text(int field, int row) const { return (*this)(field, row).toText(); }
    double value(int field, int row) const { return (*this)(field, row).value(); }

    // No row after this one holds anything (it may itself be empty).
    int usedRows() const { return used_; }

    // Which table this is and how often it may have changed: the pair is
    // never the same for two different contents, so a figure worked out from
    // all the rows can be kept until it changes.
    quint64 identity() const { return identity_; }
    quint64 changes() const { return changes_; }

    // True when fields 1 to `lastField` of the row are all empty.
    bool rowEmpty(int row, int lastField = 8) const;
    void clear();
    void clearRow(int row);
    // Empties fields `field` to 9 of `row` and every row after it.
    void clearFrom(int row, int field);

private:
    static size_t index(int field, int row)
    {
        if (field < 1 || field > Fields || row < 1 || row > Rows)
            throwOutOfRange();
        return static_cast<size_t>(row - 1) * Fields + static_cast<size_t>(field - 1);
    }
    [[noreturn]] static void throwOutOfRange();
    // Every way to change a field passes through here, so the rows that may
    // hold anything are known: emptying the table (once per load) costs only
    // those, not all 18,000 fields.
    void touch(int row)
    {
        ++changes_;
        if (!marked_[static_cast<size_t>(row)]) {
            marked_[static_cast<size_t>(row)] = 1;
            touched_.push_back(row);
        }
        if (row > used_)
            used_ = row;
    }
    void emptyRow(int row, int fromField);

    std::vector<FieldValue> cells_;
    // One byte a row, not a bit: a mark is set on every write to a field.
    std::vector<unsigned char> marked_;
    std::vector<int> touched_;
    // No row after this one holds anything.
    int used_ = 0;
    quint64 identity_ = nextIdentity();
    quint64 changes_ = 0;
    static quint64 nextIdentity();
};
