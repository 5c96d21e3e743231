#pragma once

#include "components/chart/GraphRenderer.h"
#include "components/chart/GraphSettings.h"

#include <QImage>
#include <QWidget>

class PrintSurface;
class QPrinter;

// The chart of the graphing program's window. The program writes the
// settings, then asks for one of the draw actions; the window shows what was
// last drawn on screen, so a chart half set up by a builder never appears.
// Screen, clipboard and printer all draw through GraphRenderer.
class Graph : public QWidget {
    Q_OBJECT
public:
    enum DrawAction { DrawOnScreen = 2, CopyToClipboard = 4, PrintOnPrinter = 5 };

    explicit Graph(QWidget* parent = nullptr);

    GraphSettings& settings() { return settings_; }
    const GraphSettings& settings() const { return settings_; }

    // The printer action 5 prints on: the one the printer dialog set up. The
    // printer outlives the chart's use of it.
    void setPrinter(QPrinter* printer) { printer_ = printer; }
    QPrinter* printer() const { return printer_; }

    // 2 draws on screen with the current settings, 4 copies the chart to the
    // clipboard as an image (in the colour mode), 5 prints it on the printer
    // (in the print style). Any other action raises invalid property value;
    // a printer that fails or is missing raises printer error.
    void drawGraph(int action);

    // The chart with the current settings as the clipboard gets it: the size
    // of the window (640 by 480 while it has none) in the colour mode.
    QImage image() const;
    // Draws the chart on the page of `surface` in the print style and ends
    // the document. Failures of the printer raise printer error.
    void print(PrintSurface& surface) const;

    // Where the last drawing on screen put its plot and texts.
    const GraphLayout& shownLayout() const { return shownLayout_; }
    bool drawn() const { return drawn_; }

    QSize sizeHint() const override { return QSize(640, 480); }
    QSize minimumSizeHint() const override { return QSize(160, 120); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GraphSettings settings_;
    // what drawGraph(2) last took, which the window shows
    GraphSettings shown_;
    GraphLayout shownLayout_;
    bool drawn_ = false;
    QPrinter* printer_ = nullptr;
};
