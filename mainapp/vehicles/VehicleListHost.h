#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace mainapp {

// What the vehicle list window needs of the main window.
class VehicleListHost {
public:
    virtual ~VehicleListHost() = default;
    virtual void setMainCaption(const QString& caption) = 0;
    // Recomputes the warning (slot 43) and repaints category button 2 and, while
    // one is registered, the vehicle list's warning light.
    virtual void updateMaintenanceWarning() = 0;
    // The warning light kept in step with category button 2; nullptr unregisters.
    virtual void setWarningLight(QWidget* light) = 0;
    virtual QWidget* hostWindow() = 0;
};

} // namespace mainapp
