#pragma once

#include <QObject>
#include <QString>

#include <functional>

// F1 in any window of the program, modal ones included, whose keys the main
// window never sees: hands the section of the window it was pressed in to
// `open`. F1 in the help window itself is left to the help window.
class HelpKey : public QObject {
    Q_OBJECT
public:
    using Opener = std::function<void(const QString& section)>;
    // Watches every key of the application while it lives.
    explicit HelpKey(Opener open, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Opener open_;
};
