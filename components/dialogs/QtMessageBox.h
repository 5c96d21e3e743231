#pragma once

#include "data/MessageBox.h"

#include <QString>

class QWidget;

// The message box facade shown as a real QMessageBox.
class QtMessageBox : public MessageBox {
public:
    int show(const QString& text, int style, const QString& title) override;
    void setParentWindow(QWidget* parent) { parent_ = parent; }
    // The title of a box shown without one (the application's display name
    // until it is set).
    void setProgramTitle(const QString& title) { programTitle_ = title; }

private:
    QWidget* parent_ = nullptr;
    QString programTitle_;
};
