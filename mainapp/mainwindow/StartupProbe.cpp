#include "StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

StartupProbe::StartupProbe(QObject* parent, std::function<bool()> ready)
    : QObject(parent), ready_(std::move(ready))
{
}

bool StartupProbe::requested()
{
    return qEnvironmentVariableIsSet("RUVEX_STARTUP_PROBE");
}

void StartupProbe::watch(QWidget* widget, std::function<bool()> ready)
{
    widget->installEventFilter(new StartupProbe(widget, std::move(ready)));
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !done_ && (!ready_ || ready_())) {
        done_ = true;
        // The paint is under way; the clock is read once it has finished.
        QTimer::singleShot(0, [] {
            // wall-clock nanoseconds, comparable with `date +%s%N` of the script
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("painted %lld\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}
