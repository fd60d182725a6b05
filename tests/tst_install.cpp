// The program as a user gets it: installed with `cmake --install` or unpacked
// from its Debian package, started by its bare name from an unrelated folder,
// and its command-line conventions. Each run is the real program in its own
// process, answered through its scripted mode (platform/Script.h).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

QString env(const char* name) { return qEnvironmentVariable(name); }

// What a run of the program left behind.
struct Run {
    int exitCode = -1;
    bool finished = false;
    QByteArray out;
    QByteArray err;
    QStringList log;   // the scripted mode's records, one a line
};

// A clean desktop session for the program: its own home, no machine-wide
// folders but an empty one (so a copy installed on this machine cannot
// answer), the program's folder first on PATH, the working folder elsewhere.
QProcessEnvironment sessionEnvironment(const QTemporaryDir& home, const QString& binDir)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("HOME"), home.path());
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QDir().mkpath(home.filePath(QStringLiteral("no-xdg")));
    e.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("no-xdg")));
    e.insert(QStringLiteral("PATH"), binDir + QLatin1Char(':') + e.value(QStringLiteral("PATH")));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.remove(QStringLiteral("QUILLON_SCRIPT"));
    return e;
}

// Starts `quillon` by its bare name, found on PATH as a desktop menu would.
Run start(const QProcessEnvironment& e, const QString& workDir, const QStringList& args,
          const QStringList& script = {})
{
    Run run;
    QProcessEnvironment pe = e;
    QTemporaryDir scratch;
    const QString logPath = scratch.filePath(QStringLiteral("log.txt"));
    if (!script.isEmpty()) {
        QFile s(scratch.filePath(QStringLiteral("script.txt")));
        if (!s.open(QIODevice::WriteOnly))
            return run;
        s.write((script.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        pe.insert(QStringLiteral("QUILLON_SCRIPT"), s.fileName());
        pe.insert(QStringLiteral("QUILLON_SCRIPT_LOG"), logPath);
    }
    QProcess p;
    p.setProcessEnvironment(pe);
    p.setWorkingDirectory(workDir);
    // QProcess looks a bare name up in its own PATH; a shell does it the way
    // a terminal or the menu's launcher does, in the child's PATH.
    QStringList shellArgs{QStringLiteral("-c"), QStringLiteral("exec quillon \"$@\""), QStringLiteral("quillon")};
    p.start(QStringLiteral("/bin/sh"), shellArgs + args);
    run.finished = p.waitForFinished(30000);
    if (!run.finished)
        p.kill();
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    QFile log(logPath);
    if (log.open(QIODevice::ReadOnly))
        run.log = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

QStringList linesOf(const Run& run, const QString& kind)
{
    QStringList out;
    for (const QString& l : run.log)
        if (l.startsWith(kind + QLatin1Char('\t')))
            out << l;
    return out;
}

// The names of the file's tables and views, as any SQLite tool sees them.
QStringList schemaNames(const QString& path)
{
    QStringList names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type IN ('table','view') ORDER BY name",
                               -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return names;
}

bool runTool(const QString& program, const QStringList& args, QByteArray* output = nullptr, int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ok = p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const QByteArray all = p.readAll();
    if (output)
        *output = all;
    if (!ok)
        qWarning("%s %s failed:\n%s", qPrintable(program), qPrintable(args.join(QLatin1Char(' '))), all.constData());
    return ok;
}

} // namespace

class tst_install : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void conventions_data();
    void conventions();
    void installedFiles();
    void installedByBareName();
    void vocabularyFileType_data();
    void vocabularyFileType();
    void desktopOptionsOnly_data();
    void desktopOptionsOnly();
    void package();

private:
    // Creates a vocabulary through Vocabulary > New and opens Help Topics in the
    // program found first on `binDir`; `dataDir` is where its data should be.
    void newVocabularyAndHelp(const QString& binDir, const QString& dataDir);

    QTemporaryDir prefix_;
};

void tst_install::initTestCase()
{
    if (env("QUILLON_TEST_BUILD_DIR").isEmpty())
        QSKIP("not run by ctest: no build folder to install from");
    QVERIFY(prefix_.isValid());
    QVERIFY(runTool(env("QUILLON_TEST_CMAKE"),
                    {QStringLiteral("--install"), env("QUILLON_TEST_BUILD_DIR"), QStringLiteral("--prefix"),
                     prefix_.path()}));
}

// --help, -h and --version print on standard output and end at once, without
// a window: the run has no display at all, so a window could not even start.
void tst_install::conventions_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("output");
    const QString help = QStringLiteral(
        "Usage: quillon [/add | /test] [filename]\n"
        "  filename     open this vocabulary (put a name with spaces between double quotes)\n"
        "  /add         open an entry window for a new entry after start-up\n"
        "  /test        start a test of all entries after start-up\n"
        "  --help, -h   show this help and exit\n"
        "  --version    show the version and exit\n");
    QTest::newRow("--help") << QStringLiteral("--help") << help;
    QTest::newRow("-h") << QStringLiteral("-h") << help;
    QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("Quillon 1.0.0\n");
}

void tst_install::conventions()
{
    QFETCH(QString, argument);
    QFETCH(QString, output);
    QTemporaryDir home;
    QProcessEnvironment e = sessionEnvironment(home, prefix_.filePath(QStringLiteral("bin")));
    e.remove(QStringLiteral("QT_QPA_PLATFORM"));
    e.remove(QStringLiteral("DISPLAY"));
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const Run run = start(e, home.path(), {argument});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), output);
    QCOMPARE(QString::fromUtf8(run.err), QString());
}

// What `cmake --install` puts under the prefix, and that the desktop's own
// checkers accept the desktop files.
void tst_install::installedFiles()
{
    const QDir p(prefix_.path());
    QStringList expected{QStringLiteral("bin/quillon"), QStringLiteral("share/quillon/vocab.mdn"),
                         QStringLiteral("share/quillon/Quillon.hlp"), QStringLiteral("etc/xdg/Morvane Software/Quillon.ini"),
                         QStringLiteral("share/applications/quillon.desktop"),
                         QStringLiteral("share/icons/hicolor/scalable/apps/quillon.svg"),
                         QStringLiteral("share/mime/packages/quillon.xml"),
                         QStringLiteral("share/metainfo/com.morvane.Quillon.metainfo.xml"),
                         QStringLiteral("share/man/man1/quillon.1.gz"), QStringLiteral("share/doc/quillon/copyright"),
                         QStringLiteral("share/doc/quillon/changelog.gz"), QStringLiteral("etc/quillon/Quillon.ini"),
                         QStringLiteral("share/quillon/translations/quillon_cs.qm"),
                         QStringLiteral("share/quillon/translations/quillon_de.qm")};
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/quillon.png").arg(size);
    for (const QString& f : expected)
        QVERIFY2(QFileInfo(p.filePath(f)).isFile(), qPrintable(f));

    // The program reads the machine-wide file through a link beside the
    // folder's other programs' files; the file itself is the package's conffile.
    const QFileInfo link(p.filePath(QStringLiteral("etc/xdg/Morvane Software/Quillon.ini")));
    QVERIFY(link.isSymLink());
    QCOMPARE(link.canonicalFilePath(), QFileInfo(p.filePath(QStringLiteral("etc/quillon/Quillon.ini"))).canonicalFilePath());
    QFile ini(link.filePath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(ini.readAll()),
             QStringLiteral("[General]\nProgramDir=\"%1/share/quillon/\"\n").arg(prefix_.path()));

    QFile desktop(p.filePath(QStringLiteral("share/applications/quillon.desktop")));
    QVERIFY(desktop.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(desktop.readAll()).split(QLatin1Char('\n')).contains(
        QStringLiteral("MimeType=application/x-quillon-vocabulary;")));

    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (!appstream.isEmpty())
        QVERIFY(runTool(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                    p.filePath(QStringLiteral("share/metainfo/com.morvane.Quillon.metainfo.xml"))}));
    const QString desktopCheck = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!desktopCheck.isEmpty())
        QVERIFY(runTool(desktopCheck, {p.filePath(QStringLiteral("share/applications/quillon.desktop"))}));
}

void tst_install::newVocabularyAndHelp(const QString& binDir, const QString& dataDir)
{
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    const QString target = home.filePath(QStringLiteral("first words.mdb"));
    const Run run = start(sessionEnvironment(home, binDir), elsewhere.path(), {},
                          {QStringLiteral("file ") + target, QStringLiteral("trigger mnuVocNew"),
                           QStringLiteral("trigger mnuHelpTopics"), QStringLiteral("windows"), QStringLiteral("quit")});
    QVERIFY2(run.finished, run.err.constData());
    QCOMPARE(run.exitCode, 0);
    // No message box at all: neither "Cannot create new database" nor any other.
    QCOMPARE(linesOf(run, QStringLiteral("msgbox")), QStringList());
    QCOMPARE(linesOf(run, QStringLiteral("unexpected")), QStringList());
    QCOMPARE(linesOf(run, QStringLiteral("error")), QStringList());
    const QStringList names = schemaNames(target);
    for (const char* n : {"Headwords", "Definitions", "Vocabulary", "All"})
        QVERIFY2(names.contains(QLatin1String(n)), qPrintable(names.join(u' ')));
    QVERIFY(linesOf(run, QStringLiteral("window")).contains(QStringLiteral("window\tfrmVocab\tfirst words.mdb - Quillon")));

    const QStringList help = linesOf(run, QStringLiteral("help"));
    QCOMPARE(help.size(), 1);
    const QStringList fields = help.first().split(QLatin1Char('\t'));
    QCOMPARE(fields.value(2), QDir(dataDir).filePath(QStringLiteral("Quillon.hlp")));
    QVERIFY2(!fields.value(3).contains(QStringLiteral("could not be opened")), qPrintable(help.first()));
    QVERIFY(linesOf(run, QStringLiteral("window")).contains(QStringLiteral("window\tHelpWindow\tQuillon Help")));
}

// Started by its bare name from an unrelated folder, the installed program
// finds its template and help file: under the prefix, where the desktop's
// XDG_CONFIG_DIRS does not look.
void tst_install::installedByBareName()
{
    newVocabularyAndHelp(prefix_.filePath(QStringLiteral("bin")), prefix_.filePath(QStringLiteral("share/quillon")));
}

// The installed file type names SQLite files called *.mdb, and only those: an
// Access database of the same name keeps its own type.
void tst_install::vocabularyFileType_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QFile templ(env("QUILLON_TEST_TEMPLATE"));
    QVERIFY(templ.open(QIODevice::ReadOnly));
    const QByteArray vocabulary = templ.readAll();
    QTest::newRow("vocabulary") << vocabulary << QStringLiteral("words.mdb")
                                << QStringLiteral("application/x-quillon-vocabulary");
    QTest::newRow("Access database") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20)
                                     << QStringLiteral("words.mdb") << QStringLiteral("application/vnd.ms-access");
    QTest::newRow("SQLite file of another name") << vocabulary << QStringLiteral("words.sqlite")
                                                 << QStringLiteral("application/vnd.sqlite3");
    QTest::newRow("SQLite file without an extension") << vocabulary << QStringLiteral("words")
                                                      << QStringLiteral("application/vnd.sqlite3");
}

void tst_install::vocabularyFileType()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, type);
    const QString update = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (update.isEmpty() || !QFileInfo::exists(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml")))
        QSKIP("shared-mime-info is not installed (scripts/test installs it)");
    // One database of the system's types and the installed one, as the
    // package gives in /usr/share/mime (Qt lets a type in an earlier data
    // folder shadow the globs of later ones, so a split database is no test).
    static QTemporaryDir data;
    static const bool built = [&] {
        const QString packages = data.filePath(QStringLiteral("mime/packages"));
        return QDir().mkpath(packages)
            && QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                           packages + QStringLiteral("/freedesktop.org.xml"))
            && QFile::copy(prefix_.filePath(QStringLiteral("share/mime/packages/quillon.xml")),
                           packages + QStringLiteral("/quillon.xml"))
            && runTool(update, {data.filePath(QStringLiteral("mime"))});
    }();
    QVERIFY(built);
    // The database loads at its first use in this process.
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
    QTemporaryDir dir;
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const QMimeType found = QMimeDatabase().mimeTypeForFile(f.fileName());
    QCOMPARE(found.name(), type);
    if (type == QLatin1String("application/x-quillon-vocabulary"))
        QVERIFY(found.inherits(QStringLiteral("application/vnd.sqlite3")));
}

// Qt takes only -session, -platform and -display; every other word reaches
// the program's own rule, which reads it as a file name.
void tst_install::desktopOptionsOnly_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("box");
    QTest::newRow("-style is a file name")
        << QStringList{QStringLiteral("-style"), QStringLiteral("czech.mdb")}
        << QStringLiteral("msgbox\tQuillon\tUsage: quillon [/add | /test] [filename]\t1");
    QTest::newRow("-reverse is a file name, the window stays left to right")
        << QStringList{QStringLiteral("-reverse")}
        << QStringLiteral("msgbox\tOpen Vocabulary\tMicrosoft Jet Engine Error14: unable to open database file\t1");
    QTest::newRow("-platform is the desktop's")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-qwindowtitle")}
        << QStringLiteral("msgbox\tOpen Vocabulary\tMicrosoft Jet Engine Error14: unable to open database file\t1");
}

void tst_install::desktopOptionsOnly()
{
    QFETCH(QStringList, args);
    QFETCH(QString, box);
    QTemporaryDir home;
    const Run run = start(sessionEnvironment(home, prefix_.filePath(QStringLiteral("bin"))), home.path(), args,
                          {QStringLiteral("msgbox 1"), QStringLiteral("windows"), QStringLiteral("quit")});
    QVERIFY2(run.finished, run.err.constData());
    QCOMPARE(linesOf(run, QStringLiteral("msgbox")), QStringList{box});
    QCOMPARE(linesOf(run, QStringLiteral("window")), QStringList{QStringLiteral("window\tfrmVocab\tQuillon")});
}

// `cpack -G DEB` makes a package for /usr whose dependencies name the linked
// libraries and the platform plugins; unpacked anywhere, the program started
// by name works, its data found beside it; lintian has nothing to say of it.
void tst_install::package()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("file")).isEmpty())
        QSKIP("dpkg-dev or file is not installed (scripts/test installs both)");
    QTemporaryDir out;
    QVERIFY(runTool(env("QUILLON_TEST_CPACK"),
                    {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                     QDir(env("QUILLON_TEST_BUILD_DIR")).filePath(QStringLiteral("CPackConfig.cmake")),
                     QStringLiteral("-B"), out.path()}));
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("quillon_*.deb")}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    const QString deb = out.filePath(debs.first());
    QCOMPARE(debs.first(), QStringLiteral("quillon_1.0.0_%1.deb").arg(debs.first().section(u'_', 2).section(u'.', 0, 0)));

    QByteArray depends;
    QVERIFY(runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Depends")}, &depends));
    const QStringList packages = QString::fromUtf8(depends).trimmed().split(QRegularExpression(QStringLiteral(",\\s*")));
    QStringList names;
    for (const QString& d : packages)
        names << d.section(u' ', 0, 0);
    for (const char* needed : {"qt6-qpa-plugins", "qt6-translations-l10n", "libqt6widgets6", "libqt6gui6", "libqt6core6", "libsqlite3-0", "libuchardet0", "libc6"})
        QVERIFY2(names.contains(QLatin1String(needed)), depends.constData());

    const QString root = out.filePath(QStringLiteral("root"));
    QVERIFY(runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root}));
    QFile ini(root + QStringLiteral("/etc/xdg/Morvane Software/Quillon.ini"));
    QVERIFY2(ini.open(QIODevice::ReadOnly), "the machine-wide file belongs in /etc/xdg");
    QCOMPARE(QString::fromUtf8(ini.readAll()), QStringLiteral("[General]\nProgramDir=\"/usr/share/quillon/\"\n"));
    QVERIFY(!QFileInfo::exists(root + QStringLiteral("/usr/etc")));

    // Unpacked into a scratch root the machine-wide file names /usr/share,
    // which is not there: the data beside the program is used instead.
    newVocabularyAndHelp(root + QStringLiteral("/usr/bin"), root + QStringLiteral("/usr/share/quillon"));

    // Debian's own checker finds no error and no warning: the machine-wide
    // file a conffile, a copyright file, a changelog, the manual compressed.
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (scripts/test installs it)");
    QProcess check;
    check.start(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb});
    QVERIFY(check.waitForFinished(300000));
    const QString report = QString::fromUtf8(check.readAllStandardOutput());
    QStringList findings;
    for (const QString& line : report.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: ")))
            findings << line;
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
    QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
             check.readAllStandardError().constData());
}

QTEST_GUILESS_MAIN(tst_install)
#include "tst_install.moc"
