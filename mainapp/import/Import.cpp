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
    outer->setSizeConstraint(QLayout::SetFixedSize);

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3D1->setLineWidth(2);
    outer->addWidget(Panel3D1);

    Frame1 = new QGroupBox(QStringLiteral("Overwrite Options"), Panel3D1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    OverwriteOB1 = new QRadioButton(QStringLiteral("Always Overwrite"), Frame1);
    OverwriteOB1->setObjectName(QStringLiteral("OverwriteOB(1)"));
    OverwriteOB0 = new QRadioButton(QStringLiteral("Prompt before overwriting"), Frame1);
    OverwriteOB0->setObjectName(QStringLiteral("OverwriteOB(0)"));
    OverwriteOB0->setChecked(true);
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(OverwriteOB1);
    options->addWidget(OverwriteOB0);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, Panel3D1);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(caption);
        b->setMinimumWidth(110);
        return b;
    };
    ImportButton = button("ImportButton", QStringLiteral("Import"));
    InfoButton = button("InfoButton", QStringLiteral("Import Info."));
    CloseButton = button("CloseButton", QStringLiteral("Close"));
    ImportButton->setDefault(true);
    for (QRadioButton* option : {OverwriteOB0, OverwriteOB1})
        option->setAccessibleName(option->text());

    ImportProgress = new QProgressBar(Panel3D1);
    ImportProgress->setObjectName(QStringLiteral("ImportProgress"));
    ImportProgress->setAccessibleName(QStringLiteral("Import progress"));
    ImportProgress->setRange(0, 100);
    ImportProgress->setValue(0);
    // Keeps its place while hidden, so the window does not change size.
    QSizePolicy keep = ImportProgress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ImportProgress->setSizePolicy(keep);
    ImportProgress->hide();

    connect(ImportButton, &QPushButton::clicked, this, [this] { importData(); });
    connect(InfoButton, &QPushButton::clicked, this, [this] { showInfo(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { closeWindow(); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ImportButton);
    buttons->addWidget(InfoButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* row = new QHBoxLayout;
    row->addWidget(Frame1, 1);
    row->addSpacing(12);
    row->addLayout(buttons);
    auto* panel = new QVBoxLayout(Panel3D1);
    panel->setContentsMargins(14, 14, 14, 14);
    panel->addLayout(row);
    panel->addWidget(ImportProgress);

    setTabOrder(OverwriteOB1, OverwriteOB0);
    setTabOrder(OverwriteOB0, ImportButton);
    setTabOrder(ImportButton, InfoButton);
    setTabOrder(InfoButton, CloseButton);
}

void Import::openWindow()
{
    try {
        // Placed over the Advanced Setup window, with its top, when shown.
        OverwriteOB0->setChecked(true);
        ImportButton->setFocus();
    } catch (const Failure& failure) {
        showHandlerFailure(QStringLiteral("error loading import form: "), failure);
    } catch (const std::exception& e) {
        showHandlerFailure(QStringLiteral("error loading import form: "), failureOf(e));
    }
}

bool Import::alwaysOverwrite() const
{
    return OverwriteOB1->isChecked();
}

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

void Import::importData()
{
    int step = 1;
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
    const QList<QWidget*> controls{Frame1, ImportButton, InfoButton, CloseButton};
    for (QWidget* w : controls)
        w->setEnabled(false);
    try {
        ImportConversion conversion(state_, alwaysOverwrite());
        ImportProgress->setValue(0);
        ImportProgress->show();
        conversion.setProgress([this](int done, int total) {
            ImportProgress->setValue(total > 0 ? done * 100 / total : 100);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        step = 2;
        conversion.Import();
    } catch (const Failure& failure) {
        report(failure);
    } catch (const std::exception& e) {
        report(failureOf(e));
    }
    ImportProgress->hide();
    for (QWidget* w : controls)
        w->setEnabled(true);
    ImportButton->setFocus();
}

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

int ShowImport(AppState& state, QWidget* overWindow, const DialogRunner& runner)
{
    Import window(state, overWindow);
    return runModal(runner, window);
}

} // namespace mainapp
