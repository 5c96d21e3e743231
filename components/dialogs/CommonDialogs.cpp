#include "CommonDialogs.h"
#include "HelpSection.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

std::optional<QColor> QtCommonDialogs::chooseColour(QWidget* parent, const QColor& initial)
{
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QFont> QtCommonDialogs::chooseFont(QWidget* parent, const QFont& initial,
                                                 bool printerFonts)
{
    // Printer fonts are the outline fonts the printer engine embeds; the
    // font database offers no other split, so both lists are the same.
    (void)printerFonts;
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

bool QtCommonDialogs::setUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    HelpSection::set(&dialog, QStringLiteral("print"));
    return dialog.exec() == QDialog::Accepted;
}
