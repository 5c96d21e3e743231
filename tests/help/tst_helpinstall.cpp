#include "components/help/HelpFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The installation keeps the help document where Linux programs keep their
// data, and an installed program finds it there from its own folder.
class TestHelpInstall : public QObject {
    Q_OBJECT
private slots:
    void installedProgramFindsTheDocument();
};

void TestHelpInstall::installedProgramFindsTheDocument()
{
    QTemporaryDir prefix;
    QProcess install;
    install.start(
        qEnvironmentVariable("RUVEX_CMAKE"),
        {"--install", qEnvironmentVariable("RUVEX_BUILD_DIR"), "--prefix", prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    const QString bin = prefix.path() + "/bin";
    QVERIFY(QFileInfo::exists(bin + "/RUVEX38"));
    QVERIFY(!QFileInfo::exists(bin + "/" + HelpFile::fileName()));
    const QString installed = prefix.path() + "/share/ruvex/" + HelpFile::fileName();
    QVERIFY(QFileInfo::exists(installed));
    QCOMPARE(HelpFile::locate(bin), installed);
}

QTEST_MAIN(TestHelpInstall)
#include "tst_helpinstall.moc"
