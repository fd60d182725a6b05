#include "about/frmAbout.h"

#include "platform/FixedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/FramePlacement.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include "Version.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares a global function, so this stays outside any namespace.
static void initResources()
{
    // The pictures live in the program's static library; they are registered
    // only once someone asks for them.
    static const bool done = [] {
        Q_INIT_RESOURCE(res);
        return true;
    }();
    (void)done;
}

namespace {

// The box's own scale: one horizontal unit is 1.064904 twips.
constexpr double TwipsPerUnitX = 1.064904;
constexpr int ClientWidth = 5730;
constexpr int ClientHeight = 3375;
// The labels to the right of the picture may run to the separator's right end.
constexpr int TextRight = 5596;
constexpr int LabelGap = 2; // pixels between labels pushed down by wrapped text above

// The designed picture box, before the picture gives it its size.
constexpr int PicLeft = 181;
constexpr int PicTop = 216;

struct Place {
    int left, top, width, height;
};
constexpr Place TitlePlace{2316, 216, 1896, 240};
constexpr Place VersionPlace{2316, 528, 2832, 228};
constexpr Place DescriptionPlace{2316, 828, 2640, 396};
constexpr Place WebPagePlace{2316, 1332, 1860, 192};
constexpr Place DisclaimerPlace{252, 2472, 3876, 828};
constexpr Place OKPlace{4245, 2472, 1260, 384};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool wrap)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(platform::VbFont(8));
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setContentsMargins(0, 0, 0, 0);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A label at its designed place that grows downwards when its text needs more
// lines than designed, so nothing is cut off.
void placeGrowing(QLabel* l, int left, int top, int width, int height)
{
    l->setGeometry(left, top, width, std::max(height, l->heightForWidth(width)));
}

} // namespace

QString HomePageAddress() { return QStringLiteral("https://morvane.com/quillon"); }

QString VersionText(int major, int minor, int revision)
{
    return QCoreApplication::translate("frmAbout", "Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString ProgramVersionText()
{
    return VersionText(QUILLON_VERSION_MAJOR, QUILLON_VERSION_MINOR, QUILLON_VERSION_PATCH);
}

QColor frmAbout::linkColor() { return QColor(0, 0, 255); }
QColor frmAbout::hoverColor() { return QColor(255, 0, 0); }

frmAbout::frmAbout(QWidget* opener)
    : QDialog(opener, platform::FixedDialogFlags())
{
    setObjectName(QStringLiteral("frmAbout"));
    platform::SetWindowHelpTopic(this, 0);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("About"));
    setFixedSize(platform::TwipsSize(ClientWidth, ClientHeight));
    setFont(platform::VbFont(8));
    // Form_MouseMove needs moves without a button held.
    setMouseTracking(true);
    platform::RegisterForm(this);
    Form_Load();
    // Centred on the window that opened it, frame on frame.
    QPointer<QWidget> over = opener ? opener->window() : nullptr;
    platform::PlaceByFrame(this, [this, over](const QSize& outer) {
        if (!over)
            return pos();
        QRect r(QPoint(0, 0), outer);
        r.moveCenter(platform::FrameGeometry(over).center());
        return r.topLeft();
    }, over);
}

frmAbout::~frmAbout() { platform::UnregisterForm(this); }

void frmAbout::Form_Load()
{
    initResources();
    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameShape(QFrame::NoFrame);
    picIcon->setContentsMargins(0, 0, 0, 0);
    picIcon->setPixmap(QPixmap(QStringLiteral(":/splash.png")));
    picIcon->move(platform::TwipsPoint(PicLeft, PicTop));
    picIcon->adjustSize(); // the box takes its picture's size
    picIcon->setCursor(Qt::PointingHandCursor);
    picIcon->installEventFilter(this);

    lblTitle = makeLabel(this, "lblTitle", QString(), true);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblVersion = makeLabel(this, "lblVersion", tr("Make building your vocabulary fun!"), true);
    lblDescription = makeLabel(this, "lblDescription",
                               tr("For the latest information on the product see the product's web page:"),
                               true);
    lblWebPage = makeLabel(this, "lblWebPage", HomePageAddress(), false);
    QFont underlined = lblWebPage->font();
    underlined.setUnderline(true);
    lblWebPage->setFont(underlined);
    lblWebPage->setCursor(Qt::PointingHandCursor);
    lblWebPage->setMouseTracking(true);
    lblWebPage->installEventFilter(this);
    setLinkColor(linkColor());
    lblDisclaimer = makeLabel(
        this, "lblDisclaimer",
        tr("This program is protected by copyright. Copying, selling or distributing it without "
                       "the permission of its authors is not allowed."),
        true);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(platform::TwipsRect(OKPlace.left, OKPlace.top, OKPlace.width, OKPlace.height));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // The version is set at activation; fill it now too so the layout below
    // measures the real text.
    lblTitle->setText(ProgramVersionText());
    placeLabels();
    cmdOK->setFocus();
}

void frmAbout::placeLabels()
{
    // The text starts one picture margin plus 15 units to the right of the
    // picture. The picture is wider than designed (2400 twips, not 1920), so
    // the labels keep their designed tops and heights as a minimum, run to the
    // separator's right end and wrap; a label whose text needs more lines
    // pushes the ones below it down.
    const int picLeftTwips = platform::PxToTwips(picIcon->x());
    const double leftTwips = picLeftTwips + platform::PxToTwips(picIcon->width()) + picLeftTwips + 15 * TwipsPerUnitX;
    const int left = platform::TwipsToPxF(leftTwips);
    const int width = platform::TwipsToPx(TextRight) - left;
    int below = 0;
    for (auto [label, place] : {std::pair{lblTitle, TitlePlace}, std::pair{lblVersion, VersionPlace},
                                std::pair{lblDescription, DescriptionPlace}}) {
        const int top = std::max(platform::TwipsToPx(place.top), below);
        placeGrowing(label, left, top, width, platform::TwipsToPx(place.height));
        below = label->geometry().bottom() + 1 + LabelGap;
    }
    // The link is as wide as its text, so it turns red only over the address.
    const int linkTop = std::max(platform::TwipsToPx(WebPagePlace.top), below);
    lblWebPage->setGeometry(left, linkTop, std::min(width, lblWebPage->sizeHint().width()),
                            std::max(platform::TwipsToPx(WebPagePlace.height), lblWebPage->sizeHint().height()));
    const QRect d = platform::TwipsRect(DisclaimerPlace.left, DisclaimerPlace.top, DisclaimerPlace.width,
                                        DisclaimerPlace.height);
    placeGrowing(lblDisclaimer, d.left(), d.top(), d.width(), d.height());
}

bool frmAbout::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(e);
}

void frmAbout::Form_Activate()
{
    setWindowTitle(tr("About %1").arg(platform::AppTitle()));
    lblTitle->setText(ProgramVersionText());
    lblWebPage->setText(HomePageAddress());
}

bool frmAbout::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lblWebPage || watched == picIcon) {
        auto* control = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseMove:
            if (watched == lblWebPage)
                lblWebPage_MouseMove();
            return true; // never the bare window's move
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
                pressedOn_ = control;
            return true;
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            const bool click = m->button() == Qt::LeftButton && pressedOn_ == control
                && control->rect().contains(m->position().toPoint());
            pressedOn_ = nullptr;
            if (click) {
                if (watched == lblWebPage)
                    lblWebPage_Click();
                else
                    picIcon_Click();
            }
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmAbout::mouseMoveEvent(QMouseEvent* e)
{
    // Only the bare surface counts: should a move over a control (a label, the
    // button) ever be handed on to the window, the link keeps its colour.
    if (!childAt(e->position().toPoint()))
        Form_MouseMove();
    QDialog::mouseMoveEvent(e);
}

void frmAbout::Form_MouseMove() { setLinkColor(linkColor()); }

void frmAbout::lblWebPage_MouseMove() { setLinkColor(hoverColor()); }

void frmAbout::setLinkColor(const QColor& c)
{
    QPalette p = lblWebPage->palette();
    if (p.color(QPalette::WindowText) == c)
        return;
    p.setColor(QPalette::WindowText, c);
    lblWebPage->setPalette(p);
}

namespace {

void cannotRunProgram()
{
    platform::MsgBox(QCoreApplication::translate("frmAbout", "Cannot launch your default Internet browser. Make sure "
                                                             "that you have a browser installed and set up correctly."),
                     platform::vbOKOnly | platform::vbExclamation,
                     QCoreApplication::translate("frmAbout", "Cannot Run Program"));
}

constexpr int ShellSuccessAbove = 32;

} // namespace

// The opener answers within a moment (platform::OpenerPatienceMs); the box
// stays usable meanwhile, and a box closed by then hears nothing.
void frmAbout::lblWebPage_Click()
{
    platform::OpenURL(HomePageAddress(), this, [this](int result) {
        if (result > ShellSuccessAbove)
            setLinkColor(linkColor());
        else
            cannotRunProgram(); // the link stays red: the mouse is still on it
    });
}

void frmAbout::picIcon_Click()
{
    platform::OpenURL(HomePageAddress(), this, [](int result) {
        if (result <= ShellSuccessAbove)
            cannotRunProgram();
    });
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    // The etched separator: a gray line with a white one just below it.
    QPainter p(this);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(platform::TwipsPoint(96, 2286), platform::TwipsPoint(5596, 2286));
    p.setPen(QPen(QColor(255, 255, 255), 2));
    p.drawLine(platform::TwipsPoint(108, 2310), platform::TwipsPoint(5593, 2310));
}
