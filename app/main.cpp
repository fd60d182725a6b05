#include "app/CommandLine.h"
#include "app/frmSplash.h"
#include "app/frmVocab.h"
#include "platform/MsgBox.h"
#include "store/Engine.h"

#include <QApplication>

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

} // namespace

// Main: the splash window, then the main window.
int main(int argc, char** argv)
{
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
