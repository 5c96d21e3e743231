#pragma once

#include "components/dialogs/ModalWindow.h"

class AppState;
struct Failure;
class QFrame;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace mainapp {

// The window that imports the previous generation's files ("Import Ruvex
// Version 2"), opened modally from the Advanced Setup window and placed
// centred over it with the same top. The work is ImportConversion's; the
// window passes on the overwrite option and shows the progress.
class Import : public ModalWindow {
    Q_OBJECT
public:
    // overWindow: the Advanced Setup window it is placed over.
    Import(AppState& state, QWidget* overWindow);

    // "Import Info.": the three paragraphs of how the import works.
    void showInfo();
    // "Import": both conversions and the report.
    void importData();
    // "Always Overwrite" is chosen (otherwise each existing file is asked about).
    bool alwaysOverwrite() const;

private:
    void buildControls();
    void openWindow();
    void closeWindow();
    void showHandlerFailure(const QString& text, const Failure& failure);

    AppState& state_;

    QFrame* Panel3D1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    // OverwriteOB(0) "Prompt before overwriting", OverwriteOB(1) "Always Overwrite".
    QRadioButton* OverwriteOB0 = nullptr;
    QRadioButton* OverwriteOB1 = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* InfoButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QProgressBar* ImportProgress = nullptr;
};

// Opens the Import window over `overWindow` (the Advanced Setup window) and
// runs it modally through `runner` (exec() when none); returns its result.
int ShowImport(AppState& state, QWidget* overWindow, const DialogRunner& runner = {});

} // namespace mainapp
