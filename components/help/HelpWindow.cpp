/*
 * Shows the help document in one window shared by the whole program, with a history and a word
 * search. showSection() checks the file, creates the window or moves it to its new owner, shows it
 * and then loads the section; load() and openSection() hand the address to the text browser, which
 * keeps the current place and the history. The window is a child of the one the user works in, and
 * moveOver() passes it on when an owning dialog ends. Closing only hides it, so the next call
 * reuses it.
 */
#include "components/help/HelpWindow.h"

#include "data/Failure.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

// Becomes null by itself when the owner is destroyed and takes the window with it; showSection()
// then builds a new one.
QPointer<HelpWindow> HelpWindow::instance_;

namespace {

// The window the user works in: a modal one if any is open.
QWidget* ownerFor(QWidget* parent)
{
    // A modal dialog blocks windows that are not its children, so the help must belong to it to
    // receive keys and clicks.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return parent ? parent->window() : nullptr;
}

QString titleText()
{
    const QString program = QCoreApplication::applicationName();
    return program.isEmpty() ? QStringLiteral("Help") : program + QStringLiteral(" Help");
}

} // namespace

HelpWindow* HelpWindow::showSection(QWidget* parent, const QString& anchor, const QString& path)
{
    {
        // Opened just to test that it can be read, before a window is made or moved; the block
        // closes it again ahead of the browser's own read.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            raiseFailure(file.exists() ? FailureNumber::PermissionDenied
                                       : FailureNumber::FileNotFound);
    }
    QWidget* owner = ownerFor(parent);
    if (!instance_)
        instance_ = new HelpWindow(owner);
    else
        instance_->moveOver(owner);
    // Shown first, so the section scrolls to its place in the laid-out page.
    instance_->show();
    instance_->load(path, anchor);
    instance_->raise();
    instance_->activateWindow();
    // The arrow and page keys read on at once; Ctrl+F goes to the find box.
    instance_->helpText_->setFocus(Qt::OtherFocusReason);
    return instance_;
}

HelpWindow* HelpWindow::current()
{
    return instance_;
}

HelpWindow::HelpWindow(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(titleText());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    buildControls();
    // The owner is the parent already, so this only makes the hand-over connection when the owner
    // is a dialog.
    moveOver(owner);
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->availableSize() : QSize(1024, 768);
    // At most nine tenths of the screen: 800 by 600 gives 720 by 540, and the fallback of 1024 by
    // 768 gives 820 by 691.
    resize(std::min(820, area.width() * 9 / 10), std::min(700, area.height() * 9 / 10));
}

void HelpWindow::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    contentsButton_ = new QPushButton(QStringLiteral("&Contents"), this);
    contentsButton_->setObjectName(QStringLiteral("ContentsButton"));
    contentsButton_->setToolTip(QStringLiteral("Go to the list of sections"));
    backButton_ = new QPushButton(QStringLiteral("&Back"), this);
    backButton_->setObjectName(QStringLiteral("BackButton"));
    backButton_->setToolTip(QStringLiteral("Go back to the place shown before (Alt+Left)"));
    // The browser's signals, connected below, enable the two history buttons once there is a place
    // to go to.
    backButton_->setEnabled(false);
    forwardButton_ = new QPushButton(QStringLiteral("F&orward"), this);
    forwardButton_->setObjectName(QStringLiteral("ForwardButton"));
    forwardButton_->setToolTip(QStringLiteral("Go forward again (Alt+Right)"));
    forwardButton_->setEnabled(false);
    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    findLabel->setObjectName(QStringLiteral("FindLabel"));
    findBox_ = new QLineEdit(this);
    findBox_->setObjectName(QStringLiteral("FindBox"));
    findBox_->setToolTip(QStringLiteral("A word to look for on this page; Enter finds the next "
                                        "place (F3), Shift+Enter the one before"));
    // This creates the clear button, so it has to come before the two loops that name it.
    findBox_->setClearButtonEnabled(true);
    // The box's clear button has neither a name nor a tip of its own.
    for (QAction* action : findBox_->actions()) {
        action->setText(QStringLiteral("Clear"));
        action->setToolTip(QStringLiteral("Clear the word looked for"));
    }
    for (QWidget* button : findBox_->findChildren<QToolButton*>()) {
        button->setAccessibleName(QStringLiteral("Clear"));
        button->setToolTip(QStringLiteral("Clear the word looked for"));
    }
    findLabel->setBuddy(findBox_);
    auto* next = new QPushButton(QStringLiteral("&Next"), this);
    next->setObjectName(QStringLiteral("FindNextButton"));
    next->setToolTip(QStringLiteral("Find the next place the word occurs (F3)"));
    auto* previous = new QPushButton(QStringLiteral("&Previous"), this);
    previous->setObjectName(QStringLiteral("FindPreviousButton"));
    previous->setToolTip(QStringLiteral("Find the place before (Shift+F3)"));
    findStatus_ = new QLabel(this);
    findStatus_->setObjectName(QStringLiteral("FindStatus"));
    // Room for the message is kept from the start, so the find box does not shrink when it
    // appears.
    findStatus_->setMinimumWidth(
        findStatus_->fontMetrics().horizontalAdvance(QStringLiteral("Not found")) + 8);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setToolTip(QStringLiteral("Close the help window (Esc)"));
    // Push buttons in a dialog are auto-default, and Enter in the find box would click one of them
    // as well as search.
    close->setAutoDefault(false);
    for (QPushButton* b : {contentsButton_, backButton_, forwardButton_, next, previous})
        b->setAutoDefault(false);

    bar->addWidget(contentsButton_);
    bar->addWidget(backButton_);
    bar->addWidget(forwardButton_);
    bar->addSpacing(12);
    bar->addWidget(findLabel);
    bar->addWidget(findBox_, 1);
    bar->addWidget(next);
    bar->addWidget(previous);
    bar->addWidget(findStatus_);
    bar->addStretch(0);
    bar->addWidget(close);
    layout->addLayout(bar);

    helpText_ = new QTextBrowser(this);
    helpText_->setObjectName(QStringLiteral("HelpText"));
    helpText_->setAccessibleName(QStringLiteral("Help text"));
    helpText_->setOpenExternalLinks(true);
    layout->addWidget(helpText_, 1);

    connect(contentsButton_, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(backButton_, &QPushButton::clicked, helpText_, &QTextBrowser::backward);
    connect(forwardButton_, &QPushButton::clicked, helpText_, &QTextBrowser::forward);
    connect(helpText_, &QTextBrowser::backwardAvailable, backButton_, &QPushButton::setEnabled);
    connect(helpText_, &QTextBrowser::forwardAvailable, forwardButton_, &QPushButton::setEnabled);
    connect(next, &QPushButton::clicked, this, [this] { findFromBox(false); });
    connect(previous, &QPushButton::clicked, this, [this] { findFromBox(true); });
    // returnPressed carries no modifiers, so Shift is read from the keyboard state.
    connect(findBox_, &QLineEdit::returnPressed, this,
            [this] { findFromBox(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier); });
    // A "Not found" was about the word before this change.
    connect(findBox_, &QLineEdit::textEdited, findStatus_, &QLabel::clear);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // The action must be added to the window for its key to work; the key then works wherever in
    // the window the focus is.
    auto addKey = [this](const QKeySequence& key, auto slot) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    addKey(QKeySequence::Back, [this] { helpText_->backward(); });
    addKey(QKeySequence::Forward, [this] { helpText_->forward(); });
    addKey(QKeySequence::Find, [this] {
        findBox_->setFocus(Qt::ShortcutFocusReason);
        findBox_->selectAll();
    });
    addKey(QKeySequence::FindNext, [this] { findFromBox(false); });
    addKey(QKeySequence::FindPrevious, [this] { findFromBox(true); });

    // Each call puts its second widget right after its first, so the chain is built from its start
    // to its end.
    setTabOrder(contentsButton_, backButton_);
    setTabOrder(backButton_, forwardButton_);
    setTabOrder(forwardButton_, findBox_);
    setTabOrder(findBox_, next);
    setTabOrder(next, previous);
    setTabOrder(previous, close);
    setTabOrder(close, helpText_);
}

void HelpWindow::moveOver(QWidget* owner)
{
    // The former owner must no longer move the window when it finishes. On the first call there is
    // no connection yet and this does nothing.
    disconnect(handOver_);
    if (parentWidget() != owner) {
        // setParent() hides the window, so its state and place are noted first and restored after.
        // Passing the flags keeps it a window of its own; without them it would be embedded in the
        // owner.
        const bool wasVisible = isVisible();
        const QRect place = geometry();
        setParent(owner, windowFlags());
        if (wasVisible) {
            setGeometry(place);
            show();
        }
    }
    // When the modal window closes the help stays open, over the window
    // beneath it.
    if (auto* dialog = qobject_cast<QDialog*>(owner)) {
        // Moving to another parent here also keeps the help from being deleted along with the
        // finished dialog.
        handOver_ = connect(dialog, &QDialog::finished, this, [this, dialog] {
            QWidget* next = QApplication::activeModalWidget();
            // The closing dialog may still count as the active modal one. Then, or when no other
            // is open, its parent's window takes over: a dialog over the main window hands the
            // help to the main window.
            if (!next || next == dialog)
                next = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
            moveOver(next);
        });
    }
}

void HelpWindow::load(const QString& path, const QString& anchor)
{
    const QUrl document = QUrl::fromLocalFile(path);
    if (document != document_) {
        // Another document: the history of the old one leads nowhere.
        document_ = document;
        openSection(anchor);
        // Cleared after the opening, since setSource() puts the page it leaves into the history.
        helpText_->clearHistory();
        return;
    }
    openSection(anchor);
}

void HelpWindow::openSection(const QString& anchor)
{
    QUrl url = document_;
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // The section is the current one already, but the user may have scrolled away from it;
    // scrolling back is enough.
    if (url == helpText_->source() && !anchor.isEmpty())
        helpText_->scrollToAnchor(anchor);
    else
        helpText_->setSource(url);
}

void HelpWindow::showContents()
{
    // The document needs an anchor of this name for the button to reach its list of sections.
    openSection(QStringLiteral("contents"));
}

QString HelpWindow::section() const
{
    // Links, Back and Forward change the browser's source and so this answer; scrolling by hand
    // does not.
    return helpText_->source().fragment();
}

QUrl HelpWindow::source() const
{
    return helpText_->source();
}

bool HelpWindow::findText(const QString& text, bool backward)
{
    if (text.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (backward)
        flags |= QTextDocument::FindBackward;
    // The search starts at the cursor and selects what it finds, so a repeated call goes on to the
    // next place. Case is ignored, as no flag asks for it.
    bool found = helpText_->find(text, flags);
    if (!found) {
        // Nothing on the rest of the page: one more try from the start, or from the end when going
        // backward. A word that occurs once is thus found again at the same place. After a second
        // miss the cursor and its selection are put back.
        const QTextCursor before = helpText_->textCursor();
        QTextCursor from(helpText_->document());
        if (backward)
            from.movePosition(QTextCursor::End);
        helpText_->setTextCursor(from);
        found = helpText_->find(text, flags);
        if (!found)
            helpText_->setTextCursor(before);
    }
    return found;
}

void HelpWindow::findFromBox(bool backward)
{
    const bool found = findText(findBox_->text(), backward);
    // An empty box is no failed search, so it shows no message although findText() returns false.
    findStatus_->setText(found || findBox_->text().isEmpty() ? QString()
                                                             : QStringLiteral("Not found"));
}

QStringList HelpWindow::anchors() const
{
    QStringList names;
    // Blocks and their fragments are walked in document order; a fragment may carry several names,
    // and all of them are added.
    for (QTextBlock block = helpText_->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            names += it.fragment().charFormat().anchorNames();
    return names;
}
