#pragma once

#include <QString>

#include <QDate>

class AppState;
class CategoryTable;
class FieldReader;
class ProgramState;
class QIODevice;

// The vehicle data files: slot 22 + ".DT" + category digit, a header of 3
// fields and up to 2000 rows of 8 fields.

// The file name of a category of the current vehicle; empty when slot 22 is
// not a usable base name (no vehicle).
QString categoryFileName(const ProgramState& state, int category);

// The one reading of a category file, which both programs' loaders wrap in
// their own rules and messages.
// The header record, whose fields no loader keeps.
void readCategoryHeader(FieldReader& reader);
// Where a read of rows is: the row and field being read (rows read so far:
// row - 1), and once done the records the file holds beyond `limit` rows and
// the dates that were emptied.
struct CategoryRowsRead {
    int row = 1;
    int field = 1;
    qint64 rowsBeyond = 0;
    int unreadableDates = 0;
};
// Rows from `read.row` on, at most to `limit`, over the table's rows (fields
// the file does not fill are left as they were, for the caller to empty).
// Field 1 becomes its date as "m/d/yyyy"; a text that is no date stays, or
// with `emptyUnreadableDates` is emptied and counted.
void readCategoryRows(FieldReader& reader, CategoryTable& table, int limit, const QDate& today,
                      bool emptyUnreadableDates, CategoryRowsRead& read);

// Fills CategoryData from the category's file, at most as many rows as the
// main table holds (a file with more says so once and counts as not read
// whole). Returns 0 on success (also for a missing file), 1 after a reported
// failure, which leaves the rows read so far of this file and nothing else.
// Sets categoryReadWhole.
int LoadCategory(AppState& state, int category);
// The same, reading the file's bytes from `device` (already open).
int LoadCategory(AppState& state, int category, QIODevice& device);
// Writes CategoryData to the file of CurrentCategory and clears DataChanged.
// A file that was not read whole is replaced only after the user agrees, and
// is then kept as its name + ".damaged". Returns 0 on success, 1 when nothing
// was saved (after a reported failure the old file is kept).
int SaveCategory(AppState& state);
// The same bytes into `device` (open for writing); no file is touched.
int SaveCategory(AppState& state, QIODevice& device);
