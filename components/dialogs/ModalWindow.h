#pragma once

#include "components/help/HelpSection.h"

#include <QDialog>
#include <QPointer>

#include <functional>

// What every modal window of the programs does alike: it is placed centred
// horizontally over the main window, a fixed offset below the main window's
// top (or centred on the screen without a main window or an offset), and
// carries the help section F1 opens while it is active.
class ModalWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int TwipsPerInch = 1440;
    // No fixed offset: the window is centred vertically as well.
    static constexpr int NoOffset = -1;

    // mainWindow is the window placed over (nullptr: the screen).
    ModalWindow(QWidget* mainWindow, int topOffsetTwips = NoOffset);

    // Centres the window horizontally on the screen instead of over the main
    // window (the top offset still counts from the main window).
    void setCentredOnScreen(bool onScreen) { centredOnScreen_ = onScreen; }

    // The section of the help document F1 shows while this window is active.
    void setHelpSection(const QString& anchor) { HelpSection::set(this, anchor); }
    QString helpSection() const { return HelpSection::own(this); }

    // Twips in pixels for a screen of this dpi.
    static int twipsToPixels(int twips, qreal logicalDpiY);

    // Places the window now, as it does when it is shown.
    void placeWindow();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    QWidget* mainWindow() const { return mainWindow_; }

private:
    QPointer<QWidget> mainWindow_;
    int topOffsetTwips_;
    bool centredOnScreen_ = false;
    // The first activation comes once the window manager has framed both
    // windows; the placement is repeated then with the true frames.
    bool placementSettled_ = false;
};

// Runs a modal window and returns its result. By default exec(); tests set
// one that looks at the window and closes it instead of waiting.
using DialogRunner = std::function<int(QDialog&)>;
int runModal(const DialogRunner& runner, QDialog& dialog);
