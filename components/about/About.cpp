/*
 * Builds the About dialog and fills in what depends on the settings when it is shown. The
 * constructor creates the widgets, with an empty version label and a black title panel. Each show
 * requested by the program then runs loadForm, which sets the version, places the window and
 * applies the table colour. Failures there go to the error report, and the dialog stays open with
 * whatever was already set.
 */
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
    // This macro must be used outside any namespace, which is why the function is static at file
    // scope and not in the anonymous namespace below.
    Q_INIT_RESOURCE(resources);
}

namespace {

// Changes only the Window role of the widget's own palette. Auto-fill is needed as well, because a
// plain child widget otherwise lets its parent's background show through.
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
    // A function-local static, so the resources are registered once, however many dialogs are
    // built, and before the first image path is used below.
    static const bool resourcesReady = (initAboutResources(), true);
    (void)resourcesReady;

    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About This Software"));
    setWindowIcon(QIcon(QStringLiteral(":/images/ruvex.png")));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Keeps the dialog at the layout's size hint: the user can't resize it, and it follows a
    // change of content such as a longer button caption.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    titlePanel_ = new QFrame(this);
    titlePanel_->setObjectName(QStringLiteral("Panel3D1"));
    titlePanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    titlePanel_->setLineWidth(2);
    // Black is only the starting colour; loadForm replaces it, and it remains if the very first
    // load fails before that step.
    setBackground(titlePanel_, QColor(0, 0, 0));
    outer->addWidget(titlePanel_);

    auto* panelLayout = new QVBoxLayout(titlePanel_);
    panelLayout->setContentsMargins(16, 16, 16, 16);
    panelLayout->setSpacing(14);

    // The name and the body sit on panels of their own, so they stay readable
    // whatever accent colour frames them.
    const QColor face = palette().color(QPalette::Button);

    productName_ = new QLabel(QStringLiteral("Ruvex Vehicle Manager"), titlePanel_);
    productName_->setObjectName(QStringLiteral("Panel3D5"));
    productName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    productName_->setLineWidth(2);
    productName_->setAlignment(Qt::AlignCenter);
    productName_->setMargin(10);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSize(26);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    productName_->setFont(titleFont);
    {
        QPalette p = productName_->palette();
        p.setColor(QPalette::Window, face);
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));
        productName_->setPalette(p);
        productName_->setAutoFillBackground(true);
    }
    panelLayout->addWidget(productName_);

    auto* body = new QFrame(titlePanel_);
    body->setObjectName(QStringLiteral("AboutBody"));
    body->setFrameStyle(QFrame::Panel | QFrame::Raised);
    body->setLineWidth(2);
    setBackground(body, face);
    panelLayout->addWidget(body);

    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(14, 14, 14, 14);
    bodyLayout->setSpacing(18);

    logo_ = new QLabel(body);
    logo_->setObjectName(QStringLiteral("Picture2"));
    logo_->setPixmap(QPixmap(QStringLiteral(":/images/about.png")));
    logo_->setFixedSize(160, 160);
    logo_->setAlignment(Qt::AlignCenter);
    bodyLayout->addWidget(logo_);

    auto* side = new QVBoxLayout;
    side->setSpacing(10);
    bodyLayout->addLayout(side, 1);

    QFont versionFont = font();
    versionFont.setPointSize(versionFont.pointSize() + 3);

    auto* versionRow = new QHBoxLayout;
    versionRow->setSpacing(6);
    versionCaption_ = new QLabel(QStringLiteral("Version:"), body);
    versionCaption_->setObjectName(QStringLiteral("Label2"));
    versionCaption_->setFont(versionFont);
    version_ = new QLabel(body);
    version_->setObjectName(QStringLiteral("Label1"));
    QFont numberFont = versionFont;
    numberFont.setBold(true);
    version_->setFont(numberFont);
    versionRow->addWidget(versionCaption_);
    versionRow->addWidget(version_);
    versionRow->addStretch(1);
    side->addSpacing(8);
    side->addLayout(versionRow);
    side->addStretch(1);

    closeButton_ = new QPushButton(QStringLiteral("Continue"), body);
    closeButton_->setObjectName(QStringLiteral("CloseButton"));
    // Lets Enter close the dialog; showEvent also gives this button the focus, so Space works too.
    closeButton_->setDefault(true);
    closeButton_->setAutoDefault(true);
    closeButton_->setMinimumSize(120, 34);
    side->addWidget(closeButton_, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    bodyLayout->setAlignment(side, Qt::AlignTop);
    logo_->setMinimumWidth(160);
    body->setMinimumWidth(420);
}

void About::setCloseCaption(const QString& caption)
{
    closeButton_->setText(caption);
}

int About::topOffset(qreal logicalDpiY)
{
    return twipsToPixels(TopOffsetTwips, logicalDpiY);
}

void About::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps the window from being placed again and a failure from being
    // reported twice.
    if (!event->spontaneous())
        loadForm();
    closeButton_->setFocus();
}

void About::loadForm()
{
    // Records how far the work got, so the report can tell the failing part: 1 is the version
    // text, 2 the placement, 3 the colour. Advance it before each new part. The colour comes last,
    // so a bad setting still leaves a labelled and placed window.
    int step = 1;
    try {
        version_->setText(ProgramTitles::VersionText);
        step = 2;
        placeWindow();
        step = 3;
        // For example, 8421504 is 0x808080 and gives the grey (128, 128, 128); a number below 0 or
        // above 16777215 gives no colour.
        const std::optional<QColor> colour =
            FixedColours::fromNumber(settings_.value(Slot::TableColour));
        if (!colour)
            raiseFailure(FailureNumber::Overflow);
        // The dereference relies on raiseFailure leaving the block when there is no colour.
        setBackground(titlePanel_, *colour);
    } catch (const Failure& f) {
        report_.ReportError(QStringLiteral("Error loading 'About' form"), f, step, 0, 0);
    } catch (const std::exception& e) {
        // Other standard exceptions are turned into a Failure first, so both handlers report in
        // the same form with the same step.
        report_.ReportError(QStringLiteral("Error loading 'About' form"), failureOf(e), step, 0, 0);
    }
}
