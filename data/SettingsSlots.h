#pragma once

// The slots of the preferences file by what they hold. Slots 3, 5, 6, 34 to
// 39 and 45 to 50 mean nothing to this program and are kept as read.
namespace Slot {
// "1" the last selected vehicle, "2" none and the vehicle list at start-up.
constexpr int StartupVehicle = 1;
// "1" to "8" that category, "9" the last used one (LastCategory).
constexpr int StartupCategory = 2;
// "False" a regular table font, anything else bold.
constexpr int TableFontBold = 4;
constexpr int VehicleName = 7;
// Decimal RGB number, red in the lowest byte.
constexpr int TableColour = 8;
constexpr int TableRows = 9;
constexpr int TableFontName = 10;
constexpr int TableFontSize = 11;
constexpr int PrinterFontName = 12;
constexpr int PrinterFontSize = 13;
// The title of category c is slot CategoryTitleBase + c (14 to 21).
constexpr int CategoryTitleBase = 13;
constexpr int FileBaseName = 22;
constexpr int StartReading = 23;
constexpr int StartDate = 24;
// "Hour" for vehicles measured in engine hours, anything else miles.
constexpr int Unit = 25;
// The category shown at the last save, with one leading blank (" 3").
constexpr int LastCategory = 26;
constexpr int WarningDays = 27;
constexpr int WarningMiles = 28;
constexpr int WarningHours = 29;
// "1" switches the maintenance warning off.
constexpr int WarningOff = 30;
// "1" keeps the user from resizing the table's columns.
constexpr int ColumnsFixed = 31;
// "1" leaves the About window out at start-up.
constexpr int AboutOff = 32;
// "1" the normal window at start-up, anything else maximized.
constexpr int WindowNormal = 33;
// Slots 40 to 43 are recomputed from the data files and emptied after every
// read of the preferences file.
constexpr int HighestReading = 40;
// 999999 while no scheduled service is open.
constexpr int LowestOpenReading = 41;
// "1/1/9999" while no scheduled service is open.
constexpr int EarliestOpenDate = 42;
// "0" none, "1" due, "2" approaching.
constexpr int WarningState = 43;
// The units figures are shown in: empty or "US", "Imperial", "Metric". The
// files hold miles and US gallons whatever it says.
constexpr int UnitSystem = 44;

constexpr int categoryTitle(int category)
{
    return CategoryTitleBase + category;
}
} // namespace Slot
