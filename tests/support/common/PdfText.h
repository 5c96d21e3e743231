#pragma once

#include <QString>
#include <QStringList>

// Reads printed PDF files back with poppler's tools (Debian's poppler-utils).
namespace PdfText {

// The text of each page as `pdftotext -layout` lays it out; empty when the
// tool fails or is missing.
QStringList pages(const QString& pdfPath);

// Renders every page to `<prefix>-<n>.png` at `dpi` with pdftoppm; false when
// the tool fails. For looking at a printout by eye.
bool toImages(const QString& pdfPath, const QString& prefix, int dpi = 60);

} // namespace PdfText
