#include "components/help/GuidancePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GuidancePanel::GuidancePanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Guidance"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    GuidanceText = new QLabel(this);
    GuidanceText->setObjectName(QStringLiteral("GuidanceText"));
    GuidanceText->setAlignment(Qt::AlignCenter);
    GuidanceText->setWordWrap(true);
    GuidanceText->setTextFormat(Qt::RichText);
    GuidanceText->setMaximumWidth(560);
    QFont font = GuidanceText->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    GuidanceText->setFont(font);
    auto* textRow = new QHBoxLayout;
    textRow->addStretch(1);
    textRow->addWidget(GuidanceText, 4);
    textRow->addStretch(1);
    layout->addLayout(textRow);
    layout->addSpacing(12);
    GuidanceButton = new QPushButton(this);
    GuidanceButton->setObjectName(QStringLiteral("GuidanceButton"));
    GuidanceButton->hide();
    connect(GuidanceButton, &QPushButton::clicked, this, [this] {
        if (act_)
            act_();
    });
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(GuidanceButton);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    layout->addStretch(2);
}

void GuidancePanel::setText(const QString& text)
{
    GuidanceText->setText(text);
}

QString GuidancePanel::text() const
{
    return GuidanceText->text();
}

void GuidancePanel::setAction(const QString& caption, const QString& toolTip,
                              std::function<void()> act)
{
    GuidanceButton->setText(caption);
    GuidanceButton->setToolTip(toolTip);
    act_ = std::move(act);
}

void GuidancePanel::setActionVisible(bool visible)
{
    GuidanceButton->setVisible(visible);
}
