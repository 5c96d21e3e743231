/*
 * Connects the data routines to Qt's pointer, event loop and main table. A depth counter and a
 * single-shot timer share the busy state: the first busy call starts the timer, and the last
 * release stops it.
 */
#include "components/GuiHooks.h"

#include "components/grid/DataGrid.h"

#include <QCoreApplication>
#include <QGuiApplication>

GuiHooks::GuiHooks()
{
    delay_.setSingleShot(true);
    delay_.setInterval(BusyDelayMs);
    QObject::connect(&delay_, &QTimer::timeout, [this] { showPointer(); });
}

GuiHooks::~GuiHooks()
{
    if (busyDepth_ > 0)
        endBusy();
}

void GuiHooks::setBusy(bool busy)
{
    if (busy) {
        if (busyDepth_++ == 0)
            delay_.start();
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        endBusy();
    }
}

void GuiHooks::endBusy()
{
    busyDepth_ = 0;
    delay_.stop();
    // Override cursors form a stack, so restoring without having set one could remove somebody
    // else's.
    if (pointerShown_) {
        pointerShown_ = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

void GuiHooks::showPointer()
{
    if (busyDepth_ > 0 && !pointerShown_) {
        pointerShown_ = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void GuiHooks::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void GuiHooks::tableSetCurrentRow(int row)
{
    if (table_)
        table_->setCurrentRow(row);
}

void GuiHooks::tableRedisplay()
{
    if (table_)
        table_->redisplay();
}

int GuiHooks::tableRows() const
{
    // Without a table, or once it has been destroyed and the QPointer is null, the base class
    // answers.
    return table_ ? table_->rowCount() : WindowHooks::tableRows();
}
