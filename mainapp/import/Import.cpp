/*
 * Runs the import of version 2 data from a small window with an overwrite choice and a progress
 * bar. The constructor builds the controls and then sets the starting choice and focus.
 * importData() hands the overwrite choice to an ImportConversion, which does the work and calls
 * back with its progress. The handlers catch failures themselves and show them through the report
 * of the shared state, so the window stays usable afterwards.
 */
#include "mainapp/import/Import.h"

#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "data/Failure.h"
#include "data/MessageBox.h"
#include "data/Text.h"
#include "mainapp/import/ImportConversion.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace mainapp {

namespace {
// Same top as the window it is placed over.
constexpr int SameTop = 0;
} // namespace

// The order matters: openWindow() uses buttons that buildControls() makes.
Import::Import(AppState& state, QWidget* overWindow)
    : ModalWindow(overWindow, SameTop), state_(state)
{
    buildControls();
    openWindow();
}

void Import::buildControls()
{
    setObjectName(QStringLiteral("Import"));
    setWindowTitle(QStringLiteral("Import Ruvex Version 2"));
    setModal(true);
    setHelpSection(QStringLiteral("import"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Ties the window to the size its layout asks for, so the user can't resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel3D1"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(2);
    outer->addWidget(panel_);

    overwriteFrame_ = new QGroupBox(QStringLiteral("Overwrite Options"), panel_);
    overwriteFrame_->setObjectName(QStringLiteral("Frame1"));
    alwaysOverwriteButton_ = new QRadioButton(QStringLiteral("Always Overwrite"), overwriteFrame_);
    alwaysOverwriteButton_->setObjectName(QStringLiteral("OverwriteOB(1)"));
    promptButton_ = new QRadioButton(QStringLiteral("Prompt before overwriting"), overwriteFrame_);
    promptButton_->setObjectName(QStringLiteral("OverwriteOB(0)"));
    // Radio buttons with the same parent exclude each other, so checking this one clears the
    // other. Prompting is the default, and overwriting without a question takes a deliberate
    // choice.
    promptButton_->setChecked(true);
    auto* options = new QVBoxLayout(overwriteFrame_);
    options->addWidget(alwaysOverwriteButton_);
    options->addWidget(promptButton_);

    // The object name and the caption are given apart, so a caption can change without changing
    // the name by which the button is found.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, panel_);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(caption);
        b->setMinimumWidth(110);
        return b;
    };
    importButton_ = button("ImportButton", QStringLiteral("Import"));
    infoButton_ = button("InfoButton", QStringLiteral("Import Info."));
    closeButton_ = button("CloseButton", QStringLiteral("Close"));
    importButton_->setDefault(true);
    for (QRadioButton* option : {promptButton_, alwaysOverwriteButton_})
        option->setAccessibleName(option->text());

    progress_ = new QProgressBar(panel_);
    progress_->setObjectName(QStringLiteral("ImportProgress"));
    progress_->setAccessibleName(QStringLiteral("Import progress"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    // Keeps its place while hidden, so the window does not change size.
    QSizePolicy keep = progress_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keep);
    progress_->hide();

    connect(importButton_, &QPushButton::clicked, this, [this] { importData(); });
    connect(infoButton_, &QPushButton::clicked, this, [this] { showInfo(); });
    connect(closeButton_, &QPushButton::clicked, this, [this] { closeWindow(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(importButton_);
    buttons->addWidget(infoButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* row = new QHBoxLayout;
    row->addWidget(overwriteFrame_, 1);
    row->addSpacing(12);
    row->addLayout(buttons);
    auto* panel = new QVBoxLayout(panel_);
    panel->setContentsMargins(14, 14, 14, 14);
    panel->addLayout(row);
    panel->addWidget(progress_);

    setTabOrder(alwaysOverwriteButton_, promptButton_);
    setTabOrder(promptButton_, importButton_);
    setTabOrder(importButton_, infoButton_);
    setTabOrder(infoButton_, closeButton_);
}

void Import::openWindow()
{
    try {
        // Placed over the Advanced Setup window, with its top, when shown.
        promptButton_->setChecked(true);
        importButton_->setFocus();
    } catch (const Failure& failure) {
        showHandlerFailure(QStringLiteral("error loading import form: "), failure);
    } catch (const std::exception& e) {
        showHandlerFailure(QStringLiteral("error loading import form: "), failureOf(e));
    }
}

bool Import::alwaysOverwrite() const
{
    return alwaysOverwriteButton_->isChecked();
}

// Used by the handlers for opening, info and closing. It swallows a failure of the report itself,
// so calling it from a catch block throws nothing further.
void Import::showHandlerFailure(const QString& text, const Failure& failure)
{
    try {
        state_.report.show(text + failure.text + QStringLiteral(", #") +
                           Text::numberTextWithBlank(failure.number));
    } catch (...) {
        // Nothing is left to report through.
    }
}

void Import::showInfo()
{
    try {
        state_.report.show(ImportConversion::infoText(), MessageBox::Ok,
                           ImportConversion::infoTitle());
    } catch (const Failure& failure) {
        showHandlerFailure(QStringLiteral("Error displaying V2.x import informational: "), failure);
    } catch (const std::exception& e) {
        showHandlerFailure(QStringLiteral("Error displaying V2.x import informational: "),
                           failureOf(e));
    }
}

// Runs the whole conversion within the click, on the same thread; the window repaints only when
// the progress callback lets events through.
void Import::importData()
{
    int step = 1;
    // Takes step by reference, so the message ends with its value at the time of the failure: 1
    // while the conversion is set up, 2 once it runs.
    const auto report = [&](const Failure& failure) {
        try {
            state_.report.show(QStringLiteral("Error importing V2.X data: ") + failure.text +
                               QStringLiteral(", #") + Text::numberTextWithBlank(failure.number) +
                               QLatin1Char('-') + Text::numberTextWithBlank(step));
        } catch (...) {
            // Nothing is left to report through.
        }
    };
    // The buttons wait while the import runs; the progress bar repaints.
    const QList<QWidget*> controls{overwriteFrame_, importButton_, infoButton_, closeButton_};
    // Prevents a second import, a close or a changed overwrite choice while the first import is
    // under way.
    for (QWidget* w : controls)
        w->setEnabled(false);
    try {
        // The overwrite choice is read once, here, and holds for the whole run.
        ImportConversion conversion(state_, alwaysOverwrite());
        progress_->setValue(0);
        progress_->show();
        conversion.setProgress([this](int done, int total) {
            // Whole percent, rounded down: 3 of 8 gives 37. A total of 0 counts as finished and
            // avoids a division by zero.
            progress_->setValue(total > 0 ? done * 100 / total : 100);
            // Lets the bar repaint but holds back mouse and keyboard input, so no click is handled
            // in the middle of the conversion.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        step = 2;
        conversion.Import();
    } catch (const Failure& failure) {
        report(failure);
    } catch (const std::exception& e) {
        report(failureOf(e));
    }
    // Reached after success and after a reported failure alike, so the controls come back in both
    // cases.
    progress_->hide();
    for (QWidget* w : controls)
        w->setEnabled(true);
    // A disabled widget loses the focus, so it is given back once the button is enabled again.
    importButton_->setFocus();
}

// Closes through reject(), so the dialog's result is Rejected even after an import that worked.
void Import::closeWindow()
{
    try {
        reject();
    } catch (const Failure& failure) {
        showHandlerFailure(QStringLiteral("error closing import form: "), failure);
    } catch (const std::exception& e) {
        showHandlerFailure(QStringLiteral("error closing import form: "), failureOf(e));
    }
}

// The window lives on the stack for the length of the call, and the value of runModal() is passed
// on as it is.
int showImport(AppState& state, QWidget* overWindow, const DialogRunner& runner)
{
    Import window(state, overWindow);
    return runModal(runner, window);
}

} // namespace mainapp
