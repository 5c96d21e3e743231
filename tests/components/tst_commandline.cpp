/*
 * Starts the two programs as child processes, one start per data row, and compares exit code,
 * standard output and standard error with what the row expects. answers_data() builds the expected
 * texts from the program's name and the compiled-in version, and Qt Test then runs answers() for
 * each row. The binaries are looked up in the folder given by RUVEX_BIN_DIR, so the environment
 * has to set it.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

// Both programs answer --version and --help and refuse anything else before
// they connect to a display: run here with none, a window could not open.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString version = QStringLiteral(RUVEX_VERSION);
    for (const char* command : {"RUVEX38", "RUVEXG38"}) {
        const QString program = QString::fromLatin1(command);
        const QString name = program == "RUVEX38" ? "Ruvex Vehicle Manager" : "Ruvex Graphs";
        const QString usage = "Usage: " + program + " [--help | --version]\n";
        const QByteArray tag = program.toLatin1();
        QTest::newRow(tag + " --version") << program << QStringList{"--version"} << 0
                                          << program + " (" + name + ") " + version + "\n"
                                          << QString();
        QTest::newRow(tag + " --help")
            << program << QStringList{"--help"} << 0 << usage + "\n" + name + " " + version + "\n"
            << QString();
        // A refusal prints its reason first and then this tail, so the rows below differ in their
        // first line alone.
        const QString refusedTail = usage + "Try '" + program + " --help' for more information.\n";
        // Two arguments are passed, yet the expected text names the unknown one: that report comes
        // before the one about two options.
        QTest::newRow(tag + " unknown")
            << program << QStringList{"-platform", "offscreen"} << 2 << QString()
            << program + ": unknown argument '-platform'\n" + refusedTail;
        QTest::newRow(tag + " two options")
            << program << QStringList{"--help", "--version"} << 2 << QString()
            << program + ": one option at a time\n" + refusedTail;
        QTest::newRow(tag + " empty") << program << QStringList{""} << 2 << QString()
                                      << program + ": unknown argument ''\n" + refusedTail;
    }
}

void TestCommandLine::answers()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since a value such as offscreen would let a window open without a
    // display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("RUVEX_BIN_DIR") + "/" + program, arguments);
    // This is false as well when the program could not be started, so a wrong folder fails here.
    QVERIFY(p.waitForFinished(60000));
    const QString shownOut = QString::fromUtf8(p.readAllStandardOutput());
    const QString shownErr = QString::fromUtf8(p.readAllStandardError());
    // The exit code means something only after a normal exit, so this comes first.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), status);
    // --help goes on with a description of the program and its options.
    if (arguments == QStringList{"--help"}) {
        QVERIFY2(shownOut.startsWith(out), qPrintable(shownOut));
        QVERIFY(shownOut.contains("  --version  show the version and exit\n"));
    } else {
        QCOMPARE(shownOut, out);
    }
    QCOMPARE(shownErr, err);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
