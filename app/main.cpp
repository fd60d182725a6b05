#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/frmSplash.h"
#include "app/Translations.h"
#include "app/frmVocab.h"
#include "platform/AltKeys.h"
#include "platform/Icons.h"
#include "platform/Script.h"
#include "settings/modReg.h"

#include <QApplication>

#include <cstdio>
#include <vector>

// Main: the splash window, then the main window.
int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Split split = CommandLine::SplitArguments(arguments);

    switch (CommandLine::ConventionOf(split.ours)) {
    case CommandLine::Convention::Help:
        std::fputs(CommandLine::HelpText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Convention::Version:
        std::fputs(CommandLine::VersionText().toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Convention::None:
        break;
    }

    // Qt sees only what it is meant to take; the rest never reaches its parser.
    std::vector<char*> qtArgv;
    for (int i : split.qtIndexes)
        qtArgv.push_back(argv[i]);
    int qtArgc = int(qtArgv.size());
    qtArgv.push_back(nullptr);

    QuillonApplication app(qtArgc, qtArgv.data());
    platform::SetUpApplication();
    platform::SwallowUnclaimedAltChords();
    LoadTranslations(modReg::ProgramDir() + QStringLiteral("translations"));

    platform::StartScript();

    auto* splash = new frmSplash;
    splash->show();
    splash->lower();
    QApplication::processEvents();

    auto* main = new frmVocab;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->Form_Load(CommandLine::FromArguments(split.ours));
    main->show();
    // A window shown by the program is the active one, as on the desktop it
    // was designed for; without a window manager X11 gives it no focus itself,
    // and its first activation opens the start form.
    main->activateWindow();
    platform::RunScriptCommands();

    const int rc = QApplication::exec();
    platform::FinishScript();
    return rc;
}
