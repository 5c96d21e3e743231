#include "GuiHooks.h"

#include "DataGrid.h"

#include <QCoreApplication>
#include <QGuiApplication>

GuiHooks::~GuiHooks()
{
    while (busyDepth_ > 0)
        setBusy(false);
}

void GuiHooks::setBusy(bool busy)
{
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth_;
    } else if (busyDepth_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --busyDepth_;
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
    return table_ ? table_->rowCount() : UiHooks::tableRows();
}
