#pragma once

#include <QApplication>

#include <functional>

struct Failure;

// The application object of both programs. Every handler reports its own
// failures; a failure that still leaves one (a slip, or memory running out)
// would otherwise end the program from inside the event loop with the user's
// unsaved rows. It is reported here instead, and the program goes on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // How an escaped failure is reported (by default it is only swallowed).
    void setReporter(std::function<void(const Failure&)> reporter)
    {
        reporter_ = std::move(reporter);
    }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void(const Failure&)> reporter_;
};
