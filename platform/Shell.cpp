#include "platform/Shell.h"

#include "platform/Responder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {
constexpr int ShellOk = 33;          // any value above 32 means success
constexpr int ShellNoAssociation = 31; // SE_ERR_NOASSOC
}

int OpenURL(const QString& url)
{
    Responder& r = Responder::instance();
    if (r.isActive()) {
        r.recordUrl(url);
        return r.takeOpenURLResult().value_or(ShellOk);
    }
    // fromUserInput reads both "https://..." and "/path/file" the way a shell would.
    const QUrl u = QUrl::fromUserInput(url);
    if (!u.isValid())
        return ShellNoAssociation;
    return QDesktopServices::openUrl(u) ? ShellOk : ShellNoAssociation;
}

void PlayAlert()
{
    Responder& r = Responder::instance();
    if (r.isActive()) {
        r.recordAlert();
        return;
    }
    QApplication::beep();
}

} // namespace platform
