#include "mainapp/import/ImportConversion.h"

#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CategoryFile.h"
#include "data/CaughtFailure.h"
#include "data/FieldReader.h"
#include "data/FileExists.h"
#include "data/MessageBox.h"
#include "data/OutputFile.h"
#include "data/SettingsSlots.h"
#include "data/Text.h"
#include "mainapp/import/FolderFiles.h"
#include "mainapp/import/OldDataFile.h"
#include "mainapp/import/OldVehicleList.h"
#include "mainapp/logic/MaintenanceWarning.h"

#include <array>
#include <exception>

namespace mainapp {

namespace {

// A line break in the texts of the import is a carriage return.
const QString Cr = QStringLiteral("\r");

const QString ListName = QString::fromLatin1(VehicleListFiles::ListName);

const QString ListNotFoundMessage = QStringLiteral(
    "A Ruvex V2.X vehicle list file, \"RUVEX2VS.DAT\", was not found in the current working "
    "directory.");
const QString ListNotFound = QStringLiteral("V2.X Vehicle List not found");
const QString OverwriteListQuestion = QStringLiteral(
    "A Ruvex V3.X vehicle list file, \"RUVEX3VS.DAT\", was found in the current working "
    "directory.  Overwrite with converted V2.X file?");
const QString ListNotOverwritten =
    QStringLiteral("User chose not to overwrite existing Ruvex V3.X file");
const QString CancelledAtList = QStringLiteral("Operation cancelled by user");
const QString ListOverwrittenNote = QStringLiteral("Existing Ruvex V3.X file overwritten.");
const QString ListCopied = QStringLiteral("Ruvex V2.X vehicle list copied to Ruvex V3.X format.  ");
// The list could not be written; the saving routine has reported why.
const QString ListNotSaved = QStringLiteral("Error saving vehicle list to disk");
const QString ListLeftUnchanged = QStringLiteral("  Existing Ruvex V3.X file left unchanged.");

const QString CurrentListMissing =
    QStringLiteral("Ruvex V3.X vehicle list (RUVEX3VS.DAT) not found.  No data converted.");
const QString CancelledAtData = QStringLiteral("Operation cancelled by user.");
const QString NotAttempted = QStringLiteral("Not Attempted");

const QString ReportTitle = QStringLiteral("Ruvex V2.X import results");
const QString RepairsNote = QStringLiteral(
    "Note: If \"repairs\" data was imported, then this data was imported to both the "
    "maintenance and repairs categories.  Editing will be necessary to eliminate entries which "
    "are inappropriate to each category.");

QString withBlank(int n)
{
    return Text::numberTextWithBlank(n);
}

// Slot 22 and CurrentCategory name the file SaveCategory writes, and slots
// 40 to 42 go into the header of a fuel or maintenance file: all of them are
// the open vehicle's again once a converted file is out, whatever happened.
class WriteSlots {
public:
    explicit WriteSlots(AppState& state) : state_(state), category_(state.CurrentCategory)
    {
        for (size_t i = 0; i < Kept.size(); ++i)
            kept_.at(i) = state.settings[Kept.at(i)];
    }
    ~WriteSlots()
    {
        state_.CurrentCategory = category_;
        for (size_t i = 0; i < Kept.size(); ++i)
            state_.settings[Kept.at(i)] = kept_.at(i);
    }
    WriteSlots(const WriteSlots&) = delete;
    WriteSlots& operator=(const WriteSlots&) = delete;

private:
    // The file base name and every slot a data file's header is made of.
    static constexpr std::array<int, 7> Kept = {
        Slot::FileBaseName,   Slot::VehicleName,       Slot::StartDate,       Slot::StartReading,
        Slot::HighestReading, Slot::LowestOpenReading, Slot::EarliestOpenDate};
    AppState& state_;
    int category_;
    std::array<QString, 7> kept_;
};

// The three header fields of a current data file; empty texts when there is
// no such file or it cannot be read.
std::array<QString, 3> headerOf(const QString& name)
{
    std::array<QString, 3> fields;
    if (!FileExists(name))
        return fields;
    try {
        FieldReader reader(readWholeFile(name));
        for (QString& field : fields)
            field = reader.readText();
    } catch (const Failure&) {
        // An unreadable header describes nothing.
    }
    return fields;
}

} // namespace

ImportConversion::ImportConversion(AppState& state, bool alwaysOverwrite)
    : state_(state), alwaysOverwrite_(alwaysOverwrite)
{
}

int ImportConversion::answerFor(const QString& question)
{
    if (alwaysOverwrite_)
        return MessageBox::AnswerYes;
    // Yes replaces a file of this program's own: No is the default.
    const int answer = state_.report.show(question, MessageBox::YesNoCancelQuestion |
                                                        MessageBox::SecondButtonDefault);
    // Closing the box is its Cancel.
    return answer == MessageBox::AnswerYes || answer == MessageBox::AnswerNo
               ? answer
               : MessageBox::AnswerCancel;
}

QString ImportConversion::ConvertVehicleList()
{
    int step = 1;
    int row = 0;
    int secondRow = 0;
    try {
        const QString oldName = FolderFiles().find(QString::fromLatin1(OldVehicleList::ListName));
        if (oldName.isEmpty()) {
            state_.report.show(ListNotFoundMessage, MessageBox::Ok);
            return ListNotFound;
        }

        step = 2;
        QString note;
        const bool existed = FileExists(ListName);
        if (existed) {
            const int answer = answerFor(OverwriteListQuestion);
            if (answer == MessageBox::AnswerNo)
                return ListNotOverwritten;
            if (answer == MessageBox::AnswerCancel)
                return CancelledAtList;
            note = ListOverwrittenNote;
        }

        step = 3;
        try {
            OldVehicleList::read(readWholeFile(oldName), table_, row);
        } catch (const Failure& failure) {
            state_.ReportError(QStringLiteral("Error loading vehicle list"), failure, step, row, 0,
                               MessageBox::OkExclamation);
            // Nothing could be read: an empty list written now would only
            // take the place of the one there is.
            if (row == 0)
                throw;
        }

        step = 4;
        OldVehicleList::rearrange(table_, row);
        step = 5;
        OldVehicleList::setUnitWords(table_, secondRow);

        step = 6;
        if (SaveVehicleList(state_, table_) != 0)
            return existed ? ListNotSaved + QLatin1Char('.') + ListLeftUnchanged : ListNotSaved;

        step = 7;
        return ListCopied + note;
    } catch (const Failure& failure) {
        return QStringLiteral("Error: ") + failure.text + Cr + QStringLiteral("Error number ") +
               withBlank(failure.number) + QLatin1Char('-') + withBlank(step) + QLatin1Char('-') +
               withBlank(row) + QLatin1Char('-') + withBlank(secondRow);
    } catch (const std::exception& e) {
        const Failure failure = failureOf(e);
        return QStringLiteral("Error: ") + failure.text + Cr + QStringLiteral("Error number ") +
               withBlank(failure.number) + QLatin1Char('-') + withBlank(step) + QLatin1Char('-') +
               withBlank(row) + QLatin1Char('-') + withBlank(secondRow);
    }
}

QString ImportConversion::summary() const
{
    QString text = QStringLiteral("Files converted: ") + withBlank(converted_) + Cr +
                   QStringLiteral("Files overwritten: ") + withBlank(overwritten_);
    // Rows past a table's last are not silently dropped: each such file is
    // named with what it had to leave behind.
    for (const Shortfall& s : shortfalls_)
        text += Cr + s.target + QStringLiteral(" (from ") + s.source +
                QStringLiteral(") holds its first 2000 rows;") + withBlank(s.leftBehind) +
                QStringLiteral(" rows were left behind");
    return text;
}

QString ImportConversion::ConvertVehicleData()
{
    // Steps 31 to 37 are those of one file inside the loop over vehicles
    // and categories.
    int step = 1;
    int v = 0;
    int c = 0;
    const auto failed = [&](const Failure& failure) {
        return QStringLiteral("Error: ") + failure.text + Cr + QStringLiteral("Error # ") +
               withBlank(failure.number) + QLatin1Char('-') + withBlank(step) + QLatin1Char('-') +
               withBlank(v) + QLatin1Char('-') + withBlank(c) + Cr + summary();
    };
    try {
        if (!FileExists(ListName))
            return CurrentListMissing;

        step = 2;
        converted_ = 0;
        overwritten_ = 0;
        shortfalls_.clear();
        LoadVehicleList(state_, table_);
        const FolderFiles folder;

        for (v = 1; v <= VehicleTable::Rows; ++v) {
            if (progress_)
                progress_(v - 1, VehicleTable::Rows);
            c = 0;
            step = 31;
            const QString base = table_.text(v, 5);
            // A base name that would reach outside the folder names no file.
            if (base.isEmpty() || !isSafeBaseName(base))
                continue;
            for (c = 1; c <= Categories::Count; ++c) {
                step = 31;
                const QString source = folder.find(OldDataFile::sourceName(base, c));
                step = 32;
                if (source.isEmpty())
                    continue;

                step = 33;
                bool overwriting = false;
                {
                    WriteSlots guard(state_);
                    state_.settings[Slot::FileBaseName] = base;
                    overwriting = FileExists(categoryFileName(state_, c));
                }
                if (overwriting) {
                    const QString question =
                        QStringLiteral("Existing ") + state_.settings[Slot::categoryTitle(c)] +
                        QStringLiteral(" data found for \"") + table_.text(v, 1) +
                        QStringLiteral("\".  Overwrite with converted V2.X file?");
                    const int answer = answerFor(question);
                    if (answer == MessageBox::AnswerNo)
                        continue;
                    if (answer == MessageBox::AnswerCancel)
                        return CancelledAtData + Cr + summary();
                }

                if (convertFile(v, c, source, step) == Outcome::Converted) {
                    step = 37;
                    ++converted_;
                    // Counted once it has happened: a failed write leaves the
                    // file as it was.
                    if (overwriting)
                        ++overwritten_;
                }
            }
        }
        if (progress_)
            progress_(VehicleTable::Rows, VehicleTable::Rows);

        step = 4;
        return summary();
    } catch (const Failure& failure) {
        return failed(failure);
    } catch (const std::exception& e) {
        return failed(failureOf(e));
    }
}

ImportConversion::Outcome ImportConversion::convertFile(int vehicle, int category,
                                                        const QString& source, int& step)
{
    step = 34;
    int leftBehind = 0;
    if (!loadSource(source, step, leftBehind))
        return Outcome::Skipped;

    if (category == Categories::Maintenance) {
        step = 35;
        int row = 0;
        try {
            OldDataFile::toMaintenanceLayout(state_.CategoryData, row);
        } catch (const Failure& failure) {
            state_.ReportError(QStringLiteral("Error reordering maintenance category"), failure,
                               step, row, 0, MessageBox::OkExclamation);
            // Rows half in one layout and half in the other are not written.
            return Outcome::Skipped;
        }
    }

    step = 36;
    if (writeCategory(category, vehicle) != 0)
        return Outcome::Skipped;
    if (leftBehind > 0) {
        WriteSlots guard(state_);
        state_.settings[Slot::FileBaseName] = table_.text(vehicle, 5);
        shortfalls_.push_back({source, categoryFileName(state_, category), leftBehind});
    }
    return Outcome::Converted;
}

bool ImportConversion::loadSource(const QString& source, int& step, int& leftBehind)
{
    int row = 0;
    QByteArray bytes;
    try {
        bytes = readWholeFile(source);
    } catch (const Failure& failure) {
        // A file that cannot be read at all gives no rows to convert, and an
        // empty file in place of a current one would only lose it.
        state_.ReportError(QStringLiteral("Error loading V2.X data"), failure, step, row, 0);
        return false;
    }
    try {
        leftBehind = OldDataFile::readRows(bytes, state_.CategoryData, state_.today(), row);
    } catch (const Failure& failure) {
        // The complete records read so far are converted.
        state_.ReportError(QStringLiteral("Error loading V2.X data"), failure, step, row, 0);
    }
    return true;
}

int ImportConversion::writeCategory(int category, int vehicle)
{
    WriteSlots guard(state_);
    Settings& s = state_.settings;
    const QString base = table_.text(vehicle, 5);
    state_.CurrentCategory = category;
    s[Slot::FileBaseName] = base;
    // Every header describes the vehicle the file belongs to, never the one
    // that happens to be open: its name, start date and start reading, and
    // for fuel and maintenance the figures the warning reads back, from the
    // converted rows and the vehicle's other file.
    s[Slot::VehicleName] = table_.text(vehicle, 1);
    s[Slot::StartDate] = table_.text(vehicle, 2);
    s[Slot::StartReading] = table_.text(vehicle, 3);
    if (category == Categories::Fuel) {
        if (MaintenanceWarning::FindHighestMile(state_) != 0)
            return 1;
        // The maintenance rows converted from old data never hold an open
        // schedule; a vehicle without them keeps what its own maintenance
        // file says, or has none open.
        const auto maintenance = headerOf(categoryFileName(state_, Categories::Maintenance));
        const bool converted =
            !FolderFiles().find(OldDataFile::sourceName(base, Categories::Maintenance)).isEmpty();
        const bool own = !converted && !maintenance[1].isEmpty();
        s[Slot::LowestOpenReading] = own ? maintenance[1] : Text::numberTextWithBlank(999999);
        s[Slot::EarliestOpenDate] = own ? maintenance[2] : QStringLiteral("1/1/9999");
    }
    if (category == Categories::Maintenance) {
        if (MaintenanceWarning::FindNextScheduled(state_) != 0)
            return 1;
        s[Slot::HighestReading] = headerOf(categoryFileName(state_, Categories::Fuel))[0];
    }
    return SaveCategory(state_);
}

QString ImportConversion::reportText(const QString& listResult, const QString& dataResult)
{
    return QStringLiteral("VEHICLE LIST CONVERSION:") + Cr + listResult + Cr + Cr +
           QStringLiteral("DATA CONVERSION: ") + Cr + dataResult + Cr + Cr + RepairsNote;
}

QString ImportConversion::Import()
{
    const QString listResult = ConvertVehicleList();
    const QString dataResult = listResult == CancelledAtList ? NotAttempted : ConvertVehicleData();
    QString text = reportText(listResult, dataResult);
    state_.report.show(text, MessageBox::Ok, ReportTitle);
    return text;
}

QString ImportConversion::infoTitle()
{
    return QStringLiteral("V2.X Import Method");
}

QString ImportConversion::infoText()
{
    return QStringLiteral(
               "This proceedure searches the current working directory for a Ruvex version 2 "
               "vehicle list, and for the data files associated with the vehicles in that list.  "
               "If any are found, they will be copied into the Ruvex version 3.x format, leaving "
               "the version 2 files unchanged.") +
           Cr + Cr +
           QStringLiteral("If the \"prompt before overwriting\" option is selected, then the user "
                          "will be prompted before overwriting any existing Ruvex V3.x files.  "
                          "Otherwise, they will be overwritten without prompting.") +
           Cr + Cr +
           QStringLiteral("When the proceedure is complete, a report is displayed showing the "
                          "results of the import.");
}

} // namespace mainapp
