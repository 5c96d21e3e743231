#include "mainapp/mainwindow/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace mainapp {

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
        // The paint is under way; the clock is read once it has finished and
        // the frame is flushed: a posted event of high priority is the first
        // thing delivered after that, before anything the frame put off
        // (the window icon, say) and before any timer.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
    }
    return QObject::eventFilter(watched, event);
}

bool StartupProbe::event(QEvent* event)
{
    if (event->type() != QEvent::User)
        return QObject::event(event);
    // wall-clock nanoseconds, comparable with `date +%s%N` of the script
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "painted %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    // Tearing the windows down is no part of starting up: the timing (and an
    // instruction count under callgrind) ends here.
    std::_Exit(0);
}

} // namespace mainapp
