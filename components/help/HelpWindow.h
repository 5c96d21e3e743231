#pragma once

#include "components/help/HelpFile.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

// The program's own help window: the help document in a text browser, with
// its contents, back and forward, and find in page. One window serves the
// whole program; it keeps its history while the program runs and nothing on
// disk. It opens above the window the user works in and stays usable while
// a modal window is open.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the document at `path` at the section `anchor` (the top of the
    // document when empty) and brings the window to the front. `parent` is
    // the window F1 was pressed in, or the main window. Raises a Failure when
    // the document cannot be read.
    static HelpWindow* showSection(QWidget* parent, const QString& anchor,
                                   const QString& path = HelpFile::locate());
    // The help window of the program, nullptr before it first opened.
    static HelpWindow* current();

    // The anchor shown: the one opened last or the link followed last.
    QString section() const;
    QUrl source() const;
    void openSection(const QString& anchor);
    void showContents();
    // Selects the next (or previous) place the text occurs, going round the
    // document's end; false when it occurs nowhere.
    bool findText(const QString& text, bool backward = false);
    QTextBrowser* browser() const { return helpText_; }
    // Every anchor of the document shown, in document order.
    QStringList anchors() const;

private:
    explicit HelpWindow(QWidget* owner);
    void buildControls();
    void load(const QString& path, const QString& anchor);
    // The window the help belongs to: a modal window locks out every window
    // but its own children.
    void moveOver(QWidget* owner);
    void findFromBox(bool backward);

    static QPointer<HelpWindow> instance_;

    QTextBrowser* helpText_ = nullptr;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QLineEdit* findBox_ = nullptr;
    QLabel* findStatus_ = nullptr;
    QUrl document_;
    QMetaObject::Connection handOver_;
};
