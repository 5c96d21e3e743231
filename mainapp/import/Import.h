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

    QFrame* panel_ = nullptr;
    QGroupBox* overwriteFrame_ = nullptr;
    // OverwriteOB(0) "Prompt before overwriting", OverwriteOB(1) "Always Overwrite".
    QRadioButton* promptButton_ = nullptr;
    QRadioButton* alwaysOverwriteButton_ = nullptr;
    QPushButton* importButton_ = nullptr;
    QPushButton* infoButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

// Opens the Import window over `overWindow` (the Advanced Setup window) and
// runs it modally through `runner` (exec() when none); returns its result.
int showImport(AppState& state, QWidget* overWindow, const DialogRunner& runner = {});

} // namespace mainapp
