/*
 * Sets up the graph state for one vehicle and writes its category files as raw bytes. The
 * constructor fills settings and options in memory only; a test then calls writeCategories, which
 * passes each map entry to writeCategory. Both write to the current directory, so a GraphSession
 * must be alive to keep them in its temporary folder.
 */
#include "GraphSession.h"

#include "Text.h"

namespace {
const QStringList DefaultNames = {"Fuel",    "Maintenance",  "Repairs", "Insurance",
                                  "License", "Depreciation", "Washes",  "Other"};

// An empty field gets no quotes: the row {"a", "", "c"} becomes "a",,"c",,,,, once writeCategory
// has filled it up to 8 fields.
QByteArray Quoted(const QString& field)
{
    return field.isEmpty() ? QByteArray() : "\"" + Text::toWindows1252(field) + "\"";
}
} // namespace

GraphSession::GraphSession()
{
    state.today = [] { return QDate(1999, 6, 1); };
    state.settings[7] = "Work Truck";
    state.settings[8] = "16711680";
    // The names go into slots 14 to 21.
    for (int c = 1; c <= 8; ++c)
        state.settings[13 + c] = DefaultNames[c - 1];
    state.settings[22] = "CAR";
    state.settings[25] = "Mile";
    // the options a graph starts from: thick lines, y origin at zero, stacked
    state.GraphOptions[3] = 1;
    state.GraphOptions[4] = 1;
    state.GraphOptions[5] = 1;
}

void GraphSession::writeCategory(int c, const QList<QStringList>& rows)
{
    QByteArray bytes = "\"Work Truck\",\"1/1/1995\",\"1000\"\r\n";
    for (const QStringList& row : rows) {
        QByteArrayList fields;
        for (int f = 0; f < 8; ++f)
            fields.append(Quoted(f < row.size() ? row[f] : QString()));
        bytes += fields.join(',') + "\r\n";
    }
    TestDir::write(QStringLiteral("CAR.DT%1").arg(c), bytes);
}

void GraphSession::writeCategories(const QVariantMap& files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        QList<QStringList> rows;
        for (const QVariant& row : it.value().toList())
            rows.append(row.toStringList());
        // A key that is not a number turns into 0 and would write CAR.DT0.
        writeCategory(it.key().toInt(), rows);
    }
}
