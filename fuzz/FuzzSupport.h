#pragma once

// What every fuzz target shares: the input as the device a loader reads, a
// device in memory for the save (no file is touched, so a run costs no disk
// work), a message box that records and answers OK, and the comparison of a
// loaded table with what a save and a second load give back.

#include "data/AppState.h"
#include "data/CategoryTable.h"
#include "data/FieldValue.h"
#include "data/MessageBox.h"

#include <QBuffer>
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Fuzz {

class RecordingBox : public MessageBox {
public:
    int show(const QString& text, int, const QString&) override
    {
        texts.append(text);
        return AnswerOk;
    }
    QStringList texts;
};

// One program state with its own box; `today` is fixed, so two-digit years
// read the same in every run.
struct Session {
    Session()
    {
        state.today = [] { return QDate(2024, 6, 1); };
    }
    RecordingBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};

// Session k (0 to 2) of the process, as a fresh one would be: a state holds a
// table of 18,000 fields, which costs more to build for every run than the
// run itself, so each is built once and reset. Its category table is emptied
// only on request (the targets that use it).
inline Session& session(int k, bool emptyTable = false)
{
    static std::unique_ptr<Session> sessions[3];
    std::unique_ptr<Session>& s = sessions[k];
    if (!s)
        s = std::make_unique<Session>();
    s->box.texts.clear();
    AppState& state = s->state;
    state.settings.clear();
    state.CurrentCategory = 0;
    state.CategoryRowCount = 0;
    state.DataChanged = 0;
    state.categoryReadWhole = true;
    state.FetchStopped = false;
    state.ColumnWidths.setDefaults();
    if (emptyTable)
        state.CategoryData.clear();
    return *s;
}

// Fields 1 to 9 of rows 1 to `last` of `from` in `to`, every other row of
// `to` emptied: a target keeps its table to compare with for the whole
// process and copies the rows a run filled, not 18,000 fields a run.
inline void copyRows(const CategoryTable& from, CategoryTable& to, int last)
{
    to.clear();
    for (int r = 1; r <= last; ++r) {
        FieldValue* dest = to.row(r);
        const FieldValue* src = from.row(r);
        for (int f = 0; f < CategoryTable::Fields; ++f)
            dest[f] = src[f];
    }
}

[[noreturn]] inline void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// Bytes as an open device to read from, as a loader reads its file.
class Input : public QBuffer {
public:
    Input(const uint8_t* data, size_t size)
        : Input(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))
    {
    }
    explicit Input(QByteArray bytes) : bytes_(std::move(bytes))
    {
        setBuffer(&bytes_);
        open(QIODevice::ReadOnly);
    }

private:
    QByteArray bytes_;
};

// The device a save writes into in place of its file.
class Output : public QBuffer {
public:
    Output() { open(QIODevice::WriteOnly); }
};

// The graphing program and the statistics read their files by name from the
// working folder: those targets run in a folder of their own, in memory
// (/dev/shm) where there is one. They enter it from LLVMFuzzerInitialize,
// before libFuzzer reads its arguments, and first make every path among them
// absolute: libFuzzer opens the seed files only as it runs them, so a
// relative corpus folder would name nothing in the new folder (every seed
// read as empty: "no interesting inputs were found"), and findings would land
// in the temporary folder.
inline void enterWorkDir(int* argc, char*** argv)
{
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::filesystem::path here = std::filesystem::current_path();
    const auto absolute = [&](const std::string& p) { return p.empty() ? p : (here / p).string(); };
    const char* const pathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                     "-features_dir=", "-merge_control_file="};
    bool prefixGiven = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (i > 0 && !arg.empty() && arg[0] != '-') {
            arg = absolute(arg);
        } else {
            for (const char* flag : pathFlags) {
                const std::string f = flag;
                if (arg.rfind(f, 0) == 0) {
                    arg = f + absolute(arg.substr(f.size()));
                    prefixGiven = prefixGiven || f == "-artifact_prefix=";
                }
            }
        }
        args.push_back(arg);
    }
    if (!prefixGiven)
        args.insert(args.begin() + 1, "-artifact_prefix=" + (here / "").string());
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();

    static std::unique_ptr<QTemporaryDir> dir;
    const QString shm = QStringLiteral("/dev/shm");
    dir = QDir(shm).exists()
              ? std::make_unique<QTemporaryDir>(shm + QStringLiteral("/ruvexfuzz-XXXXXX"))
              : std::make_unique<QTemporaryDir>();
    if (!dir->isValid() || !QDir::setCurrent(dir->path()))
        fail("no working folder");
}

inline void writeInput(const char* name, const uint8_t* data, size_t size)
{
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size))
        fail("cannot write the input file");
}

// A load or save returns 0 without a box, or 1 after exactly one report.
inline void checkOutcome(const char* what, int rc, const RecordingBox& box)
{
    if (!((rc == 0 && box.texts.isEmpty()) || (rc == 1 && box.texts.size() == 1)))
        fail(what, QString::number(rc) + QStringLiteral(" with boxes: ") +
                       box.texts.join(QStringLiteral(" | ")));
}

// A field read from a file is written back in its own bytes, so the second
// load sees the same value. A text written anew cannot hold a double quote:
// the writer puts an apostrophe in its place, so that is what it sees then.
inline FieldValue afterSave(const FieldValue& v)
{
    if (v.hasSource())
        return v;
    if (v.isText() && v.textValue().contains(u'"')) {
        QString t = v.textValue();
        t.replace(u'"', u'\'');
        return FieldValue::text(t);
    }
    return v;
}

inline QString describe(const FieldValue& v)
{
    switch (v.kind()) {
    case FieldValue::Kind::Text:
        return QStringLiteral("T:") + v.textValue();
    case FieldValue::Kind::Number:
        return QStringLiteral("N:") + QString::number(v.numberValue(), 'g', 17);
    case FieldValue::Kind::Nothing:
        break;
    }
    return QStringLiteral("-");
}

inline void checkSame(const char* what, const FieldValue& first, const FieldValue& second)
{
    const FieldValue expected = afterSave(first);
    if (!(expected == second))
        fail(what, describe(first) + QStringLiteral(" became ") + describe(second));
}

} // namespace Fuzz
