#pragma once

#include "components/dialogs/ModalWindow.h"

#include <functional>

class AppState;
class CommonDialogs;
class FilteredTextBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mainapp {

class SetupHost;

// The Advanced Setup window: a custom table colour, the on-screen table font,
// the printer font, the number of rows of the main table, and the import of
// the previous generation's files. Every choice takes effect at once; the
// settings file is written later, by Setup's "Save Changes" or another save.
class SetupAdv : public ModalWindow {
    Q_OBJECT
public:
    // Placed over the Setup window that opens it, with the same top.
    SetupAdv(AppState& state, SetupHost& host, CommonDialogs& dialogs, QWidget* setupWindow);

    // Opens the import window over this window (nothing while none is given).
    void setImportOpener(std::function<void(QWidget*)> opener) { openImport_ = std::move(opener); }

    // The handlers of the buttons.
    void chooseColour();
    void chooseTableFont();
    void choosePrinterFont();
    void setRows();
    void openImport();
    void closeWindow();

private:
    void buildControls();
    void openWindow();
    int filterRows(int code);

    AppState& state_;
    SetupHost& host_;
    CommonDialogs& dialogs_;
    std::function<void(QWidget*)> openImport_;

    QPushButton* ColorButton = nullptr;
    QPushButton* ImportV2Button = nullptr;
    QGroupBox* Panel3D1 = nullptr;
    QLabel* Label2 = nullptr;

    QGroupBox* Frame2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* CurrentTableFontLabel = nullptr;
    QLabel* CurrentTableFontSizeLabel = nullptr;
    QLabel* SFontBold = nullptr;
    QPushButton* TableFontButton = nullptr;

    QGroupBox* Frame4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* CurrentPrinterFontLabel = nullptr;
    QLabel* CurrentPrinterFontSizeLabel = nullptr;
    QPushButton* PrinterFontButton = nullptr;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* CurrentRowsBox = nullptr;
    FilteredTextBox* NewRowsBox = nullptr;
    QPushButton* SetButton = nullptr;

    QPushButton* CloseButton = nullptr;
};

} // namespace mainapp
