/*
 * Answers each dialog request from a queue that the test fills beforehand, without opening a
 * window. Each method notes the request in `asked` first, then takes the oldest answer from its
 * own queue. An empty queue cancels and is noted in `unexpected` as well, while a queued nullopt
 * is a planned cancel and is not.
 */
#include "tests/support/common/ScriptedCommonDialogs.h"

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
    // Both kinds of font request draw on the one `fonts` queue, so answers must be queued in the
    // order the requests come.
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
    // The queued function works on the caller's own printer, so its changes stay even when it
    // returns false.
    return printers.takeFirst()(printer);
}

std::optional<QString> ScriptedCommonDialogs::saveFileName(QWidget*, const QString&,
                                                           const QString& suggested, const QString&,
                                                           bool)
{
    asked.append(QStringLiteral("save file"));
    // Kept even when the dialog is then cancelled, so the entries match the "save file" entries in
    // `asked` one for one.
    suggestedNames.append(suggested);
    if (saveNames.isEmpty()) {
        unexpected.append(QStringLiteral("save file"));
        return std::nullopt;
    }
    return saveNames.takeFirst();
}

std::optional<QString> ScriptedCommonDialogs::openFileName(QWidget*, const QString&, const QString&,
                                                           const QString&)
{
    asked.append(QStringLiteral("open file"));
    if (openNames.isEmpty()) {
        unexpected.append(QStringLiteral("open file"));
        return std::nullopt;
    }
    return openNames.takeFirst();
}
