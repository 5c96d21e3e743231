/*
 * Runs poppler's pdftotext and pdftoppm as child processes, giving each up to a minute; a tool
 * that does not start, crashes, times out or exits non-zero yields an empty list or false.
 */
#include "tests/support/common/PdfText.h"

#include <QProcess>

namespace PdfText {

QStringList pages(const QString& pdfPath)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return {};
    // Text "a\fb\f" splits into "a", "b" and an empty piece. Only that one piece is dropped, so a
    // blank last page still counts as a page.
    QStringList out = QString::fromUtf8(tool.readAllStandardOutput()).split(QChar(u'\f'));
    // The tool ends the last page with a form feed too.
    if (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

bool toImages(const QString& pdfPath, const QString& prefix, int dpi)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                            QString::number(dpi), pdfPath, prefix});
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

} // namespace PdfText
