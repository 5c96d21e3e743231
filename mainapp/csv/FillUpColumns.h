#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace mainapp {

// The columns of a fill-up file, found by the header names the fuel exports
// of the common programs use (Ruvex's own, LubeLogger, Fuelly, Fuelio and a
// plain "date, odometer, gallons or litres, price or total cost, notes"
// file), case, blanks and order not mattering; and the units the names show.
class FillUpColumns {
public:
    enum Role {
        Date,
        StartReading,
        EndReading, // the odometer of the fill-up
        Distance,   // the distance since the fill-up before
        Volume,
        UnitPrice,
        TotalCost,
        Notes,
        Partial,
        Full, // the opposite of Partial
        Missed,
        Mark, // Ruvex's own: "Partial", "Missed" or nothing
        RoleCount
    };
    enum class Distances { Miles, Kilometres, Hours };
    enum class Volumes { UsGallons, ImperialGallons, Litres };

    explicit FillUpColumns(const QStringList& header);

    // The field index of a role in a record, -1 when the file has none.
    int column(Role role) const { return columns_.at(role); }
    bool has(Role role) const { return column(role) >= 0; }
    // The header name found for a role.
    QString name(Role role) const;

    // "Ruvex", "LubeLogger", "Fuelly", "Fuelio" or "Plain".
    QString layout() const { return layout_; }
    // The units the names show (miles and US gallons when they show none).
    Distances distances() const { return distances_; }
    Volumes volumes() const { return volumes_; }
    // Whether the names said so, rather than the defaults.
    bool distancesNamed() const { return distancesNamed_; }
    bool volumesNamed() const { return volumesNamed_; }

    static QString roleCaption(Role role);
    static QString normalised(const QString& name);

private:
    void findUnits(const QStringList& names);

    std::array<int, RoleCount> columns_{};
    QStringList header_;
    QString layout_;
    Distances distances_ = Distances::Miles;
    Volumes volumes_ = Volumes::UsGallons;
    bool distancesNamed_ = false;
    bool volumesNamed_ = false;
};

} // namespace mainapp
