#pragma once

#include "data/AppState.h"
#include "data/MessageBox.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

// A message box that answers OK and says on stderr that a benchmark met one.
class SilentBox : public MessageBox {
public:
    int show(const QString& text, int, const QString&) override
    {
        std::fprintf(stderr, "unexpected box: %s\n", qPrintable(text));
        return AnswerOk;
    }
};

// A benchmark's own working folder with a fresh program state; the previous
// working folder comes back when it goes.
struct BenchFolder {
    BenchFolder() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
    ~BenchFolder() { QDir::setCurrent(previous); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    static void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(name);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    // RUVEX3DF.DAT of the mile-based vehicle BENCH ("Bench") that opens with
    // its fuel table and no About window; maximized unless `normalWindow`.
    static void writeBenchSettings(bool normalWindow)
    {
        QByteArray settings;
        for (int i = 1; i <= 50; ++i) {
            const char* v = i == 1    ? "1"
                            : i == 2  ? "1"
                            : i == 7  ? "Bench"
                            : i == 22 ? "BENCH"
                            : i == 25 ? "Mile"
                            : i == 32 ? "1"
                            : i == 33 ? (normalWindow ? "1" : "")
                                      : "";
            settings += QByteArray("\"") + v + "\"\r\n";
        }
        write(QStringLiteral("RUVEX3DF.DAT"), settings);
    }

    QTemporaryDir dir;
    QString previous;
    SilentBox box;
    AppState state{box, ProgramTitles::MainError, ProgramTitles::Main};
};
