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

    QPushButton* colorButton_ = nullptr;
    QPushButton* importV2Button_ = nullptr;
    QGroupBox* notePanel_ = nullptr;
    QLabel* label2_ = nullptr;

    QGroupBox* tableFontFrame_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* currentTableFontLabel_ = nullptr;
    QLabel* currentTableFontSizeLabel_ = nullptr;
    QLabel* tableFontBold_ = nullptr;
    QPushButton* tableFontButton_ = nullptr;

    QGroupBox* printerFontFrame_ = nullptr;
    QLabel* label8_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* currentPrinterFontLabel_ = nullptr;
    QLabel* currentPrinterFontSizeLabel_ = nullptr;
    QPushButton* printerFontButton_ = nullptr;

    QGroupBox* rowsFrame_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* label12_ = nullptr;
    QLabel* currentRowsBox_ = nullptr;
    FilteredTextBox* newRowsBox_ = nullptr;
    QPushButton* setButton_ = nullptr;

    QPushButton* closeButton_ = nullptr;
};

} // namespace mainapp
