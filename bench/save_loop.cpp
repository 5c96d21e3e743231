// Saves a full fuel table of 2000 rows over and over, for kill_saves.py to
// kill at random moments.
//
//   save_loop FOLDER
//
// In FOLDER it writes the two versions the saves alternate between as
// KILL.ref1 and KILL.ref2 (once, when missing), then replaces KILL.DT1 with
// version 1, 2, 1, 2... until it is killed. Whatever moment the kill comes
// at, KILL.DT1 must be one of the two versions afterwards.

#include "data/AppState.h"
#include "data/CategoryFile.h"
#include "data/MessageBox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
class PrintingBox : public MessageBox {
public:
    int show(const QString& text, int, const QString&) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        std::fflush(stderr);
        return AnswerOk;
    }
};

void fill(AppState& state, int version)
{
    for (int r = 1; r <= CategoryTable::Rows; ++r) {
        state.CategoryData(1, r) = FieldValue::text(QStringLiteral("1/%1/1995").arg(r % 28 + 1));
        state.CategoryData(2, r) = FieldValue::text(QString::number(45000 + r * 210));
        state.CategoryData(3, r) = FieldValue::text(QString::number(45210 + r * 210));
        state.CategoryData(4, r) = FieldValue::text(QStringLiteral("12.5"));
        state.CategoryData(5, r) = FieldValue::text(QStringLiteral("1.099"));
        state.CategoryData(6, r) =
            FieldValue::text(QStringLiteral("version %1, fill-up %2").arg(version).arg(r));
    }
}

bool writeReference(AppState& state, int version, const QString& name)
{
    if (QFile::exists(name))
        return true;
    fill(state, version);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    if (SaveCategory(state, bytes) != 0)
        return false;
    QFile out(name);
    return out.open(QIODevice::WriteOnly) && out.write(bytes.data()) == bytes.data().size();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: save_loop FOLDER\n");
        return 2;
    }
    PrintingBox box;
    AppState state(box, ProgramTitles::MainError, ProgramTitles::Main);
    state.settings[22] = QStringLiteral("KILL");
    state.CurrentCategory = 1;
    if (!writeReference(state, 1, QStringLiteral("KILL.ref1")) ||
        !writeReference(state, 2, QStringLiteral("KILL.ref2")))
        return 1;
    for (long n = 0;; ++n) {
        fill(state, 1 + n % 2);
        if (SaveCategory(state) != 0)
            return 1;
    }
}
