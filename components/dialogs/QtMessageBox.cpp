#include "components/dialogs/QtMessageBox.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct Buttons {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};

// The button set is the low three bits of the style number.
Buttons buttonsOf(int style)
{
    switch (style & 7) {
    case 1:
        return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case 3:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel};
    case 4:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    default:
        return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

// The icon is the bits 16 to 64 of the style number.
QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageBox::AnswerOk;
    case QMessageBox::Cancel:
        return MessageBox::AnswerCancel;
    case QMessageBox::Yes:
        return MessageBox::AnswerYes;
    case QMessageBox::No:
        return MessageBox::AnswerNo;
    default:
        return MessageBox::AnswerCancel;
    }
}

} // namespace

int QtMessageBox::show(const QString& text, int style, const QString& title)
{
    QString caption = title;
    if (caption.isEmpty())
        caption = programTitle_;
    if (caption.isEmpty())
        caption = QGuiApplication::applicationDisplayName();

    // A report while the main window is still being set up brings the window
    // up first, so the box never stands alone on the screen.
    if (parent_ && !parent_->isVisible() && !parent_->testAttribute(Qt::WA_WState_ExplicitShowHide))
        parent_->show();
    const Buttons set = buttonsOf(style);
    QMessageBox box(iconOf(style), caption, text, set.buttons, parent_);
    // The first button is the default, as on the old platform, unless the
    // style asks for the second.
    const bool second = (style & MessageBox::SecondButtonDefault) != 0;
    if (set.buttons.testFlag(QMessageBox::Yes))
        box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes);
    else
        box.setDefaultButton(second && set.buttons.testFlag(QMessageBox::Cancel)
                                 ? QMessageBox::Cancel
                                 : QMessageBox::Ok);
    box.setEscapeButton(set.escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return answerOf(clicked ? box.standardButton(clicked) : set.escape);
}
