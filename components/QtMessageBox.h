#pragma once

#include "MessageBox.h"

class QWidget;

// The message box facade shown as a real QMessageBox.
class QtMessageBox : public MessageBox {
public:
    int show(const QString& text, int style, const QString& title) override;
    void setParentWindow(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_ = nullptr;
};
