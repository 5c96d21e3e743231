/*
 * Builds a panel of wrapped text above one button and lets its owner fill in both. The widgets are
 * made once, in the constructor; the setters only change what they show and what a click runs.
 */
#include "components/help/GuidancePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GuidancePanel::GuidancePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Guidance"));
    auto* layout = new QVBoxLayout(this);
    // With the stretch of 2 at the end, a third of the spare height goes above the contents and
    // two thirds below.
    layout->addStretch(1);
    guidanceText_ = new QLabel(this);
    guidanceText_->setObjectName(QStringLiteral("GuidanceText"));
    guidanceText_->setAlignment(Qt::AlignCenter);
    guidanceText_->setWordWrap(true);
    guidanceText_->setTextFormat(Qt::RichText);
    guidanceText_->setMaximumWidth(560);
    QFont font = guidanceText_->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    guidanceText_->setFont(font);
    auto* textRow = new QHBoxLayout;
    textRow->addStretch(1);
    // The stretches give the text four of the row's six parts, up to its limit of 560 pixels.
    textRow->addWidget(guidanceText_, 4);
    textRow->addStretch(1);
    layout->addLayout(textRow);
    layout->addSpacing(12);
    guidanceButton_ = new QPushButton(this);
    guidanceButton_->setObjectName(QStringLiteral("GuidanceButton"));
    // Hidden until setActionVisible(true); setAction() does not show it.
    guidanceButton_->hide();
    connect(guidanceButton_, &QPushButton::clicked, this, [this] {
        // act_ is read at the click, so setAction() can replace it without a new connection. A
        // click with no action set does nothing, where calling an empty function would throw.
        if (act_)
            act_();
    });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(guidanceButton_);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    layout->addStretch(2);
}

void GuidancePanel::setText(const QString& text)
{
    guidanceText_->setText(text);
}

QString GuidancePanel::text() const
{
    return guidanceText_->text();
}

void GuidancePanel::setAction(const QString& caption, const QString& toolTip,
                              std::function<void()> act)
{
    guidanceButton_->setText(caption);
    guidanceButton_->setToolTip(toolTip);
    act_ = std::move(act);
}

void GuidancePanel::setActionVisible(bool visible)
{
    guidanceButton_->setVisible(visible);
}
