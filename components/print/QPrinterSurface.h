#pragma once

#include "components/print/PrintSurface.h"

#include <QPainter>

class QPrinter;

// Prints on a QPrinter: a real printer, or the PDF file chosen in the print
// dialog. The printer is set up by the caller and outlives the surface; the
// printing starts with the first thing written and ends with endDocument()
// (a surface dropped without it aborts the job).
class QPrinterSurface : public PrintSurface {
public:
    explicit QPrinterSurface(QPrinter& printer);
    ~QPrinterSurface() override;

    QPrinterSurface(const QPrinterSurface&) = delete;
    QPrinterSurface& operator=(const QPrinterSurface&) = delete;

protected:
    int measureWidth(const PrintFont& font, const QString& text) const override;
    int measureHeight(const PrintFont& font, const QString& text) const override;
    double takenSize(const PrintFont& font, double points) const override;
    QSize printableSize() const override;
    void writeText(const PrintFont& font, int x, int y, const QString& text) override;
    void writeLine(int x1, int y1, int x2, int y2, const QColor& colour) override;
    void writeBox(const QRect& box, const QColor& colour, bool filled) override;
    void writePicture(const QRect& area,
                      const std::function<void(QPainter&, const QRectF&)>& paint) override;
    void startNewPage() override;
    void finishDocument() override;
    void abortDocument() override;

private:
    QFont qfont(const PrintFont& font) const;
    // Device pixels of the printer for twips, and back.
    double toDevice(int twips) const;
    int toTwips(double device) const;
    QPainter& painter();
    void checkPrinter() const;

    QPrinter& printer_;
    QPainter painter_;
    double dotsPerInch_;
};
