#include "components/dialogs/CommonDialogs.h"
#include "components/help/HelpSection.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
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
    // The dialog lists the faces the font database holds and whole point
    // sizes: a name the system maps to another face ("Arial") would open on
    // the default face, and 9.6 points on 10. It opens on the face and the
    // size the font is drawn with, and what the user leaves as it was comes
    // back as the font in use, not as the dialog's nearest entry.
    QFont shown = initial;
    shown.setFamily(QFontInfo(initial).family());
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, shown, parent);
    if (!ok)
        return std::nullopt;
    if (font.family() == shown.family())
        font.setFamily(initial.family());
    if (initial.pointSizeF() > 0 && font.pointSize() == shown.pointSize())
        font.setPointSizeF(initial.pointSizeF());
    return font;
}

bool QtCommonDialogs::setUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    HelpSection::set(&dialog, QStringLiteral("print"));
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtCommonDialogs::saveFileName(QWidget* parent, const QString& caption,
                                                     const QString& suggested,
                                                     const QString& filter, bool confirmOverwrite)
{
    const QFileDialog::Options options =
        confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    const QString path =
        QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr, options);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtCommonDialogs::openFileName(QWidget* parent, const QString& caption,
                                                     const QString& folder, const QString& filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, caption, folder, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
