// The learner's own language: each catalogue loaded as at start for its
// locale turns the main window's menus and toolbar into that language, with
// every text of the catalogue translated and the access keys unique in each
// menu; the C locale the tests run under finds no catalogue and keeps the
// written English.

#include "app/Translations.h"
#include "app/frmVocab.h"
#include "drill/frmMistake.h"
#include "drill/frmTest.h"
#include "settings/frmOptions.h"
#include "vocabsettings/frmVocabSettings.h"
#include "testutil.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

namespace {

QString catalogueFolder()
{
    return QFileInfo(qEnvironmentVariable("QUILLON_TEST_TEMPLATE")).dir().filePath(QStringLiteral("translations"));
}

QString sourceCatalogue(const QString& language)
{
    return QFileInfo(qEnvironmentVariable("QUILLON_TEST_SCHEMA"))
        .dir()
        .filePath(QStringLiteral("translations/quillon_%1.ts").arg(language));
}

// The access key of a caption: the letter after a single &, lower case.
QChar accessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QChar();
}

// The captions of a window's buttons and of its labels that name a control.
QStringList captions(const QWidget* window)
{
    QStringList out;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        out << b->text();
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy())
            out << l->text();
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        out << g->title();
    return out;
}

// Captions of one list sharing an access key.
QStringList clashes(const QStringList& texts)
{
    QMap<QChar, QStringList> byKey;
    for (const QString& t : texts)
        if (!accessKey(t).isNull())
            byKey[accessKey(t)] << t;
    QStringList out;
    for (const QStringList& same : std::as_const(byKey))
        if (same.size() > 1)
            out << same.join(QStringLiteral(" / "));
    return out;
}

QStringList clashes(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* a : actions)
        if (!a->isSeparator())
            texts << a->text();
    return clashes(texts);
}

} // namespace

class tst_translations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cLocaleKeepsEnglish();
    void catalogue_data();
    void catalogue();
    void cleanup() { LoadTranslations(catalogueFolder(), QLocale::c()); }
};

void tst_translations::cLocaleKeepsEnglish()
{
    QCOMPARE(LoadTranslations(catalogueFolder()), 0);
    testutil::Window w = testutil::loadWindow();
    QCOMPARE(w->mnuVocab->title(), QStringLiteral("&Vocabulary"));
    QCOMPARE(w->toolbarButton(QStringLiteral("new"))->toolTip(), QStringLiteral("New"));
}

void tst_translations::catalogue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("vocabularyMenu");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("openTip");
    QTest::addColumn<QString>("finish");
    QTest::newRow("Czech") << QStringLiteral("cs_CZ") << QStringLiteral("&Slovník") << QStringLiteral("&Konec")
                           << QStringLiteral("Otevřít") << QStringLiteral("&Konec");
    QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("&Vokabular") << QStringLiteral("&Beenden")
                            << QStringLiteral("Öffnen") << QStringLiteral("B&eenden");
}

void tst_translations::catalogue()
{
    QFETCH(QString, locale);
    QFETCH(QString, vocabularyMenu);
    QFETCH(QString, exit);
    QFETCH(QString, openTip);
    QFETCH(QString, finish);
    const QLocale l(locale);
    // The program's catalogue and Qt's own.
    QCOMPARE(LoadTranslations(catalogueFolder(), l), 2);

    QFile ts(sourceCatalogue(locale.left(2)));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    const QByteArray text = ts.readAll();
    QVERIFY(text.contains("<message>"));
    QVERIFY2(!text.contains("type=\"unfinished\""), "a text of the catalogue is not translated");

    testutil::Window w = testutil::loadWindow();
    QCOMPARE(w->mnuVocab->title(), vocabularyMenu);
    QCOMPARE(w->mnuVocExit->text(), exit);
    QCOMPARE(w->toolbarButton(QStringLiteral("open"))->toolTip(), openTip);
    // Mode names come from the file and stay as they are.
    QCOMPARE(w->mnuTestMode.first()->text(), QStringLiteral("All..."));

    QStringList problems = clashes(w->menuBar()->actions());
    for (QAction* m : w->menuBar()->actions())
        if (m->menu())
            problems << clashes(m->menu()->actions());
    // The windows with access keys of their own.
    frmTest test(*w);
    QCOMPARE(test.cmdFinish->text(), finish);
    problems << clashes(captions(&test));
    frmMistake mistake(&test, *w, 0);
    problems << clashes(captions(&mistake));
    // The Options dialog page by page, with its buttons below them.
    frmOptions options(w.get(), w.get());
    const QStringList buttons{options.cmdOK->text(), options.cmdCancel->text(), options.cmdHelp->text()};
    for (QFrame* page : options.fraOptions)
        problems << clashes(captions(page) + buttons);
    // Vocabulary Settings: each page with the tabs and the buttons.
    frmVocabSettings settings(*w, w.get());
    QStringList common{settings.cmdOK->text(), settings.cmdCancel->text(), settings.cmdHelp->text()};
    for (int i = 0; i < settings.tabPages->count(); ++i)
        common << settings.tabPages->tabText(i);
    for (int i = 0; i < settings.tabPages->count(); ++i)
        problems << clashes(captions(settings.tabPages->widget(i)) + common);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_MAIN(tst_translations)
#include "tst_translations.moc"
