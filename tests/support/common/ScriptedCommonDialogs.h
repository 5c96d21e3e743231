#pragma once

#include "components/dialogs/CommonDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Stands in for the common dialogs in tests: records each dialog asked for
// ("colour", "font", "printer font", "printer", "save file", "open file")
// and answers with the value
// queued for it; with nothing queued it cancels and records the dialog in
// `unexpected`.
class ScriptedCommonDialogs : public CommonDialogs {
public:
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial,
                                    bool printerFonts) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> saveFileName(QWidget* parent, const QString& caption,
                                        const QString& suggested, const QString& filter,
                                        bool confirmOverwrite) override;
    std::optional<QString> openFileName(QWidget* parent, const QString& caption,
                                        const QString& folder, const QString& filter) override;

    QList<std::optional<QColor>> colours;
    QList<std::optional<QFont>> fonts;
    // Each answer sets the printer up (for example to a PDF file) and says
    // whether the dialog was accepted.
    QList<std::function<bool(QPrinter&)>> printers;
    // Paths the file dialogs answer with (nullopt: cancelled); the
    // suggestions the save dialog was given are kept in `suggestedNames`.
    QList<std::optional<QString>> saveNames;
    QList<std::optional<QString>> openNames;
    QStringList suggestedNames;

    QStringList asked;
    QStringList unexpected;
};
