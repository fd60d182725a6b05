/*
 * Builds the splash window and keeps a file-wide pointer to it, through which the main window's
 * first activation finds and hides it.
 */
#include "app/frmSplash.h"

#include "app/Resources.h"
#include "platform/Accessible.h"
#include "platform/Forms.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace {
frmSplash* g_splash = nullptr;
}

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    platform::SetAccessibleFrame(this);
    setObjectName(QStringLiteral("frmSplash"));
    // It has no title bar, so no title to read.
    setAccessibleName(QStringLiteral("Quillon"));
    InitResources();
    // Closing deletes the object, so it must live on the heap; hiding leaves it and the pointer in
    // place.
    setAttribute(Qt::WA_DeleteOnClose);
    g_splash = this;
    platform::RegisterForm(this);
    setCursor(Qt::WaitCursor);
    Form_Load();
}

frmSplash::~frmSplash()
{
    // A later splash may have taken over the pointer, which then must stay.
    if (g_splash == this)
        g_splash = nullptr;
}

frmSplash* frmSplash::instance() { return g_splash; }

void frmSplash::Form_Load()
{
    // The program's picture (the designed resource 101), 160 x 121 pixels.
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::NoFrame);
    Picture1->setContentsMargins(0, 0, 0, 0);
    Picture1->setPixmap(QPixmap(QStringLiteral(":/splash.png")));
    Picture1->move(0, 0);
    // Without a layout the label must be sized here, before its contents rectangle sets the
    // window's size.
    Picture1->adjustSize();
    // The window is exactly the picture.
    setFixedSize(Picture1->contentsRect().size());

    // An available area of 1920 x 1040 at 0,0 puts a 160 x 121 window at 880,459.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}
