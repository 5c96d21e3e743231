#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

// What to do next, centred in the room a window leaves empty (no vehicle
// chosen yet, no table or graph shown), with a button for the first step.
class GuidancePanel : public QFrame {
    Q_OBJECT
public:
    explicit GuidancePanel(QWidget* parent = nullptr);

    // The guidance, rich text (a few words in bold).
    void setText(const QString& text);
    QString text() const;
    // The button of the first step; it shows only while `visible`.
    void setAction(const QString& caption, const QString& toolTip, std::function<void()> act);
    void setActionVisible(bool visible);
    QPushButton* actionButton() const { return guidanceButton_; }

private:
    QLabel* guidanceText_ = nullptr;
    QPushButton* guidanceButton_ = nullptr;
    std::function<void()> act_;
};
