#include "app/CommandLine.h"
#include "app/frmSplash.h"
#include "app/frmVocab.h"
#include "platform/MsgBox.h"
#include "store/Engine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// An engine error that no command handles (a refused cell edit, a file changed
// by another program) is reported instead of ending the program.
class QuillonApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override
    {
        try {
            return QApplication::notify(receiver, e);
        } catch (const store::EngineError& err) {
            platform::MsgBox(QStringLiteral("Error %1: ").arg(err.number) + err.description, platform::vbCritical);
        }
        return false;
    }
};

// An installed program finds the machine-wide ProgramDir file under its own
// prefix (P/bin/quillon beside P/etc/xdg), which the desktop's default
// XDG_CONFIG_DIRS (/etc/xdg) does not list for prefixes such as /usr/local.
void AddInstallConfigDir(const char* argv0)
{
    const QString exe = QFileInfo(QFile::decodeName(argv0)).canonicalFilePath();
    if (exe.isEmpty())
        return;
    const QString dir = QFileInfo(exe).dir().absoluteFilePath(QStringLiteral("../etc/xdg"));
    if (!QFileInfo::exists(dir + QStringLiteral("/Morvane Software/Quillon.ini")))
        return;
    const QString clean = QDir::cleanPath(dir);
    QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (dirs.isEmpty())
        dirs << QStringLiteral("/etc/xdg");
    if (!dirs.contains(clean))
        dirs << clean;   // after the listed ones, so a packager's setting wins
    qputenv("XDG_CONFIG_DIRS", dirs.join(QLatin1Char(':')).toLocal8Bit());
}

} // namespace

// Main: the splash window, then the main window.
int main(int argc, char** argv)
{
    if (argc > 0)
        AddInstallConfigDir(argv[0]);
    QuillonApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillon"));

    auto* splash = new frmSplash;
    splash->show();
    splash->lower();
    QApplication::processEvents();

    auto* main = new frmVocab;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->Form_Load(CommandLine::FromArguments(QApplication::arguments().mid(1)));
    main->show();
    // A window shown by the program is the active one, as on the desktop it
    // was designed for; without a window manager X11 gives it no focus itself,
    // and its first activation opens the start form.
    main->activateWindow();

    return QApplication::exec();
}
