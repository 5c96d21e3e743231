#pragma once

#include <QDialog>

class AppState;
class QFrame;
class QLabel;
class QPushButton;

// The About window: program name, picture and version on a panel in the
// user's accent colour. The main window shows it at start-up (unless slot 32
// is "1") and from Help > About.
class About : public QDialog {
    Q_OBJECT
public:
    // mainWindow is where the window is placed below; nullptr centres it on
    // the screen.
    About(AppState& state, QWidget* mainWindow);

    void setCloseCaption(const QString& caption);

    // 900 twips (5/8 of a logical inch) in pixels for a screen of this dpi.
    static int topOffset(qreal logicalDpiY);

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void LoadForm();
    void placeWindow();

    AppState& state_;
    QWidget* mainWindow_;
    // The first activation comes once the window manager has framed both
    // windows; the placement is repeated then with the true frames.
    bool placementSettled_ = false;

    QFrame* Panel3D1 = nullptr;
    QLabel* Panel3D5 = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* CloseButton = nullptr;
};
