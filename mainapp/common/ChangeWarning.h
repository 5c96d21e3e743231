#pragma once

class AppState;
class DataGrid;

namespace mainapp {

// The question every command asks before unsaved rows could be dropped: the
// cell being edited is committed first, then, while DataChanged is 1, "Data
// has changed, but has not been saved.  Continue anyway?" (Yes/No, "Caution").
// Yes (or no question) clears DataChanged. Returns 0 when nothing was asked,
// otherwise the answer. A failure is raised with `step` telling how far it got,
// for the caller's own report.
int askChangeWarning(AppState& state, DataGrid& table, int& step);

} // namespace mainapp
