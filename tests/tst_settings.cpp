// The per-user settings store, number reading, the program-wide values and the
// machine-wide ProgramDir. Every test gets its own settings home and its own
// machine-wide folder; the store is always read back from a fresh copy of the
// file, so what is checked is what the file holds, not QSettings' memory.

#include "settings/AppValues.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "settings/modReg.h"

#include "testutil.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLockFile>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A file that can't be opened gives the same empty result as an empty file. KeyLines() and
// SectionLines() then return empty lists, so a missing file shows up as a wrong count.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Writes the bytes as they are, past QSettings, so a test can set up files that QSettings itself
// would not write. Missing folders are made and old content is dropped. A failed check in here
// ends just this helper, and the calling test runs on although it is marked as failed.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The key lines of an INI file whose name equals `key` ignoring case.
QStringList KeyLines(const QString& path, const QString& key)
{
    // Sections are not told apart: the same key in two sections counts twice.
    QStringList found;
    for (const QByteArray& raw : ReadBytes(path).split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const qsizetype eq = line.indexOf(u'=');
        // eq > 0 drops lines without an equals sign and lines with nothing before it. Just the
        // name is trimmed for comparing. The whole line is returned, so callers can compare
        // spelling and value exactly, as with "MainWidth=9000".
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            found.append(line);
    }
    return found;
}

QStringList SectionLines(const QString& path)
{
    QStringList found;
    for (const QByteArray& raw : ReadBytes(path).split('\n')) {
        if (raw.startsWith('['))
            found.append(QString::fromUtf8(raw.trimmed()));
    }
    return found;
}

// This has to be the path modReg looks for below each system config folder. keyPaths() compares it
// with the path an opened key reports.
QString MachineFile(const QString& dir)
{
    return dir + QStringLiteral("/Morvane Software/Quillon.ini");
}

} // namespace

// Steers both stores through the environment. XDG_CONFIG_HOME, or HOME without it, decides where
// the per-user file lies, and XDG_CONFIG_DIRS where the machine-wide one is looked for. Store
// tests write with SaveSetting() or WriteBytes() and read with GetSetting(), mostly after
// ReloadFromDisk(). The modReg tests put a file at MachineFile() and read it through that module.
class tst_settings : public QObject {
    Q_OBJECT

private:
    // A folder is deleted with its object, so all of them are kept until cleanup(). The list grows
    // during a test, as each ReloadFromDisk() adds one.
    std::vector<std::unique_ptr<QTemporaryDir>> dirs_;
    QString home_;        // this test's HOME
    QString configHome_;  // this test's XDG_CONFIG_HOME
    QString systemDir_;   // this test's only XDG_CONFIG_DIRS entry, holding no file yet
    // XDG_CONFIG_DIRS as it was when the program started, kept because init() overwrites it.
    // buildTreeProgramDir() needs it.
    QByteArray buildConfigDirs_;

    // The returned path can be used until cleanup() runs.
    QString NewDir()
    {
        dirs_.push_back(std::make_unique<QTemporaryDir>());
        return dirs_.back()->path();
    }

    // Points the store at a copy of its file in a folder QSettings has never
    // seen, so the next read parses the file as written.
    void ReloadFromDisk()
    {
        // Asked for before the variable changes, because SettingsFilePath() follows it and would
        // afterwards name the copy.
        const QString current = SettingsFilePath();
        const QString fresh = NewDir() + QStringLiteral("/config");
        const QString copy = fresh + QStringLiteral("/Quillon/Quillon.ini");
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        // Copying fails when there is no source file, so a test has to have stored something
        // before it calls this.
        QVERIFY(QFile::copy(current, copy));
        // Kept equal to the variable. From here on SettingsFilePath() names the copy, so later
        // writes and KeyLines() checks work on that and the earlier file stays as it was.
        configHome_ = fresh;
        qputenv("XDG_CONFIG_HOME", fresh.toLocal8Bit());
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void storeFileFollowsXdg();
    void keyCaseIgnored_data();
    void keyCaseIgnored();
    void handEditedSpellingsCollapse();
    void emptyVersusMissing();
    void textsRoundTrip_data();
    void textsRoundTrip();
    void nonTextReadsAsMissing_data();
    void nonTextReadsAsMissing();
    void writeKeepsOtherSections();
    void invalidNamesIgnored();
    void unwritableStoreIsSilent();
    void severalValuesOneCommit();
    void leftoverLockCostsNothing();

    void valPrefix_data();
    void valPrefix();
    void toInt16_data();
    void toInt16();
    void toInt32Clamps();
    void readNumbers_data();
    void readNumbers();
    void yesSetting_data();
    void yesSetting();

    void appValues();

    void buildTreeProgramDir();
    void programDir_data();
    void programDir();
    void programDirMatchesBuildFormat();
    void systemConfigDirs_data();
    void systemConfigDirs();
    void installPrefix_data();
    void installPrefix();
    void searchOrder();
    void keyPaths_data();
    void keyPaths();
    void queryAndClose();
    void machineFileNeverWritten();
    void trimAtNul_data();
    void trimAtNul();
};

// Runs once, ahead of the first init(), which is the last moment the original value can be read.
// An unset variable reads as empty.
void tst_settings::initTestCase()
{
    buildConfigDirs_ = qgetenv("XDG_CONFIG_DIRS");
}

void tst_settings::init()
{
    const QString root = NewDir();
    home_ = root + QStringLiteral("/home");
    // Just named, not created: storeFileFollowsXdg() checks that reading leaves no folder behind,
    // and writing has to make the folders itself.
    configHome_ = root + QStringLiteral("/config");
    systemDir_ = root + QStringLiteral("/xdg");
    QVERIFY(QDir().mkpath(home_));
    QVERIFY(QDir().mkpath(systemDir_));
    // HOME is moved as well, so that the fallback to ~/.config ends in the temporary folder and
    // not in the settings of whoever runs the tests.
    qputenv("HOME", home_.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome_.toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", systemDir_.toLocal8Bit());
}

void tst_settings::cleanup()
{
    // Deletes the folders, but the variables go on naming them until the next init() sets new
    // ones.
    dirs_.clear();
}

// ---- The per-user store ----

void tst_settings::storeFileFollowsXdg()
{
    QCOMPARE(SettingsFilePath(), configHome_ + QStringLiteral("/Quillon/Quillon.ini"));

    // Reading an empty store creates nothing.
    QCOMPARE(GetSetting(QStringLiteral("MainWidth"), QStringLiteral("8508")),
             QStringLiteral("8508"));
    // Checks the store's folder and not just its file, since a read could leave an empty folder or
    // a lock file behind.
    QVERIFY(!QFileInfo::exists(configHome_ + QStringLiteral("/Quillon")));

    SaveSetting(QStringLiteral("MainWidth"), QStringLiteral("9000"));
    QCOMPARE(SectionLines(SettingsFilePath()), QStringList{QStringLiteral("[Settings]")});
    // The exact line shows that the key keeps its spelling and that a plain number is stored
    // without quotes.
    QCOMPARE(KeyLines(SettingsFilePath(), QStringLiteral("MainWidth")),
             QStringList{QStringLiteral("MainWidth=9000")});

    // Unset and relative XDG_CONFIG_HOME both mean ~/.config.
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(SettingsFilePath(), home_ + QStringLiteral("/.config/Quillon/Quillon.ini"));
    // The 9000 saved before lies under the old config home. Getting the default here proves that
    // the store has changed files and doesn't answer from memory.
    QCOMPARE(GetSetting(QStringLiteral("MainWidth"), QStringLiteral("8508")),
             QStringLiteral("8508"));
    SaveSetting(QStringLiteral("MainWidth"), QStringLiteral("7000"));
    QVERIFY(QFileInfo::exists(home_ + QStringLiteral("/.config/Quillon/Quillon.ini")));
    qputenv("XDG_CONFIG_HOME", "relative/config");
    QCOMPARE(SettingsFilePath(), home_ + QStringLiteral("/.config/Quillon/Quillon.ini"));
    // 7000 was saved while the variable was unset, so reading it now shows that a relative value
    // leads to the same file.
    QCOMPARE(GetSetting(QStringLiteral("MainWidth"), QString()), QStringLiteral("7000"));
}

void tst_settings::keyCaseIgnored_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("dialog writes StartUpForm, start-up reads StartupForm")
        << QStringLiteral("StartUpForm") << QStringLiteral("StartupForm");
    QTest::newRow("all lower, all upper")
        << QStringLiteral("mainwidth") << QStringLiteral("MAINWIDTH");
    QTest::newRow("same spelling") << QStringLiteral("SwapYZ") << QStringLiteral("SwapYZ");
}

// Writes under one spelling, reads under the other, then does it the other way round. The reloads
// make sure that the file is what matches, and not an object still in memory.
void tst_settings::keyCaseIgnored()
{
    QFETCH(QString, written);
    QFETCH(QString, read);

    SaveSetting(written, QStringLiteral("2"));
    ReloadFromDisk();
    QCOMPARE(GetSetting(read, QStringLiteral("0")), QStringLiteral("2"));

    // Writing under the other spelling replaces the value: one key in the file.
    SaveSetting(read, QStringLiteral("1"));
    ReloadFromDisk();
    QCOMPARE(GetSetting(written, QStringLiteral("0")), QStringLiteral("1"));
    QCOMPARE(GetSetting(read, QStringLiteral("0")), QStringLiteral("1"));
    // Two lines with different spellings would leave it open which value a later read finds.
    QCOMPARE(KeyLines(SettingsFilePath(), read).size(), 1);
    // Just the end of the line is compared, so either spelling of the name may be the one kept.
    QVERIFY(KeyLines(SettingsFilePath(), read).first().endsWith(QStringLiteral("=1")));
}

void tst_settings::handEditedSpellingsCollapse()
{
    // A file edited by hand, with the section and the key in other cases.
    WriteBytes(SettingsFilePath(),
               "[settings]\nstartupform=2\nStartUpForm=2\nmainwidth=9100\n");
    // Both spellings hold 2, so this check doesn't depend on which of the two lines is taken.
    QCOMPARE(GetSetting(QStringLiteral("StartupForm"), QStringLiteral("0")), QStringLiteral("2"));
    QCOMPARE(GetSetting(QStringLiteral("MainWidth"), QStringLiteral("8508")),
             QStringLiteral("9100"));

    SaveSetting(QStringLiteral("StartupForm"), QStringLiteral("1"));
    SaveSetting(QStringLiteral("MainHeight"), QStringLiteral("6000"));
    ReloadFromDisk();
    // Still one section: the writes went into the hand-written [settings] and didn't add a
    // [Settings] beside it.
    QCOMPARE(SectionLines(SettingsFilePath()).size(), 1);
    // Saving had to replace both startupform lines. If one were left, a later read could still
    // find the old 2.
    QCOMPARE(KeyLines(SettingsFilePath(), QStringLiteral("StartupForm")).size(), 1);
    QCOMPARE(GetSetting(QStringLiteral("StartUpForm"), QStringLiteral("0")), QStringLiteral("1"));
    QCOMPARE(GetSetting(QStringLiteral("MainWidth"), QStringLiteral("8508")),
             QStringLiteral("9100"));
    QCOMPARE(GetSetting(QStringLiteral("MainHeight"), QStringLiteral("5760")),
             QStringLiteral("6000"));
}

void tst_settings::emptyVersusMissing()
{
    QCOMPARE(GetSetting(QStringLiteral("Recent1"), QStringLiteral("<default>")),
             QStringLiteral("<default>"));

    // Storing an empty text is different from storing nothing: the key now exists, so the default
    // must no longer be used.
    SaveSetting(QStringLiteral("Recent1"), QString());
    ReloadFromDisk();
    const QString read = GetSetting(QStringLiteral("Recent1"), QStringLiteral("<default>"));
    // Asks just for emptiness, leaving open whether a null or an empty QString comes back.
    QVERIFY(read.isEmpty());
    QCOMPARE(GetSetting(QStringLiteral("Recent2"), QStringLiteral("<default>")),
             QStringLiteral("<default>"));

    // The same for an empty value written by hand.
    WriteBytes(SettingsFilePath(), "[Settings]\nStartupDB=\n");
    // The file was replaced behind QSettings' back, so it is read from a new place where no
    // earlier content can be remembered.
    ReloadFromDisk();
    QVERIFY(GetSetting(QStringLiteral("StartupDB"), QStringLiteral("<default>")).isEmpty());
}

// Each text contains something the INI format gives a meaning of its own: a bare comma makes a
// list, a leading @ starts a typed value, a semicolon starts a comment, a backslash starts an
// escape, and outer blanks are dropped. Stored without care, such texts would come back changed or
// as something other than text.
void tst_settings::textsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("comma list look") << QStringLiteral("1, 2");
    QTest::newRow("lone comma") << QStringLiteral(",");
    QTest::newRow("trailing comma") << QStringLiteral("x,");
    QTest::newRow("variant look") << QStringLiteral("@Variant(x)");
    QTest::newRow("byte array look") << QStringLiteral("@ByteArray(abc)");
    QTest::newRow("invalid look") << QStringLiteral("@Invalid()");
    QTest::newRow("lone at") << QStringLiteral("@");
    QTest::newRow("double at") << QStringLiteral("@@x");
    QTest::newRow("path with commas, quotes and spaces")
        << QStringLiteral("/home/eva/My Words, \"2024\", old/czech, verbs.mdb");
    QTest::newRow("windows-like path") << QStringLiteral("C:\\Users\\eva\\a, b.mdb");
    QTest::newRow("outer blanks") << QStringLiteral("  padded  ");
    QTest::newRow("semicolon") << QStringLiteral("a;b ; c");
    QTest::newRow("hash") << QStringLiteral("#not a comment");
    QTest::newRow("equals") << QStringLiteral("a=b");
    QTest::newRow("quotes only") << QStringLiteral("\"\"");
    QTest::newRow("line break and tab") << QStringLiteral("one\r\ntwo\tthree");
    QTest::newRow("non-ASCII") << QStringLiteral("/home/eva/Slovíčka/žluťoučký kůň.mdb");
    QTest::newRow("tilde char") << QStringLiteral("~");
    // Digits follow the NUL on purpose, because an escape written for it could swallow them on
    // reading. All five characters have to come back.
    QTest::newRow("nul inside") << (QStringLiteral("a") + QChar(0) + QStringLiteral("123"));
}

void tst_settings::textsRoundTrip()
{
    QFETCH(QString, text);
    SaveSetting(QStringLiteral("StartupDB"), text);
    ReloadFromDisk();
    // A text that comes back as some other type reads as missing, so the marker default would
    // appear here instead of it.
    QCOMPARE(GetSetting(QStringLiteral("StartupDB"), QStringLiteral("<default>")), text);
    QCOMPARE(KeyLines(SettingsFilePath(), QStringLiteral("StartupDB")).size(), 1);
}

void tst_settings::nonTextReadsAsMissing_data()
{
    QTest::addColumn<QByteArray>("line");
    // Without quotes QSettings splits the value at the comma and returns a list, not a path with a
    // comma in it.
    QTest::newRow("unquoted comma list") << QByteArray("Recent1=/home/eva/a,b.mdb");
    QTest::newRow("byte array") << QByteArray("Recent1=@ByteArray(abc)");
    QTest::newRow("invalid") << QByteArray("Recent1=@Invalid()");
}

void tst_settings::nonTextReadsAsMissing()
{
    QFETCH(QByteArray, line);
    // Written as raw bytes, since SaveSetting() would store the value as text and these forms
    // would not arise.
    WriteBytes(SettingsFilePath(), "[Settings]\n" + line + "\n");
    QCOMPARE(GetSetting(QStringLiteral("Recent1"), QStringLiteral("<default>")),
             QStringLiteral("<default>"));

    // The next write makes it a text again.
    SaveSetting(QStringLiteral("recent1"), QStringLiteral("/home/eva/a,b.mdb"));
    // The write used the name recent1 for a file holding Recent1, so the checks below cover both
    // the repaired value and the replaced line.
    ReloadFromDisk();
    QCOMPARE(GetSetting(QStringLiteral("Recent1"), QStringLiteral("<default>")),
             QStringLiteral("/home/eva/a,b.mdb"));
    // The unreadable line has to be gone. A second one beside it could hide the new value again.
    QCOMPARE(KeyLines(SettingsFilePath(), QStringLiteral("Recent1")).size(), 1);
}

void tst_settings::writeKeepsOtherSections()
{
    // MainWidth stands in [Other] first, so a lookup that ignored sections would return 1 in place
    // of the 9000 saved next.
    WriteBytes(SettingsFilePath(), "[Other]\nMainWidth=1\n[Settings]\nToolbar=No\n");
    SaveSetting(QStringLiteral("MainWidth"), QStringLiteral("9000"));
    // The section is given as "other" while the file has [Other]. Section names ignore case too,
    // so Extra has to join the existing section.
    SaveSetting(QStringLiteral("Quillon"), QStringLiteral("other"), QStringLiteral("Extra"),
                QStringLiteral("x"));
    ReloadFromDisk();
    QCOMPARE(GetSetting(QStringLiteral("Quillon"), QStringLiteral("Other"),
                        QStringLiteral("MainWidth"), QString()),
             QStringLiteral("1"));
    QCOMPARE(GetSetting(QStringLiteral("Quillon"), QStringLiteral("Other"),
                        QStringLiteral("Extra"), QString()),
             QStringLiteral("x"));
    QCOMPARE(GetSetting(QStringLiteral("MainWidth"), QString()), QStringLiteral("9000"));
    QCOMPARE(GetSetting(QStringLiteral("Toolbar"), QString()), QStringLiteral("No"));
    // Exactly [Other] and [Settings]: a third would mean that the spelling "other" had opened a
    // section of its own.
    QCOMPARE(SectionLines(SettingsFilePath()).size(), 2);
}

void tst_settings::invalidNamesIgnored()
{
    SaveSetting(QStringLiteral("MainWidth"), QStringLiteral("9000"));
    const QByteArray before = ReadBytes(SettingsFilePath());
    // QSettings takes a slash as the border between group and key, and a backslash likewise, so
    // these names would end up in another group. Like the empty name, they are neither stored nor
    // read.
    for (const QString& key : {QString(), QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
        SaveSetting(key, QStringLiteral("x"));
        QCOMPARE(GetSetting(key, QStringLiteral("<default>")), QStringLiteral("<default>"));
    }
    // The first argument chooses the file. One with ".." in it could lead out of the program's
    // folder, so the call must do nothing.
    SaveSetting(QStringLiteral("../x"), QStringLiteral("Settings"), QStringLiteral("K"),
                QStringLiteral("v"));
    // Compared byte by byte, so even a rewrite that kept the values but changed the layout would
    // be noticed.
    QCOMPARE(ReadBytes(SettingsFilePath()), before);
    QVERIFY(!QFileInfo::exists(configHome_ + QStringLiteral("/x.ini")));
}

void tst_settings::unwritableStoreIsSilent()
{
    // The config home is a plain file: nothing can be stored, nothing is said.
    const QString blocker = NewDir() + QStringLiteral("/file");
    WriteBytes(blocker, "not a folder");
    qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
    SaveSetting(QStringLiteral("MainWidth"), QStringLiteral("9000"));
    // The failed save leaves no trace in memory either: the value reads as missing.
    QCOMPARE(GetSetting(QStringLiteral("MainWidth"), QStringLiteral("8508")),
             QStringLiteral("8508"));
    // The file in the way must be neither replaced by a folder nor written to.
    QCOMPARE(ReadBytes(blocker), QByteArray("not a folder"));
}

void tst_settings::severalValuesOneCommit()
{
    WriteBytes(SettingsFilePath(), "[Settings]\nrecent1=/old/a.mdb\nStartupDB=/old/a.mdb\nKeep=1\n");
    // Has to exist before the save, since it counts the replacements of the file that happen after
    // this point.
    testutil::FileCommits commits(SettingsFilePath());
    // Four pairs, of which "a/b" is no valid name. It is left out without stopping the pair after
    // it, so StartupDB is still written.
    SaveSettings({{QStringLiteral("Recent1"), QStringLiteral("/new/b.mdb")},
                  {QStringLiteral("Recent2"), QStringLiteral("/old/a.mdb")},
                  {QStringLiteral("a/b"), QStringLiteral("skipped")},
                  {QStringLiteral("StartupDB"), QStringLiteral("/new/b.mdb")}});
    // A kill at any moment leaves the old file or the new one: the values
    // are written by one replacement of the file.
    QCOMPARE(commits.count(), 1);
    ReloadFromDisk();
    QCOMPARE(GetSetting(QStringLiteral("Recent1"), QString()), QStringLiteral("/new/b.mdb"));
    QCOMPARE(GetSetting(QStringLiteral("Recent2"), QString()), QStringLiteral("/old/a.mdb"));
    QCOMPARE(GetSetting(QStringLiteral("StartupDB"), QString()), QStringLiteral("/new/b.mdb"));
    QCOMPARE(GetSetting(QStringLiteral("Keep"), QString()), QStringLiteral("1"));
    // The file already had the key as recent1, and that spelling is kept: just the value changes,
    // and no Recent1 line is added.
    QCOMPARE(KeyLines(SettingsFilePath(), QStringLiteral("Recent1")),
             QStringList{QStringLiteral("recent1=/new/b.mdb")});
}

void tst_settings::leftoverLockCostsNothing()
{
    // A copy of the program killed while writing left its lock file behind,
    // and its process id now belongs to a running program of the same name
    // (this one). The next write neither waits for it nor leaves it.
    SaveSetting(QStringLiteral("MainWidth"), QStringLiteral("8000"));
    const QString lockPath = SettingsFilePath() + QStringLiteral(".lock");
    QByteArray held;
    {
        // A real QLockFile writes the content, so the file names this very process as its owner in
        // the form that Qt expects.
        QLockFile lock(lockPath);
        QVERIFY(lock.tryLock(0));
        // Read while the lock is held, because unlocking deletes the file.
        held = ReadBytes(lockPath);
        lock.unlock();
    }
    QVERIFY(!held.isEmpty());
    // Puts the lock file back without anyone holding it. Its owner still looks alive, since the
    // process it names is this one.
    WriteBytes(lockPath, held);
    {
        QFile f(lockPath);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Makes the lock 20 s old. A save that waited for it to reach 30 s would need 10 s more,
        // clearly over the 8 s allowed below. The file has to be open for its time to be set.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-20), QFileDevice::FileModificationTime));
    }

    QElapsedTimer timer;
    timer.start();
    SaveSettings({{QStringLiteral("MainWidth"), QStringLiteral("9000")}});
    // A generous guard, not a speed goal: the lock's owner would have been
    // waited for until the lock was 30 s old.
    QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
    // The old lock file has to go as well, or the next save would meet it again.
    QVERIFY(!QFileInfo::exists(lockPath));
    ReloadFromDisk();
    QCOMPARE(GetSetting(QStringLiteral("MainWidth"), QString()), QStringLiteral("9000"));
}

// ---- Numbers ----

void tst_settings::valPrefix_data()
{
    // The rows follow one rule: skip leading blanks, then take a sign, digits with at most one
    // point, and an exponent, and stop at the first character that doesn't fit. What was read so
    // far is the result, or 0 if there was no digit. For "25E-1" that is 25 times 0.1, so 2.5.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    QTest::newRow("number then letter") << QStringLiteral("5x") << 5.0;
    QTest::newRow("leading blanks") << QStringLiteral("  12") << 12.0;
    QTest::newRow("leading tab and line feed") << QStringLiteral("\t\n7") << 7.0;
    QTest::newRow("negative") << QStringLiteral("-3") << -3.0;
    QTest::newRow("plus sign") << QStringLiteral("+4") << 4.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << 0.0;
    QTest::newRow("out of 16-bit range") << QStringLiteral("70000") << 70000.0;
    QTest::newRow("fraction") << QStringLiteral("8508.5") << 8508.5;
    QTest::newRow("fraction only") << QStringLiteral(".5") << 0.5;
    QTest::newRow("closing point") << QStringLiteral("5.") << 5.0;
    QTest::newRow("lone point") << QStringLiteral(".") << 0.0;
    QTest::newRow("lone sign") << QStringLiteral("-") << 0.0;
    // Blanks are skipped before the sign but not after it, so no digit is found and the 3 is lost.
    QTest::newRow("sign then blank") << QStringLiteral("- 3") << 0.0;
    QTest::newRow("blank inside ends it") << QStringLiteral("1 2") << 1.0;
    // The comma is not a decimal sign, whatever the user's language, so 1,5 reads as 1.
    QTest::newRow("comma ends it") << QStringLiteral("1,5") << 1.0;
    QTest::newRow("exponent") << QStringLiteral("1e3") << 1000.0;
    QTest::newRow("negative exponent") << QStringLiteral("25E-1") << 2.5;
    // An e counts just when digits follow it, with or without a sign. Otherwise reading ends
    // before it and the 2 stands.
    QTest::newRow("e without digits") << QStringLiteral("2e") << 2.0;
    QTest::newRow("e sign without digits") << QStringLiteral("2e+x") << 2.0;
    // The leading 0 is read and the x ends the number, so the result is 0 and not 16.
    QTest::newRow("hex is not decimal") << QStringLiteral("0x10") << 0.0;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7.0;
    // Common conversion routines accept inf and nan as numbers. Here they are letters like any
    // others, which keeps callers from ever getting a value that isn't finite.
    QTest::newRow("inf is no number") << QStringLiteral("inf") << 0.0;
    QTest::newRow("nan is no number") << QStringLiteral("nan") << 0.0;
    // Unicode has many sets of digits, and Qt can turn them into values. Just 0 to 9 count here.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662") << 0.0;
    // Past the range of a double the result stops at the largest finite value, with the sign kept,
    // and doesn't become infinity.
    QTest::newRow("huge") << QStringLiteral("1e400") << std::numeric_limits<double>::max();
    QTest::newRow("huge negative") << QStringLiteral("-1e400")
                                   << -std::numeric_limits<double>::max();
    // Too large without any exponent: 400 nines are about 1e400, while a double ends near 1.8e308.
    QTest::newRow("many digits")
        << QString(400, u'9') << std::numeric_limits<double>::max();
    QTest::newRow("tiny") << QStringLiteral("1e-400") << 0.0;
    // The mirror case: a 1 after 400 zeros is 1e-401, too small for a double, and becomes 0.
    QTest::newRow("tiny by leading zeros")
        << (QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1")) << 0.0;
    // Zero stays zero. Judging by the exponent alone would wrongly give the largest value here.
    QTest::newRow("zero with huge exponent") << QStringLiteral("0e99999") << 0.0;
}

void tst_settings::valPrefix()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double got = ValPrefix(text);
    // Asked separately, so an infinity or NaN is reported as what it is.
    QVERIFY(std::isfinite(got));
    // Doubles are compared with a small relative tolerance. Against an expected 0 that tolerance
    // vanishes, so those rows need an exact 0.
    QCOMPARE(got, expected);
}

// Two steps are covered: rounding to the nearest whole number, with halves going to the even one,
// and then stopping at the ends of the 16-bit range, -32768 and 32767.
void tst_settings::toInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("whole") << 13.0 << 13;
    QTest::newRow("down") << 1.4 << 1;
    QTest::newRow("up") << 1.6 << 2;
    // 2.5 lies halfway between 2 and 3 and goes to the even 2. In the next row 3.5 goes to 4 by
    // the same rule.
    QTest::newRow("half to even down") << 2.5 << 2;
    QTest::newRow("half to even up") << 3.5 << 4;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("top") << 32767.0 << 32767;
    // The half would round to 32768, one past the top, so the limit has to hold after rounding and
    // not just before it.
    QTest::newRow("rounds past top") << 32767.5 << 32767;
    QTest::newRow("above top") << 70000.0 << 32767;
    QTest::newRow("bottom") << -32768.0 << -32768;
    QTest::newRow("below bottom") << -70000.0 << -32768;
    // Converting a double outside the integer's range is undefined in C++, so the limit has to be
    // applied before the conversion.
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << 32767;
    QTest::newRow("negative zero") << -0.0 << 0;
}

void tst_settings::toInt16()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(ToInt16(value)), expected);
}

void tst_settings::toInt32Clamps()
{
    // Same rounding as ToInt16(): the half goes to the even 2, while 8508.75 goes up to the nearer
    // 8509.
    QCOMPARE(ToInt32(2.5), 2);
    QCOMPARE(ToInt32(8508.75), 8509);
    // 3e9 is above 2147483647, the largest 32-bit value, and stops there. The next line does the
    // same at the lower end.
    QCOMPARE(ToInt32(3e9), std::numeric_limits<qint32>::max());
    QCOMPARE(ToInt32(-3e9), std::numeric_limits<qint32>::min());
    QCOMPARE(ToInt32(std::numeric_limits<double>::max()), std::numeric_limits<qint32>::max());
}

void tst_settings::readNumbers_data()
{
    // An optional keeps "nothing stored" apart from "an empty text stored", which give different
    // results.
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("deflt");
    QTest::addColumn<int>("asInt16");
    QTest::addColumn<double>("asNumber");
    QTest::newRow("missing takes default") << std::optional<QString>() << QStringLiteral("1") << 1
                                           << 1.0;
    // The default 1 is not used, because a value is stored. It just isn't a number, so it reads as
    // 0.
    QTest::newRow("letters") << std::optional<QString>(QStringLiteral("abc"))
                             << QStringLiteral("1") << 0 << 0.0;
    QTest::newRow("5x") << std::optional<QString>(QStringLiteral("5x")) << QStringLiteral("0")
                        << 5 << 5.0;
    QTest::newRow("empty is 0, not default") << std::optional<QString>(QString())
                                             << QStringLiteral("1") << 0 << 0.0;
    // The limit belongs to the 16-bit reading: the same stored 70000 gives 32767 there and stays
    // 70000 as a number.
    QTest::newRow("over range") << std::optional<QString>(QStringLiteral("70000"))
                                << QStringLiteral("0") << 32767 << 70000.0;
    // The plain number keeps its fraction of 0.75, while the 16-bit reading rounds to 8509.
    QTest::newRow("window size kept") << std::optional<QString>(QStringLiteral("8508.75"))
                                      << QStringLiteral("8508") << 8509 << 8508.75;
}

void tst_settings::readNumbers()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, deflt);
    QFETCH(int, asInt16);
    QFETCH(double, asNumber);
    if (stored)
        SaveSetting(QStringLiteral("SwapYZ"), *stored);
    // Both reads spell the name differently from the SwapYZ written above, so the number functions
    // have to ignore case as GetSetting() does.
    QCOMPARE(int(ReadInt16Setting(QStringLiteral("swapyz"), deflt)), asInt16);
    QCOMPARE(ReadNumberSetting(QStringLiteral("SWAPYZ"), deflt), asNumber);
}

void tst_settings::yesSetting_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("deflt");
    QTest::addColumn<bool>("expected");
    QTest::newRow("missing, default Yes") << std::optional<QString>() << QStringLiteral("Yes")
                                          << true;
    QTest::newRow("missing, default No") << std::optional<QString>() << QStringLiteral("No")
                                         << false;
    QTest::newRow("Yes") << std::optional<QString>(QStringLiteral("Yes")) << QStringLiteral("No")
                         << true;
    // Just the exact text Yes counts. A stored "yes" gives false even though the default is Yes,
    // because the default is for a missing value alone.
    QTest::newRow("lower-case yes is no") << std::optional<QString>(QStringLiteral("yes"))
                                          << QStringLiteral("Yes") << false;
    QTest::newRow("Yes with a blank is no") << std::optional<QString>(QStringLiteral("Yes "))
                                            << QStringLiteral("Yes") << false;
    QTest::newRow("empty is no") << std::optional<QString>(QString()) << QStringLiteral("Yes")
                                 << false;
}

void tst_settings::yesSetting()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, deflt);
    QFETCH(bool, expected);
    // With nothing stored the default text is judged by the same comparison, so Yes gives true and
    // No false.
    if (stored)
        SaveSetting(QStringLiteral("Toolbar"), *stored);
    QCOMPARE(ReadYesSetting(QStringLiteral("Toolbar"), deflt), expected);
    // YesNo() goes the other way and has to produce exactly the text that ReadYesSetting()
    // accepts.
    QCOMPARE(YesNo(expected), expected ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// ---- Program-wide values ----

void tst_settings::appValues()
{
    // An empty store reads as the defaults, which a fresh AppValues holds too.
    const AppValues fresh;
    const AppValues empty = ReadAppValues();
    // The same checks run on both objects, so the defaults in the class and those used for reading
    // can't drift apart unnoticed.
    for (const AppValues* v : {&fresh, &empty}) {
        QCOMPARE(v->StartUpOpen, qint16(1));
        QCOMPARE(v->StartupForm, qint16(0));
        QCOMPARE(v->SwapYZ, qint16(0));
        QCOMPARE(v->TildeSubstChar, QString());
        QCOMPARE(v->TildeSubst, qint16(0));
        QCOMPARE(v->EntryForm, qint16(1));
    }

    // Written the way the Options dialog writes them, hand-edited in places.
    SaveSetting(SettingKeys::StartUpOpen, QStringLiteral("2"));
    // Stored under the name used for writing. The value has to arrive in StartupForm below even
    // where the two names differ in case.
    SaveSetting(SettingKeys::StartUpFormWritten, QStringLiteral("1"));
    // From here the values are awkward on purpose: 5x reads as 5, the lone comma has to stay a
    // text and not become a list, abc reads as 0, and 99999 stops at 32767.
    SaveSetting(SettingKeys::SwapYZ, QStringLiteral("5x"));
    SaveSetting(SettingKeys::TildeSubstChar, QStringLiteral(","));
    SaveSetting(SettingKeys::TildeSubst, QStringLiteral("abc"));
    SaveSetting(SettingKeys::EntryForm, QStringLiteral("99999"));
    ReloadFromDisk();
    const AppValues read = ReadAppValues();
    QCOMPARE(read.StartUpOpen, qint16(2));
    QCOMPARE(read.StartupForm, qint16(1));
    QCOMPARE(read.SwapYZ, qint16(5));
    QCOMPARE(read.TildeSubstChar, QStringLiteral(","));
    QCOMPARE(read.TildeSubst, qint16(0));
    QCOMPARE(read.EntryForm, qint16(32767));

    // One instance for the whole program.
    const AppValues saved = App();
    App().SwapYZ = 16;
    // Compares addresses: two calls have to return the same object, or the value set above would
    // be lost.
    QCOMPARE(&App(), &App());
    QCOMPARE(App().SwapYZ, qint16(16));
    // App() outlives this test and init() doesn't reset it, so the old values are put back by
    // hand.
    App() = saved;
}

// ---- The machine-wide ProgramDir ----

void tst_settings::buildTreeProgramDir()
{
    // The file the build writes, read the way the program reads it.
    const QString templ = qEnvironmentVariable("QUILLON_TEST_TEMPLATE");
    // Both come from the environment the test was started in. Without them there is nothing to
    // compare, so the test is skipped and doesn't fail.
    if (buildConfigDirs_.isEmpty() || templ.isEmpty())
        QSKIP("not run by ctest: no build tree machine-wide file");
    // Undoes for this one test what init() set, so that the search finds the build's own file.
    qputenv("XDG_CONFIG_DIRS", buildConfigDirs_);
    const QString dir = modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString());
    // The program folder has to end in a slash, because file names are appended to it directly, as
    // in the next step.
    QVERIFY2(dir.endsWith(u'/'), qPrintable(dir));
    const QFileInfo found(dir + QStringLiteral("vocab.mdn"));
    QVERIFY2(found.isFile(), qPrintable(found.filePath()));
    // Links are resolved on both sides, so the same file reached by two paths counts as equal. The
    // check before it matters, since a missing file would give an empty path.
    QCOMPARE(found.canonicalFilePath(), QFileInfo(templ).canonicalFilePath());
}

void tst_settings::programDir_data()
{
    // No value means that no file is written at all, which is a different case from an empty file.
    QTest::addColumn<std::optional<QByteArray>>("file");
    QTest::addColumn<QString>("expected");
    const QString deflt = QStringLiteral("<default>");
    // `content` is a C string and would end at a real NUL, so the rows about NUL write it as an
    // INI escape.
    auto row = [](const char* name, const char* content, const QString& expected) {
        QTest::newRow(name) << std::optional<QByteArray>(QByteArray(content)) << expected;
    };
    QTest::newRow("no file") << std::optional<QByteArray>() << deflt;
    row("empty file", "", deflt);
    row("no such value", "[General]\nOther=/x/\n", deflt);
    // The value is looked for in [General] alone, so the same name in another section doesn't
    // count.
    row("value in another section", "[Paths]\nProgramDir=/opt/quillon/\n", deflt);
    row("plain", "[General]\nProgramDir=/opt/quillon/\n", QStringLiteral("/opt/quillon/"));
    // QSettings puts keys that come before any section header into General, so this file works
    // like the plain one.
    row("without a section header", "ProgramDir=/opt/quillon/\n",
        QStringLiteral("/opt/quillon/"));
    row("name in another case", "[General]\nprogramdir=/opt/quillon/\n",
        QStringLiteral("/opt/quillon/"));
    // A value that is present but empty is returned as it is. The default is for a value that is
    // missing or isn't text.
    row("empty string is a string", "[General]\nProgramDir=\n", QString());
    row("spaces and non-ASCII", "[General]\nProgramDir=/opt/My Programs/Quillön/\n",
        QStringLiteral("/opt/My Programs/Quillön/"));
    row("quoted with comma, semicolon, quote, backslash",
        "[General]\nProgramDir=\"/opt/a, b; c \\\"d\\\" e\\\\f/\"\n",
        QStringLiteral("/opt/a, b; c \"d\" e\\f/"));
    // The same comma rule as in the per-user store: without quotes the value is a list and is
    // refused. The row before shows the quoted form that works.
    row("unquoted comma reads as a list", "[General]\nProgramDir=/opt/a,b/\n", deflt);
    // Not a plain text, so it counts as missing. The $HOME inside is not expanded either.
    row("expandable string", "[General]\nProgramDir=@ExpandSz($HOME/quillon/)\n", deflt);
    row("expandable string with trailing text",
        "[General]\nProgramDir=@ExpandSz($HOME/quillon/) x\n", deflt);
    row("byte array", "[General]\nProgramDir=@ByteArray(/opt/quillon/)\n", deflt);
    row("invalid variant", "[General]\nProgramDir=@Invalid()\n", deflt);
    row("size", "[General]\nProgramDir=@Size(1 2)\n", deflt);
    // A doubled @ is how QSettings writes a text that begins with one, so a single @ is left.
    row("doubled at is a plain at", "[General]\nProgramDir=@@/opt/\n", QStringLiteral("@/opt/"));
    // The text ends at the NUL as in TrimAtNul(), so the junk after it is dropped.
    row("NUL then trailing text", "[General]\nProgramDir=/opt/quillon/\\0junk\n",
        QStringLiteral("/opt/quillon/"));
    // The hex escape takes in hex digits as far as they go. The slash ends it, so it means NUL and
    // "/more" is cut off.
    row("NUL as hex escape", "[General]\nProgramDir=/opt/quillon/\\x0/more\n",
        QStringLiteral("/opt/quillon/"));
    // The two escapes after the NUL stand for the characters 1 and 2. They are cut off with it.
    row("NUL in @String form", "[General]\nProgramDir=@String(/opt/quillon/\\0\\x31\\x32)\n",
        QStringLiteral("/opt/quillon/"));
    // Cutting at a NUL in first place leaves an empty text, which still counts as a value, so the
    // default doesn't appear.
    row("NUL first", "[General]\nProgramDir=\\0/opt/\n", QString());
    // Outside quotes a semicolon starts a comment, and the blank before it goes too, leaving the
    // closing slash as the last character.
    row("comment after the value", "[General]\nProgramDir=/opt/quillon/ ; installed\n",
        QStringLiteral("/opt/quillon/"));
}

void tst_settings::programDir()
{
    QFETCH(std::optional<QByteArray>, file);
    QFETCH(QString, expected);
    // Without a file the folder from init() stays empty and the search finds no key.
    if (file)
        WriteBytes(MachineFile(systemDir_), *file);
    QCOMPARE(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QStringLiteral("<default>")),
             expected);
}

void tst_settings::programDirMatchesBuildFormat()
{
    // The build and `cmake --install` quote the path and escape \ and ", so a
    // folder with commas, semicolons, quotes or backslashes survives.
    const QString path = QStringLiteral("/home/eva/build, new; \"x\" \\y/share/quillon/");
    QString escaped = path;
    // The backslashes have to be doubled first. In the other order, those just put before the
    // quotes would be doubled as well, and each quote would then end the value early.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    WriteBytes(MachineFile(systemDir_),
               "[General]\nProgramDir=\"" + escaped.toUtf8() + "\"\n");
    QCOMPARE(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString()), path);
}

void tst_settings::systemConfigDirs_data()
{
    QTest::addColumn<std::optional<QByteArray>>("variable");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("unset") << std::optional<QByteArray>() << QStringList{"/etc/xdg"};
    // A variable that is set but empty is treated like an unset one, and so is one that holds
    // nothing but separators.
    QTest::newRow("empty") << std::optional<QByteArray>("") << QStringList{"/etc/xdg"};
    QTest::newRow("separators only") << std::optional<QByteArray>("::")
                                     << QStringList{"/etc/xdg"};
    // Of the four entries rel/xdg is relative and one is empty, so both are dropped. The other two
    // keep their order, and /b/c/ loses its closing slash.
    QTest::newRow("relative and empty entries dropped")
        << std::optional<QByteArray>("rel/xdg:/a::/b/c/") << QStringList{"/a", "/b/c"};
}

void tst_settings::systemConfigDirs()
{
    QFETCH(std::optional<QByteArray>, variable);
    QFETCH(QStringList, expected);
    // Replaces the value from init(). The unset case needs its own call, since an empty variable
    // is a different row.
    if (variable)
        qputenv("XDG_CONFIG_DIRS", *variable);
    else
        qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(modReg::SystemConfigDirs(), expected);
}

// The prefix is read from the executable's real path: a link on PATH leads to
// the folder the program really lives in, and only a bin folder makes one.
void tst_settings::installPrefix_data()
{
    QTest::addColumn<QString>("program");   // relative to a scratch folder
    QTest::addColumn<QString>("link");      // started through this link, when given
    QTest::addColumn<QString>("prefix");    // relative; "-" for none
    QTest::newRow("in bin") << "opt/q/bin/quillon" << "" << "opt/q";
    QTest::newRow("through a link on PATH") << "opt/q/bin/quillon" << "usr/local/bin/quillon" << "opt/q";
    // The link lies in a bin folder but the program doesn't. The link's own place must not count,
    // so there is no prefix.
    QTest::newRow("a link to one outside bin") << "build/quillon" << "usr/bin/quillon" << "-";
    QTest::newRow("in another folder") << "build/tests/quillon" << "" << "-";
    // The whole folder name has to be bin. Looking just at the end of the path would accept sbin.
    QTest::newRow("a folder ending in bin") << "opt/q/sbin/quillon" << "" << "-";
}

void tst_settings::installPrefix()
{
    QFETCH(QString, program);
    QFETCH(QString, link);
    QFETCH(QString, prefix);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The temporary folder may itself lie behind a link. The answer is a real path, so the
    // expected one has to start from a real path too.
    const QString real = QDir(dir.path()).canonicalPath() + u'/';
    QVERIFY(QDir().mkpath(QFileInfo(real + program).path()));
    // The content doesn't matter, because the program is never started. It just has to exist for
    // the link to be followed.
    WriteBytes(real + program, "#!/bin/sh\n");
    QString started = real + program;
    if (!link.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(real + link).path()));
        QVERIFY(QFile::link(real + program, real + link));
        started = real + link;
    }
    // The dash stands for no prefix and is turned into the empty text that InstallPrefixOf()
    // returns then.
    QCOMPARE(modReg::InstallPrefixOf(started), prefix == u"-" ? QString() : real + prefix);
}

void tst_settings::searchOrder()
{
    const QString first = NewDir();
    const QString second = NewDir();
    // The order of the two is what matters here: the folder listed first takes precedence.
    qputenv("XDG_CONFIG_DIRS", (first + u':' + second).toLocal8Bit());

    // Just the second folder has the file, so the search has to go past the first one.
    WriteBytes(MachineFile(second), "[General]\nProgramDir=/second/\n");
    QCOMPARE(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString()),
             QStringLiteral("/second/"));

    // The first folder holding the file is the key, even without the value.
    WriteBytes(MachineFile(first), "[General]\nOther=1\n");
    QCOMPARE(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QStringLiteral("<default>")),
             QStringLiteral("<default>"));
    // With the value added, the first folder answers and /second/ is no longer reached, though its
    // file is still there.
    WriteBytes(MachineFile(first), "[General]\nProgramDir=/first/\n");
    QCOMPARE(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString()),
             QStringLiteral("/first/"));

    // A folder in place of the file is no key.
    QVERIFY(QFile::remove(MachineFile(first)));
    // Makes a folder with the file's own name, so a mere test for existence would stop here. The
    // search has to go on to the second folder.
    QVERIFY(QDir().mkpath(MachineFile(first)));
    QCOMPARE(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString()),
             QStringLiteral("/second/"));
}

void tst_settings::keyPaths_data()
{
    // A path opens when it begins with Software in any case, with either kind of slash between its
    // parts, and leads to a file that exists. One closing separator does no harm.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("opens");
    QTest::newRow("the program's key") << modReg::AppRegKeyPath() << true;
    QTest::newRow("as written") << QStringLiteral("Software\\Morvane Software\\Quillon") << true;
    QTest::newRow("slashes") << QStringLiteral("Software/Morvane Software/Quillon") << true;
    QTest::newRow("closing backslash, lower-case root")
        << QStringLiteral("software\\Morvane Software\\Quillon\\") << true;
    QTest::newRow("other program") << QStringLiteral("Software\\Morvane Software\\Other") << false;
    QTest::newRow("not below Software") << QStringLiteral("System\\Morvane Software\\Quillon")
                                        << false;
    QTest::newRow("Software alone") << QStringLiteral("Software") << false;
    QTest::newRow("empty") << QString() << false;
    // Taken as a folder path this would lead to the existing file. It is refused all the same, so
    // a key path can't climb out of its folder.
    QTest::newRow("parent folder")
        << QStringLiteral("Software\\Morvane Software\\..\\Morvane Software\\Quillon") << false;
    // A doubled separator leaves an empty part in the middle. Unlike the closing one, it is not
    // overlooked.
    QTest::newRow("empty part") << QStringLiteral("Software\\\\Morvane Software\\Quillon")
                                << false;
}

void tst_settings::keyPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, opens);
    // The program's file is there in every row, so a path that leads to it in a roundabout way
    // fails because of its form and not for want of a file.
    WriteBytes(MachineFile(systemDir_), "[General]\nProgramDir=/opt/quillon/\n");
    modReg::RegKey key;
    QCOMPARE(modReg::OpenRegKey(modReg::RootKey::LocalMachine, path, key), opens);
    QCOMPARE(key.isOpen(), opens);
    // A key that didn't open must not name a file either.
    QCOMPARE(key.filePath(), opens ? MachineFile(systemDir_) : QString());
}

void tst_settings::queryAndClose()
{
    WriteBytes(MachineFile(systemDir_),
               "[General]\nProgramDir=/opt/quillon/\nList=a,b\nExp=@ExpandSz(x)\n");
    modReg::RegKey key;
    // A marker: a failed query must leave the caller's variable alone, which the loop below checks
    // after every name.
    QString value = QStringLiteral("untouched");

    // Not open yet.
    QVERIFY(!modReg::QueryRegString(key, QStringLiteral("ProgramDir"), value));
    // Closing a key that isn't open reports failure and does nothing more.
    QVERIFY(!modReg::CloseRegKey(key));

    QVERIFY(modReg::OpenRegKey(modReg::RootKey::LocalMachine, modReg::AppRegKeyPath(), key));
    // Each name fails for its own reason: no such value, a list, a typed value that isn't text, an
    // empty name, and a name with a slash that would reach into another group.
    for (const QString& name : {QStringLiteral("Missing"), QStringLiteral("List"),
                                QStringLiteral("Exp"), QString(), QStringLiteral("General/x")}) {
        QVERIFY2(!modReg::QueryRegString(key, name, value), qPrintable(name));
        QCOMPARE(value, QStringLiteral("untouched"));
    }
    // Value names ignore case, here as in the per-user store.
    QVERIFY(modReg::QueryRegString(key, QStringLiteral("PROGRAMDIR"), value));
    QCOMPARE(value, QStringLiteral("/opt/quillon/"));

    // Opening again over an open key closes the old one first.
    QVERIFY(modReg::OpenRegKey(modReg::RootKey::LocalMachine, modReg::AppRegKeyPath(), key));
    // One close is enough after two opens, because the second open didn't stack on the first.
    QVERIFY(modReg::CloseRegKey(key));
    QVERIFY(!key.isOpen());
    QVERIFY(!modReg::CloseRegKey(key));
    QVERIFY(!modReg::QueryRegString(key, QStringLiteral("ProgramDir"), value));

    // A failed open leaves the key closed.
    QVERIFY(modReg::OpenRegKey(modReg::RootKey::LocalMachine, modReg::AppRegKeyPath(), key));
    // The key was open just before. The failed call must not leave it on the old file, or a caller
    // that overlooked the result would read from the wrong key.
    QVERIFY(!modReg::OpenRegKey(modReg::RootKey::LocalMachine, QStringLiteral("Software\\None"),
                                key));
    QVERIFY(!key.isOpen());
}

void tst_settings::machineFileNeverWritten()
{
    // Formatting QSettings would not keep if it wrote the file back.
    const QByteArray content =
        "; written by the installer\n[General]\nprogramdir = /opt/quillon/\nBad=@Variant(garbage)\n"
        "List=a,b\n\n[Extra]\nx=1\n";
    const QString file = MachineFile(systemDir_);
    WriteBytes(file, content);
    const QDateTime stamp = QFileInfo(file).lastModified();
    // Hidden names are included, so that a lock file or a temporary file left beside the ini would
    // show up.
    const QStringList entries = QDir(QFileInfo(file).absolutePath()).entryList(QDir::AllEntries
                                                                              | QDir::Hidden);

    // Reading the broken @Variant value makes Qt print a warning. Announcing it keeps the output
    // quiet, and the test fails if the warning doesn't come, so this also shows that the value was
    // really parsed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*invalid type.*")));
    // A good value, a broken one, a list and a missing one: none of these ways through the reader
    // may cause a write.
    for (const QString& name : {QStringLiteral("ProgramDir"), QStringLiteral("Bad"),
                                QStringLiteral("List"), QStringLiteral("Missing")})
        modReg::GetAppRegValue(name, QString());
    QCOMPARE(modReg::GetAppRegValue(QStringLiteral("ProgramDir"), QString()),
             QStringLiteral("/opt/quillon/"));

    // Content, time and folder listing are checked separately, because a rewrite with equal bytes
    // would show in the time alone.
    QCOMPARE(ReadBytes(file), content);
    QCOMPARE(QFileInfo(file).lastModified(), stamp);
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden),
             entries);
}

void tst_settings::trimAtNul_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Joined on as a character of its own, so the NUL really is part of the QString and doesn't
    // end it.
    const QChar nul(0);
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no NUL") << QStringLiteral("/opt/q/") << QStringLiteral("/opt/q/");
    QTest::newRow("NUL then text") << (QStringLiteral("/opt/q/") + nul + QStringLiteral("junk"))
                                   << QStringLiteral("/opt/q/");
    QTest::newRow("closing NUL") << (QStringLiteral("abc") + nul) << QStringLiteral("abc");
    // The first NUL decides, so what stands between or after later ones doesn't matter.
    QTest::newRow("two NULs") << (QStringLiteral("ab") + nul + nul + QStringLiteral("c"))
                              << QStringLiteral("ab");
    // Nothing stands before the NUL, so an empty text is left.
    QTest::newRow("NUL only") << QString(nul) << QString();
}

void tst_settings::trimAtNul()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(modReg::TrimAtNul(text), expected);
}

// Settings need no windows, so this macro starts just a QCoreApplication and the tests run without
// a display.
QTEST_GUILESS_MAIN(tst_settings)
#include "tst_settings.moc"
