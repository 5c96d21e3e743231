#pragma once

#include <QObject>

namespace mainapp {

// What start-up costs, measured in the real program: bench/startup.sh starts
// RUVEX38 and two yardstick windows (bench/menu_window.cpp,
// bench/bare_window.cpp) with RUVEX_STARTUP_PROBE set, and each prints the
// wall clock in nanoseconds once the first frame that shows the watched widget
// ready (the table with its rows) is painted and flushed, then ends at once;
// the script takes process start to that line, and under callgrind the
// instructions to the first frame. It lives in the program rather than in a
// benchmark of its own because what is measured is the shipped binary's
// start-up, with the same probe in all three. Without the variable it is never
// installed and costs nothing.
class StartupProbe : public QObject {
    Q_OBJECT
public:
    static bool requested();
    // Watches `widget`; `ready` tells whether a paint counts (rows loaded).
    static void watch(QWidget* widget, std::function<bool()> ready);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    StartupProbe(QObject* parent, std::function<bool()> ready);
    std::function<bool()> ready_;
    bool done_ = false;
};

} // namespace mainapp
