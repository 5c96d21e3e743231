#include "StartupProbe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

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
            timespec ts{};
            clock_gettime(CLOCK_REALTIME, &ts);
            std::printf("painted %lld\n",
                        static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            std::fflush(stdout);
            // Tearing the windows down is no part of starting up: the timing
            // (and an instruction count under callgrind) ends here.
            std::_Exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}
