#pragma once

#include "CommonDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Stands in for the common dialogs in tests: records each dialog asked for
// ("colour", "font", "printer font", "printer") and answers with the value
// queued for it; with nothing queued it cancels and records the dialog in
// `unexpected`.
class ScriptedCommonDialogs : public CommonDialogs {
public:
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial,
                                    bool printerFonts) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;

    QList<std::optional<QColor>> colours;
    QList<std::optional<QFont>> fonts;
    // Each answer sets the printer up (for example to a PDF file) and says
    // whether the dialog was accepted.
    QList<std::function<bool(QPrinter&)>> printers;

    QStringList asked;
    QStringList unexpected;
};
