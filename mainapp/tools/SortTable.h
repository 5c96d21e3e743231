#pragma once

class AppState;

namespace mainapp {

// The table sort on the current category: the rows as stored in its file,
// reordered by one field and left in memory as unsaved changes.
namespace TableSort {

// What the "Sort" button does: reloads the current category from its file
// (dropping edits made since the last save) and sorts it by `field` in
// `direction` (SortOptions::Ascending or Descending). Nothing happens
// without a category; a reload that failed (it has been reported) leaves
// the table unsorted, so partly read rows are never offered for saving as
// if they were the whole table.
void sortCategory(AppState& state, int field, int direction);

// Sorts rows 1 to CategoryRowCount of CategoryData by `field` compared as
// `kind` (SortOptions::Kind). Fewer than two rows are left as they are; after
// a sort the notes about invalid dates and numbers are shown, the main table
// redisplays and DataChanged is set.
void SortTable(AppState& state, int kind, int field, int direction);

} // namespace TableSort

} // namespace mainapp
