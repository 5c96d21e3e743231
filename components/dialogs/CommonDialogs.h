#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

// The colour, font, printer set-up and file dialogs, behind one facade that tests
// script. A cancel is a quiet cancellation: nothing is returned and the
// caller changes nothing.
class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    virtual std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) = 0;
    // printerFonts: offer the fonts of the printer rather than of the screen.
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial,
                                            bool printerFonts) = 0;
    // Lets the user pick the printer (or a PDF file) and its settings;
    // false when cancelled.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
    // The path of a file to write, starting at `suggested`; the dialog asks
    // before an existing file is replaced unless `confirmOverwrite` is false.
    virtual std::optional<QString> saveFileName(QWidget* parent, const QString& caption,
                                                const QString& suggested, const QString& filter,
                                                bool confirmOverwrite) = 0;
    // The path of an existing file to read.
    virtual std::optional<QString> openFileName(QWidget* parent, const QString& caption,
                                                const QString& folder, const QString& filter) = 0;
};

// The toolkit's own dialogs.
class QtCommonDialogs : public CommonDialogs {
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
};
