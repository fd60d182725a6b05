// Windows under a real window manager, where a frame is known only after the
// window has been mapped: the program runs on a display of its own (Xvfb)
// managed by openbox, both started here, and every window that places itself
// is checked by the frame the window manager drew.

#include "about/frmAbout.h"
#include "app/frmVocab.h"
#include "drill/frmMistake.h"
#include "drill/frmResult.h"
#include "drill/frmTest.h"
#include "platform/FramePlacement.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "settings/OptionsHost.h"
#include "settings/frmOptions.h"
#include "testutil.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

using namespace platform;

namespace {

const char* const ChildMark = "QUILLON_TEST_UNDER_WM";

bool framed(const QWidget* w) { return !FrameMargins(w).isNull(); }

QString describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Waits until the window manager has framed `w` and the frame has stopped
// moving (a placed window moves once more when its frame is reported).
bool settled(QWidget* w)
{
    if (!QTest::qWaitFor([w] { return framed(w); }, 10000))
        return false;
    QRect last = FrameGeometry(w);
    for (int quiet = 0, i = 0; quiet < 5 && i < 200; ++i) {
        QTest::qWait(20);
        quiet = FrameGeometry(w) == last ? quiet + 1 : 0;
        last = FrameGeometry(w);
    }
    return true;
}

// True once the window manager frames a new window. One mapped before it
// took over is never framed, so a new one is tried each second.
bool windowManagerReady()
{
    for (int i = 0; i < 15; ++i) {
        QWidget probe;
        probe.resize(200, 100);
        probe.show();
        if (QTest::qWaitFor([&] { return framed(&probe); }, 1000))
            return true;
    }
    return false;
}

class NoOptionsHost : public OptionsHost {
public:
    QString vocabularyPath() const override { return QString(); }
};

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (qgetenv(ChildMark) == "unmanaged")
            QSKIP("openbox framed no window");
        if (qgetenv(ChildMark) != "1")
            QSKIP("needs Xvfb and openbox (the Debian packages xvfb and openbox)");
    }

    void init() { testutil::clearSettings(); }

    // The mistake window beside the test window (15 twips left of it,
    // centred on it vertically) and the result window centred on it, each
    // by the frames the window manager drew.
    void mistakeAndResultBesideTheTestWindow()
    {
        QTemporaryDir dir;
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"),
                                                      {{QStringLiteral("pes"), {QStringLiteral("dog")}}});
        testutil::Window w = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
        ResponderGuard r;
        frmTest t(*w);
        t.Mode = QStringLiteral("All");
        t.Form_Load();
        t.show();
        QVERIFY(settled(&t));
        QRect test;
        QRect mistake;
        QRect result;
        r->queueModal([&](QWidget* m) {
            QVERIFY(qobject_cast<frmMistake*>(m));
            QVERIFY(settled(m));
            test = FrameGeometry(&t);
            mistake = FrameGeometry(m);
            QTest::keyClick(qobject_cast<frmMistake*>(m)->cmdOK, Qt::Key_Return);
        });
        r->queueModal([&](QWidget* m) {
            QVERIFY(qobject_cast<frmResult*>(m));
            QVERIFY(settled(m));
            result = FrameGeometry(m);
            QTest::keyClick(qobject_cast<frmResult*>(m)->cmdOK, Qt::Key_Return);
        });
        testutil::typeKeys(t.txtGuess, QStringLiteral("pas"));
        QTest::keyClick(t.txtGuess, Qt::Key_Return);
        QVERIFY(r->unexpected().isEmpty());
        const QString seen = QStringLiteral("test %1, mistake %2, result %3")
                                 .arg(describe(test), describe(mistake), describe(result));
        QVERIFY2(mistake.left() == test.left() - TwipsToPx(15), qPrintable(seen));
        QVERIFY2(qAbs(mistake.center().y() - test.center().y()) <= 1, qPrintable(seen));
        QVERIFY2((result.center() - test.center()).manhattanLength() <= 1, qPrintable(seen));
        t.close();
    }

    // Options centred on the screen, About on the main window, by frames.
    void optionsAndAboutCentred()
    {
        testutil::Window w = testutil::loadWindow();
        w->show();
        QVERIFY(settled(w.get()));
        NoOptionsHost host;
        frmOptions* o = ShowOptions(nullptr, &host);
        QVERIFY(settled(o));
        const QRect screen = o->screen()->geometry();
        QVERIFY2((FrameGeometry(o).center() - screen.center()).manhattanLength() <= 1,
                 qPrintable(describe(FrameGeometry(o)) + QLatin1String(" on ") + describe(screen)));
        o->close();

        w->mnuHelpAbout->trigger();
        QCOMPARE(FormsOf<frmAbout>().size(), 1);
        frmAbout* a = FormsOf<frmAbout>().first();
        QVERIFY(settled(a));
        QVERIFY2((FrameGeometry(a).center() - FrameGeometry(w.get()).center()).manhattanLength() <= 1,
                 qPrintable(describe(FrameGeometry(a)) + QLatin1String(" over ") + describe(FrameGeometry(w.get()))));
        a->close();
    }
};

namespace {

// Xvfb, openbox and the tests end with this process, however it ends.
void endWithParent(QProcess& p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Runs this program again on a display of its own, managed by openbox, and
// gives back its exit code; -1 when Xvfb or openbox cannot be had.
int runUnderWindowManager(int argc, char** argv)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        return -1;
    QProcess server;
    endWithParent(server);
    // -displayfd: the server picks a free display and writes its number.
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    if (number.trimmed().isEmpty()) {
        server.kill();
        server.waitForFinished();
        return -1;
    }
    const QString display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    QProcess wm;
    endWithParent(wm);
    // The window manager reads the machine's own configuration, not the
    // build tree's folder the tests are given.
    QProcessEnvironment wmEnv = env;
    wmEnv.remove(QStringLiteral("XDG_CONFIG_DIRS"));
    wm.setProcessEnvironment(wmEnv);
    wm.setProcessChannelMode(QProcess::ForwardedChannels);
    wm.start(openbox, {QStringLiteral("--sm-disable")});
    wm.waitForStarted();

    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The tests start once the window manager frames windows: Qt learns at
    // start-up what the window manager supports (how frames are reported).
    QProcess probe;
    endWithParent(probe);
    env.insert(QString::fromLatin1(ChildMark), QStringLiteral("probe"));
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    probe.start(QCoreApplication::applicationFilePath(), {});
    probe.waitForFinished(30000);
    const bool ready = probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;

    env.insert(QString::fromLatin1(ChildMark), ready ? QStringLiteral("1") : QStringLiteral("unmanaged"));
    QProcess child;
    endWithParent(child);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
    const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;

    wm.terminate();
    if (!wm.waitForFinished(3000))
        wm.kill();
    server.terminate();
    if (!server.waitForFinished(3000))
        server.kill();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // Only the first process starts a display; the ones it starts carry the
    // mark and never start another.
    if (qEnvironmentVariableIsEmpty(ChildMark)) {
        int code = -1;
        {
            QCoreApplication app(argc, argv);
            code = runUnderWindowManager(argc, argv);
        }
        if (code >= 0)
            return code;
        // Without them the tests say why they were skipped.
    }
    QApplication app(argc, argv);
    if (qgetenv(ChildMark) == "probe")
        return windowManagerReady() ? 0 : 1;
    TestWindowManager t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_wm.moc"
