#pragma once

#include "components/dialogs/ModalWindow.h"

class AppState;
class ErrorReport;
class Settings;
class QFrame;
class QLabel;
class QPushButton;

// The About window of both programs: program name, picture and version on a
// panel in the user's accent colour (slot 8). The main window shows it at
// start-up (unless slot 32 is "1") and from Help > About; the graphing
// program from Help > About.
class About : public ModalWindow {
    Q_OBJECT
public:
    // mainWindow is where the window is placed below; nullptr centres it on
    // the screen.
    About(AppState& state, QWidget* mainWindow);
    About(const Settings& settings, ErrorReport& report, QWidget* mainWindow);

    void setCloseCaption(const QString& caption);

    // 900 twips (5/8 of a logical inch) in pixels for a screen of this dpi.
    static int topOffset(qreal logicalDpiY);

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int TopOffsetTwips = 900;

    void loadForm();

    const Settings& settings_;
    ErrorReport& report_;

    QFrame* titlePanel_ = nullptr;
    QLabel* productName_ = nullptr;
    QLabel* logo_ = nullptr;
    QLabel* versionCaption_ = nullptr;
    QLabel* version_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
