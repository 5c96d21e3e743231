/*
 * Prepares a graph state with a vehicle already chosen and writes that vehicle's category files
 * through FieldWriter. The base GraphFolder supplies the temporary folder and the fixed date
 * before this constructor fills in settings and options. The static writers use the current
 * directory, so they belong after construction.
 */
#include "tests/support/graphs/GraphVehicle.h"

#include "data/FieldWriter.h"

namespace {
const QStringList DefaultNames = {"Fuel",    "Maintenance",  "Repairs", "Insurance",
                                  "License", "Depreciation", "Washes",  "Other"};
} // namespace

GraphVehicle::GraphVehicle()
{
    state.settings[7] = "Work Truck";
    state.settings[8] = "16711680";
    // Category 1 goes to slot 14 and category 8 to slot 21.
    for (int c = 1; c <= 8; ++c)
        state.settings[13 + c] = DefaultNames[c - 1];
    state.settings[22] = "CAR";
    state.settings[25] = "Mile";
    state.GraphOptions[GraphOption::ThickLines] = 1;
    state.GraphOptions[GraphOption::YOriginZero] = 1;
    state.GraphOptions[GraphOption::StackedBars] = 1;
}

void GraphVehicle::writeCategory(int c, const QList<QStringList>& rows)
{
    FieldWriter w;
    w.text("Work Truck");
    w.text("1/1/1995");
    w.text("1000");
    w.endRecord();
    for (const QStringList& row : rows) {
        // Exactly 8 fields are written per row: short rows are filled up with nothing(), an empty
        // text is treated like a missing one, and fields past the eighth are dropped.
        for (int f = 0; f < 8; ++f) {
            if (f < row.size() && !row[f].isEmpty())
                w.text(row[f]);
            else
                w.nothing();
        }
        w.endRecord();
    }
    TestDir::write(QStringLiteral("CAR.DT%1").arg(c), w.bytes());
}

void GraphVehicle::writeCategories(const QVariantMap& files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        QList<QStringList> rows;
        for (const QVariant& row : it.value().toList())
            rows.append(row.toStringList());
        writeCategory(it.key().toInt(), rows);
    }
}
