#include "components/dialogs/ModalWindow.h"

#include "components/widgets/Accessibility.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <cmath>

ModalWindow::ModalWindow(QWidget* mainWindow, int topOffsetTwips)
    : QDialog(mainWindow), mainWindow_(mainWindow), topOffsetTwips_(topOffsetTwips)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Accessibility::install();
}

int ModalWindow::twipsToPixels(int twips, qreal logicalDpiY)
{
    return static_cast<int>(std::lround(twips * logicalDpiY / TwipsPerInch));
}

void ModalWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        placementSettled_ = false;
        placeWindow();
    }
}

bool ModalWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !placementSettled_) {
        placementSettled_ = true;
        placeWindow();
    }
    return QDialog::event(event);
}

void ModalWindow::placeWindow()
{
    QScreen* screen = mainWindow_ ? mainWindow_->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QSize size = frameGeometry().size();

    // On X11 the window manager frames a window only once it is mapped: until
    // then Qt knows no frame and a move places the client area. The main
    // window's frame, drawn by the same window manager, tells how large this
    // window's frame will be; the first activation then places it again with
    // its own frame known.
    QPoint clientOffset;
    if (mainWindow_ && frameGeometry() == geometry()) {
        const QRect mainFrame = mainWindow_->frameGeometry();
        const QRect mainClient = mainWindow_->geometry();
        clientOffset = mainClient.topLeft() - mainFrame.topLeft();
        size += mainFrame.size() - mainClient.size();
    }

    int left;
    int top;
    if (mainWindow_) {
        const QRect mainFrame = mainWindow_->frameGeometry();
        left = centredOnScreen_ ? area.left() + (area.width() - size.width()) / 2
                                : mainFrame.left() + (mainFrame.width() - size.width()) / 2;
        if (topOffsetTwips_ == NoOffset)
            top = mainFrame.top() + (mainFrame.height() - size.height()) / 2;
        else
            top = mainFrame.top() + twipsToPixels(topOffsetTwips_, screen->logicalDotsPerInchY());
    } else {
        left = area.left() + (area.width() - size.width()) / 2;
        top = area.top() + (area.height() - size.height()) / 2;
    }
    // A main window low on the screen would push the window's buttons out
    // of reach.
    top = std::min(top, area.bottom() + 1 - size.height());
    left = std::max(left, area.left());
    top = std::max(top, area.top());
    move(QPoint(left, top) + clientOffset);
}

int runModal(const DialogRunner& runner, QDialog& dialog)
{
    return runner ? runner(dialog) : dialog.exec();
}
