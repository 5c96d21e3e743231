#include "components/about/About.h"

#include "components/FixedColours.h"
#include "data/AppState.h"
#include "data/CaughtFailure.h"
#include "data/SettingsSlots.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

// The images live in the components' static library; naming its resource
// initialiser here keeps the linker from dropping them.
static void initAboutResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {

void setBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

About::About(AppState& state, QWidget* mainWindow) : About(state.settings, state.report, mainWindow)
{
}

About::About(const Settings& settings, ErrorReport& report, QWidget* mainWindow)
    : ModalWindow(mainWindow, TopOffsetTwips), settings_(settings), report_(report)
{
    setCentredOnScreen(true);
    setHelpSection(QStringLiteral("about"));
    static const bool resourcesReady = (initAboutResources(), true);
    (void)resourcesReady;

    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About This Software"));
    setWindowIcon(QIcon(QStringLiteral(":/images/ruvex.png")));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    Panel3D1 = new QFrame(this);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3D1->setLineWidth(2);
    setBackground(Panel3D1, QColor(0, 0, 0));
    outer->addWidget(Panel3D1);

    auto* panelLayout = new QVBoxLayout(Panel3D1);
    panelLayout->setContentsMargins(16, 16, 16, 16);
    panelLayout->setSpacing(14);

    // The name and the body sit on panels of their own, so they stay readable
    // whatever accent colour frames them.
    const QColor face = palette().color(QPalette::Button);

    Panel3D5 = new QLabel(QStringLiteral("Ruvex Vehicle Manager"), Panel3D1);
    Panel3D5->setObjectName(QStringLiteral("Panel3D5"));
    Panel3D5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel3D5->setLineWidth(2);
    Panel3D5->setAlignment(Qt::AlignCenter);
    Panel3D5->setMargin(10);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSize(26);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    Panel3D5->setFont(titleFont);
    {
        QPalette p = Panel3D5->palette();
        p.setColor(QPalette::Window, face);
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        Panel3D5->setPalette(p);
        Panel3D5->setAutoFillBackground(true);
    }
    panelLayout->addWidget(Panel3D5);

    auto* body = new QFrame(Panel3D1);
    body->setObjectName(QStringLiteral("AboutBody"));
    body->setFrameStyle(QFrame::Panel | QFrame::Raised);
    body->setLineWidth(2);
    setBackground(body, face);
    panelLayout->addWidget(body);

    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(14, 14, 14, 14);
    bodyLayout->setSpacing(18);

    Picture2 = new QLabel(body);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(QPixmap(QStringLiteral(":/images/about.png")));
    Picture2->setFixedSize(160, 160);
    Picture2->setAlignment(Qt::AlignCenter);
    bodyLayout->addWidget(Picture2);

    auto* side = new QVBoxLayout;
    side->setSpacing(10);
    bodyLayout->addLayout(side, 1);

    QFont versionFont = font();
    versionFont.setPointSize(versionFont.pointSize() + 3);

    auto* versionRow = new QHBoxLayout;
    versionRow->setSpacing(6);
    Label2 = new QLabel(QStringLiteral("Version:"), body);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(versionFont);
    Label1 = new QLabel(body);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont numberFont = versionFont;
    numberFont.setBold(true);
    Label1->setFont(numberFont);
    versionRow->addWidget(Label2);
    versionRow->addWidget(Label1);
    versionRow->addStretch(1);
    side->addSpacing(8);
    side->addLayout(versionRow);
    side->addStretch(1);

    CloseButton = new QPushButton(QStringLiteral("Continue"), body);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    CloseButton->setAutoDefault(true);
    CloseButton->setMinimumSize(120, 34);
    side->addWidget(CloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    bodyLayout->setAlignment(side, Qt::AlignTop);
    Picture2->setMinimumWidth(160);
    body->setMinimumWidth(420);
}

void About::setCloseCaption(const QString& caption)
{
    CloseButton->setText(caption);
}

int About::topOffset(qreal logicalDpiY)
{
    return twipsToPixels(TopOffsetTwips, logicalDpiY);
}

void About::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    if (!event->spontaneous())
        loadForm();
    CloseButton->setFocus();
}

void About::loadForm()
{
    int step = 1;
    try {
        Label1->setText(ProgramTitles::VersionText);
        step = 2;
        placeWindow();
        step = 3;
        const std::optional<QColor> colour =
            FixedColours::fromNumber(settings_.value(Slot::TableColour));
        if (!colour)
            raiseFailure(FailureNumber::Overflow);
        setBackground(Panel3D1, *colour);
    } catch (const Failure& f) {
        report_.ReportError(QStringLiteral("Error loading 'About' form"), f, step, 0, 0);
    } catch (const std::exception& e) {
        report_.ReportError(QStringLiteral("Error loading 'About' form"), failureOf(e), step, 0, 0);
    }
}
