#pragma once

#include <QString>

#include <array>

// The fewest rows the main table may be given (slot 9 and the row count of
// the advanced setup).
inline constexpr int MinTableRows = 50;

// The 50 text slots of the preferences file, numbered from 1.
class Settings {
public:
    static constexpr int SlotCount = 50;

    // A slot outside 1 to 50 raises failure 9 (subscript out of range), as
    // every table of the program does.
    QString& operator[](int slot) { return slots_[index(slot)]; }
    const QString& operator[](int slot) const { return slots_[index(slot)]; }
    // The value of a slot: the number its leading characters form, 0 when none.
    double value(int slot) const;
    bool isHour() const { return (*this)[25] == QLatin1String("Hour"); }
    void clear() { slots_.fill(QString()); }

private:
    static size_t index(int slot);

    std::array<QString, SlotCount + 1> slots_{};
};
