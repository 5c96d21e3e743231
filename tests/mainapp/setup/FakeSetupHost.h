/*
 * Stands in for the main window in tests of the setup windows. Setters store what they are given
 * in public members and getters read the same members, so a test can prepare a value, run a setup
 * window and look at the result. Calls without a value to keep are counted. The second class does
 * the same for the colour and font dialogs, noting the preset before the scripted answer is
 * returned.
 */
#pragma once

#include "data/AppState.h"
#include "mainapp/logic/MaintenanceWarning.h"
#include "mainapp/setup/SetupHost.h"
#include "tests/support/common/ScriptedCommonDialogs.h"

#include <QWidget>

#include <array>

using namespace mainapp;

// The main window as the setup windows see it: the buttons' backgrounds, the
// table's colours, font and rows, and the maintenance warning computed for
// real, so a test sees button 2 turn red or grey.
class FakeSetupHost : public SetupHost {
public:
    // Only a reference to the state is kept, so it must outlive this object. As main is a QWidget
    // member, the application object has to exist first.
    explicit FakeSetupHost(AppState& state) : state_(state)
    {
        backgrounds.fill(QColor(192, 192, 192));
        font.setFamily(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(9.6);
        font.setBold(true);
    }

    QWidget* hostWindow() override { return &main; }
    void setCategoryTitle(int category, const QString& title) override
    {
        // Category numbers 1 to 8 index the nine entries directly, leaving entry 0 spare; at()
        // throws for a number outside the array instead of writing past it.
        titles.at(static_cast<size_t>(category)) = title;
    }
    int selectedCategoryButton() const override { return selected; }
    QColor categoryButtonBackground(int category) const override
    {
        return backgrounds.at(static_cast<size_t>(category));
    }
    void setCategoryButtonBackground(int category, const QColor& colour) override
    {
        backgrounds.at(static_cast<size_t>(category)) = colour;
    }
    QColor tableTextColour() const override { return textColour; }
    void setTableTextColours(const QColor& colour) override { textColour = colour; }
    bool tableColumnsResizable() const override { return resizable; }
    void setTableColumnsResizable(bool on) override { resizable = on; }
    QFont tableFont() const override { return font; }
    void setTableFont(const QFont& f) override { font = f; }
    int tableRowCount() const override { return rows; }
    void setTableRowCount(int n) override { rows = n; }
    void applyUnits() override { ++unitChanges; }
    void updateMaintenanceWarning() override
    {
        // Counted before the computation, so a call is seen even when the result is not 0 and
        // button 2 keeps its colour.
        ++warningUpdates;
        using namespace MaintenanceWarning;
        if (UpdateMaintenanceWarning(state_) == 0)
            backgrounds[2] =
                buttonColours(shownState(state_), selected == 2, accentColour(state_)).background;
    }

    QWidget main;
    std::array<QString, 9> titles{};
    std::array<QColor, 9> backgrounds{};
    int selected = 0;
    QColor textColour{0, 0, 0};
    bool resizable = true;
    QFont font;
    int rows = 2000;
    int warningUpdates = 0;
    int unitChanges = 0;

private:
    AppState& state_;
};

// The scripted dialogs, also keeping what each dialog was preset to.
class PresetRecordingDialogs : public ScriptedCommonDialogs {
public:
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override
    {
        // Noted first, so the preset is on record whatever the script answers, a cancelled dialog
        // included.
        initialColours.append(initial);
        return ScriptedCommonDialogs::chooseColour(parent, initial);
    }
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial,
                                    bool printerFonts) override
    {
        initialFonts.append(initial);
        return ScriptedCommonDialogs::chooseFont(parent, initial, printerFonts);
    }

    QList<QColor> initialColours;
    QList<QFont> initialFonts;
};
