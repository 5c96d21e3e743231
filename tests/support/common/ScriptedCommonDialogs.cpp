#include "ScriptedCommonDialogs.h"

std::optional<QColor> ScriptedCommonDialogs::chooseColour(QWidget*, const QColor&)
{
    asked.append(QStringLiteral("colour"));
    if (colours.isEmpty()) {
        unexpected.append(QStringLiteral("colour"));
        return std::nullopt;
    }
    return colours.takeFirst();
}

std::optional<QFont> ScriptedCommonDialogs::chooseFont(QWidget*, const QFont&, bool printerFonts)
{
    const QString name = printerFonts ? QStringLiteral("printer font") : QStringLiteral("font");
    asked.append(name);
    if (fonts.isEmpty()) {
        unexpected.append(name);
        return std::nullopt;
    }
    return fonts.takeFirst();
}

bool ScriptedCommonDialogs::setUpPrinter(QWidget*, QPrinter& printer)
{
    asked.append(QStringLiteral("printer"));
    if (printers.isEmpty()) {
        unexpected.append(QStringLiteral("printer"));
        return false;
    }
    return printers.takeFirst()(printer);
}
