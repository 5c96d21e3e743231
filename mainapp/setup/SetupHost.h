#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace mainapp {

// What the Setup and Advanced Setup windows change on the main window while
// they are open. Category buttons count from 1 to 8.
class SetupHost {
public:
    virtual ~SetupHost() = default;
    // The window Setup is placed over (nullptr: the screen).
    virtual QWidget* hostWindow() = 0;

    virtual void setCategoryTitle(int category, const QString& title) = 0;
    // The category button shown pressed, 0 when none is.
    virtual int selectedCategoryButton() const = 0;
    virtual QColor categoryButtonBackground(int category) const = 0;
    // Kept as the button's background, so that a later marking of the buttons
    // sees it (the text colour stays as it is).
    virtual void setCategoryButtonBackground(int category, const QColor& colour) = 0;

    // The main table's two text colours (the accent colours of the grid).
    virtual QColor tableTextColour() const = 0;
    virtual void setTableTextColours(const QColor& colour) = 0;
    virtual bool tableColumnsResizable() const = 0;
    virtual void setTableColumnsResizable(bool resizable) = 0;
    virtual QFont tableFont() const = 0;
    virtual void setTableFont(const QFont& font) = 0;
    virtual int tableRowCount() const = 0;
    virtual void setTableRowCount(int rows) = 0;
    // Shows the table's captions, cells and the fuel button's tip in the
    // units slot 44 now holds; the rows and DataChanged stay as they are.
    virtual void applyUnits() = 0;

    // Recomputes the warning (slot 43) and repaints category button 2: with
    // the warning switched off the red and yellow go at once.
    virtual void updateMaintenanceWarning() = 0;
};

} // namespace mainapp
