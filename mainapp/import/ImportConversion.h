#pragma once

#include "data/VehicleList.h"

#include <QString>

#include <functional>
#include <vector>

class AppState;

namespace mainapp {

// The import of the previous generation's files: the old vehicle list
// "RUVEX2VS.DAT" becomes "RUVEX3VS.DAT", and the old data files of every
// vehicle in the current list become its current data files. The old files
// are only read. Every file is written whole or not at all, so a failure or a
// Cancel part-way leaves each current file either converted or as it was.
// Questions and messages go through the program's message box.
class ImportConversion {
public:
    // alwaysOverwrite: existing current files are replaced without asking
    // ("Always Overwrite"); otherwise each one is asked about.
    ImportConversion(AppState& state, bool alwaysOverwrite);

    // Told after each vehicle row of the data conversion: rows done, of 100.
    void setProgress(std::function<void(int done, int total)> progress)
    {
        progress_ = std::move(progress);
    }

    // Both return the result text the final report shows.
    QString ConvertVehicleList();
    // Uses whatever "RUVEX3VS.DAT" holds when it starts. Loads one category
    // at a time into CategoryData; CurrentCategory and slot 22 are as they
    // were afterwards, the rows are not (the main window reloads its own).
    QString ConvertVehicleData();

    // "Import": both conversions (the data one not after a Cancel at the list
    // question), then the report in one message. Returns the report's text.
    QString Import();

    static QString reportText(const QString& listResult, const QString& dataResult);
    // "Files converted:  n", a line break, "Files overwritten:  m", then a
    // line for each converted file whose old file did not fit in a table.
    QString summary() const;
    int filesConverted() const { return converted_; }
    int filesOverwritten() const { return overwritten_; }

    // The "Import Info." message and its title.
    static QString infoText();
    static QString infoTitle();

private:
    enum class Outcome { Converted, Skipped };
    // `vehicle` is the row of the current list the file belongs to.
    Outcome convertFile(int vehicle, int category, const QString& source, int& step);
    bool loadSource(const QString& source, int& step, int& leftBehind);
    int writeCategory(int category, int vehicle);

    // A converted file whose old file held more rows than a table.
    struct Shortfall {
        QString source;
        QString target;
        int leftBehind = 0;
    };
    int answerFor(const QString& question);

    AppState& state_;
    bool alwaysOverwrite_;
    std::function<void(int, int)> progress_;
    VehicleTable table_;
    int converted_ = 0;
    int overwritten_ = 0;
    std::vector<Shortfall> shortfalls_;
};

} // namespace mainapp
