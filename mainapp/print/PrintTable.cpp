/*
 * Carries a print request from the current category to a finished job: the printer gets a document
 * name and, where needed, a PDF target, the dialog lets the user change them, and then the rows go
 * out through a print surface. Failures up to the dialog are reported here and end the request;
 * after that TablePrinter reports its own. The printer lives for one call or belongs to the
 * caller, and must outlive the surface drawn on it.
 */
#include "mainapp/print/PrintTable.h"

#include "components/dialogs/CommonDialogs.h"
#include "components/print/QPrinterSurface.h"
#include "data/AppState.h"
#include "data/Categories.h"
#include "data/CaughtFailure.h"
#include "data/SettingsSlots.h"
#include "mainapp/print/PrintLayout.h"
#include "mainapp/print/TablePrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <exception>

namespace mainapp {

namespace {
const QString PreparingMessage = QStringLiteral("Error preparing table printing");

// A file name from a title: the characters file systems refuse are left out.
QString fileNameFor(const QString& title)
{
    // "Fuel Data For: A/B" becomes "Fuel Data For AB.pdf". Control characters go as well, and
    // simplified() closes up the double blanks a dropped character can leave. A title with nothing
    // left gets a fixed name, so the file is never called just ".pdf".
    QString name;
    for (const QChar ch : title)
        if (ch.unicode() >= 32 && !QStringLiteral("\\/:*?\"<>|").contains(ch))
            name += ch;
    name = name.simplified();
    return (name.isEmpty() ? QStringLiteral("Ruvex") : name) + QStringLiteral(".pdf");
}
} // namespace

void preparePrinter(const AppState& state, QPrinter& printer)
{
    preparePrinter(printer, PrintLayout::title(state.settings, state.CurrentCategory));
}

void preparePrinter(QPrinter& printer, const QString& title)
{
    printer.setDocName(title);
    // A PDF file chosen before: the same folder, the name of this report.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        printer.setOutputFileName(
            QFileInfo(printer.outputFileName()).dir().absoluteFilePath(fileNameFor(title)));
        return;
    }
    // With a printer installed the QPrinter keeps its own default output, and only the document
    // name has been set.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::currentPath();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).absoluteFilePath(fileNameFor(title)));
}

void printTable(AppState& state, int tableRows, CommonDialogs& dialogs, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printTable(state, tableRows, dialogs, parent, printer);
}

void printTable(AppState& state, int tableRows, CommonDialogs& dialogs, QWidget* parent,
                QPrinter& printer)
{
    // The title is read from the category's settings slot, so a number outside the range must not
    // reach preparePrinter.
    if (state.CurrentCategory < 1 || state.CurrentCategory > Categories::Count)
        return;
    try {
        preparePrinter(state, printer);
        if (!dialogs.setUpPrinter(parent, printer))
            return;
    } catch (const Failure& f) {
        state.ReportError(PreparingMessage, f, 2, 0, 0);
        return;
    } catch (const std::exception& e) {
        state.ReportError(PreparingMessage, failureOf(e), 2, 0, 0);
        return;
    }
    QPrinterSurface surface(printer);
    TablePrinter(state, surface, tableRows).print();
}

} // namespace mainapp
