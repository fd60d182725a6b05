/*
 * Drives the program from a text file in place of a user, in three stages that share one
 * ScriptState. StartScript parses the file: dialog answers go straight into the Responder,
 * commands are held back in order. RunScriptCommands waits for an active window, then plays the
 * commands one per event-loop pass. FinishScript joins the script's own log with what the
 * Responder recorded and writes it out. The last two return at once unless StartScript has set
 * active, so it must run first.
 */
#include "platform/Script.h"

#include "platform/Responder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace platform {

namespace {

struct Command {
    QString verb;
    QString argument;
};

struct ScriptState {
    bool active = false;
    QList<Command> commands;
    QStringList log;
};

ScriptState& state()
{
    static ScriptState s;
    return s;
}

// One line of the log: tabs and line breaks inside a field are written as \t,
// \r and \n, so each record stays one line.
QString field(QString text)
{
    // Backslashes are escaped first; done last, this would also double the ones that the lines
    // below add for tabs and line breaks.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

QAction* findAction(const QString& name)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // Searches the whole child tree of one window after another and stops at the first match, so a
    // name used in two windows finds the one listed first.
    for (QWidget* w : windows)
        if (auto* a = w->findChild<QAction*>(name))
            return a;
    return nullptr;
}

void logWindows()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (!w->isVisible())
            continue;
        QString line = QStringLiteral("window\t%1\t%2").arg(field(w->objectName()), field(w->windowTitle()));
        if (w->layoutDirection() == Qt::RightToLeft)
            line += QStringLiteral("\trtl");
        state().log << line;
    }
}

void runCommand(const Command& c)
{
    if (c.verb == QLatin1String("trigger")) {
        if (QAction* a = findAction(c.argument))
            a->trigger();
        else
            state().log << QStringLiteral("error\tno action named %1").arg(field(c.argument));
    } else if (c.verb == QLatin1String("windows")) {
        logWindows();
    } else if (c.verb == QLatin1String("quit")) {
        QApplication::closeAllWindows();
    }
}

} // namespace

bool StartScript()
{
    const QString path = qEnvironmentVariable("QUILLON_SCRIPT");
    if (path.isEmpty())
        return false;
    ScriptState& s = state();
    // Set before the file is opened, so a script that cannot be read still gets its error into the
    // final log.
    s.active = true;
    Responder& r = Responder::instance();
    r.setActive(true);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        s.log << QStringLiteral("error\tcannot read the script %1").arg(field(path));
        return true;
    }
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first blank splits the line, so an argument may contain blanks: "file my
        // cards.txt" gives "file" and "my cards.txt".
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        const QString verb = blank < 0 ? line : line.left(blank);
        const QString argument = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
        if (verb == QLatin1String("msgbox"))
            r.queueMsgBox(argument.toInt());
        else if (verb == QLatin1String("file"))
            r.queueFile(argument);
        else if (verb == QLatin1String("cancel"))
            r.queueFileCancel();
        else if (verb == QLatin1String("trigger") || verb == QLatin1String("windows") || verb == QLatin1String("quit"))
            s.commands << Command{verb, argument};
        else
            s.log << QStringLiteral("error\tunknown instruction %1").arg(field(line));
    }
    return true;
}

namespace {

void runNextCommand()
{
    // Each command from its own pass of the event loop, as a user's would come.
    QTimer::singleShot(0, qApp, [] {
        ScriptState& s = state();
        if (s.commands.isEmpty())
            return;
        const Command c = s.commands.takeFirst();
        runCommand(c);
        // Scheduled only once the command has returned: a trigger whose slot runs a modal loop
        // holds back the next command until that loop ends.
        runNextCommand();
    });
}

} // namespace

void RunScriptCommands()
{
    if (!state().active)
        return;
    // A user starts once a window has the keyboard: the main window's first
    // activation (splash hidden, start form opened) has run by then.
    auto* wait = new QTimer(qApp);
    // Shared ownership keeps the count alive in the lambda after this function has returned.
    auto ticks = std::make_shared<int>(0);
    QObject::connect(wait, &QTimer::timeout, qApp, [wait, ticks] {
        // The count rises only while no window is active. At 10 ms a tick, the 500th such tick,
        // after about five seconds, makes the test false and the commands start anyway.
        if (!QApplication::activeWindow() && ++*ticks < 500)
            return;
        // deleteLater takes effect only back in the event loop, so the timer is stopped first to
        // prevent another tick.
        wait->stop();
        wait->deleteLater();
        runNextCommand();
    });
    wait->start(10);
}

void FinishScript()
{
    ScriptState& s = state();
    if (!s.active)
        return;
    const Responder& r = Responder::instance();
    QStringList out;
    for (const MsgBoxRecord& b : r.msgBoxes())
        out << QStringLiteral("msgbox\t%1\t%2\t%3").arg(field(b.title), field(b.prompt)).arg(b.result);
    for (const FileDialogRecord& d : r.fileDialogs())
        out << QStringLiteral("file\t%1\t%2\t%3\t%4")
                   .arg(d.save ? QStringLiteral("save") : QStringLiteral("open"), field(d.title), field(d.initDir),
                        d.cancelled ? QStringLiteral("cancelled") : field(d.result));
    for (const HelpCall& h : r.helpCalls())
        out << QStringLiteral("help\t%1\t%2\t%3").arg(h.command).arg(field(h.helpFile), field(h.shownText.section(QLatin1Char('\n'), 0, 0)));
    for (const QString& u : r.unexpected())
        out << QStringLiteral("unexpected\t%1").arg(field(u));
    // Script messages come first, then the records grouped by kind, so the log is not in order of
    // time.
    out = s.log + out;
    const QByteArray text = (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    const QString logPath = qEnvironmentVariable("QUILLON_SCRIPT_LOG");
    QFile f(logPath);
    if (!logPath.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
    else
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

} // namespace platform
