#pragma once

#include <QObject>

namespace mainapp {

// Start-up measurement: with RUVEX_STARTUP_PROBE set, the first paint of the
// watched widget prints the wall clock in nanoseconds and ends the program at
// once, so bench/startup.sh can time process start to painted rows.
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
