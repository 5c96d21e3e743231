#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary working directory for one test case; the previous working
// directory comes back when it goes.
class TestDir {
public:
    TestDir() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TestDir() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }

    static void write(const QString& name, const QByteArray& bytes);
    static QByteArray read(const QString& name);
    // A fixture file from tests/fixtures.
    static QByteArray fixture(const QString& name);

private:
    QString previous_;
    QTemporaryDir dir_;
};
