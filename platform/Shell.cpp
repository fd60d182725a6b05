#include "platform/Shell.h"

#include "platform/Responder.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace platform {

namespace {
constexpr int ShellOk = 33;          // any value above 32 means success
constexpr int ShellNoAssociation = 31; // SE_ERR_NOASSOC

// The opener's outcome is told once: the first of its failure to start, its
// exit and the end of the patience decides.
class OpenerRun : public QObject {
public:
    OpenerRun(QObject* context, std::function<void(int)> done)
        : context_(context), done_(std::move(done)), hadContext_(context != nullptr)
    {
    }

    void decide(int result)
    {
        if (decided_)
            return;
        decided_ = true;
        if (done_ && (!hadContext_ || context_))
            done_(result);
    }

private:
    QPointer<QObject> context_;
    std::function<void(int)> done_;
    bool hadContext_;
    bool decided_ = false;
};

} // namespace

void OpenURL(const QString& url, QObject* context, std::function<void(int result)> done)
{
    Responder& r = Responder::instance();
    if (r.isActive()) {
        r.recordUrl(url);
        const int result = r.takeOpenURLResult().value_or(ShellOk);
        if (done)
            done(result);
        return;
    }
    // No parent: at the program's exit an opener still running (it may have
    // become the browser) is left running, not killed.
    auto* run = new OpenerRun(context, std::move(done));
    // fromUserInput reads both "https://..." and "/path/file" the way a shell would.
    const QUrl u = QUrl::fromUserInput(url);
    if (!u.isValid()) {
        run->decide(ShellNoAssociation);
        run->deleteLater();
        return;
    }
    // The process outlives the window that asked: it goes when it ends.
    auto* opener = new QProcess(run);
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({u.isLocalFile() ? u.toLocalFile() : u.toString(QUrl::FullyEncoded)});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::errorOccurred, run, [run](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            run->decide(ShellNoAssociation);
            run->deleteLater();
        }
    });
    QObject::connect(opener, &QProcess::finished, run, [run](int code, QProcess::ExitStatus status) {
        run->decide(status == QProcess::NormalExit && code == 0 ? ShellOk : ShellNoAssociation);
        run->deleteLater();
    });
    QTimer::singleShot(OpenerPatienceMs, run, [run] { run->decide(ShellOk); });
    opener->start();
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
