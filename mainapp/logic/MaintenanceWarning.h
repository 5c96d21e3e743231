#pragma once

#include <QColor>

class AppState;

namespace mainapp {

// The maintenance warning: the highest reading of the fuel table, the next
// open schedule of the maintenance table, and the state kept in slot 43
// ("0" none, "1" due, "2" approaching). No widget code lives here: the windows
// paint the colours these functions choose.
namespace MaintenanceWarning {

enum State { None = 0, Due = 1, Approaching = 2 };

struct Colours {
    QColor text;
    QColor background;
};

// Each routine reports its own failure; 0 on success, 1 after a report.

// Slot 40 from the fuel rows in CategoryData (category 1 loaded).
int FindHighestMile(AppState& state);
// Slots 41 and 42 from the maintenance rows in CategoryData (category 2 loaded).
int FindNextScheduled(AppState& state);
// Slots 40 to 42 from the headers of the vehicle's fuel and maintenance files.
int LoadWarningData(AppState& state);
// Slot 43 from slots 40 to 42, with the early-warning margins and the switch.
// The caller repaints the light and category button 2 afterwards.
int UpdateMaintenanceWarning(AppState& state);

// The state slot 43 holds (None for anything but "1" and "2").
State currentState(const AppState& state);
// The state the warning light and category button 2 show: slot 43, except
// None whenever the value of slot 30 is 1 (a switch of " 1" still lets
// UpdateMaintenanceWarning fill slot 43, but nothing is shown).
State shownState(const AppState& state);
// The state of one cell (columns 1 and 3 of the maintenance table); None for
// every other cell, for done and empty rows and when the warning is off.
// Raises a Failure for a row outside 1 to 2000; the grid goes through
// cellColourRequest, which reports it.
State cellState(const AppState& state, int row, int column);

// The grid's per-cell colour request: replaces `text` and `background` for
// columns 1 and 3 of the maintenance table while the warning is on, and
// leaves them for every other cell and while FetchStopped is set. A failure is
// reported with OK and Cancel; Cancel sets FetchStopped. Never throws.
// Returns 0, or 1 after a report (the colours are then left as they were).
int cellColourRequest(AppState& state, int row, int column, QColor& text, QColor& background);

// Colours of category button 2, of the warning light and of a table cell for
// a state; `chosen` tells whether category 2 is the one shown.
Colours buttonColours(State s, bool chosen, const QColor& accent);
Colours lightColours(State s);
Colours cellColours(State s);

// The colour of settings slot 8 (red in the low byte); black when the slot
// does not hold a colour number.
QColor accentColour(const AppState& state);

} // namespace MaintenanceWarning

} // namespace mainapp
