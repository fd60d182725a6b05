// Alt and a letter that is no control's access key types nothing, in every
// text box; AltGr (the third level: ą on a Polish keyboard) still types, and
// access keys still press their controls.

#include "app/frmVocab.h"
#include "entry/ShowEntryForm.h"
#include "entry/frmAdd.h"
#include "platform/AltKeys.h"
#include "platform/Forms.h"
#include "platform/Responder.h"
#include "settings/OptionsHost.h"
#include "settings/frmOptions.h"
#include "testutil.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace platform;

namespace {

class NoHost : public OptionsHost {
public:
    QString vocabularyPath() const override { return QString(); }
};

// The key code Qt gives ą: its capital's code point, as for every letter.
constexpr Qt::Key AOgonek = Qt::Key(0x0104);

// A key as the window system hands it over: its code, the text it types and
// the modifiers held.
struct Chord {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

void press(QWidget* w, const Chord& c)
{
    QTest::sendKeyEvent(QTest::Click, w, c.key, c.text, c.modifiers);
}

QString textOf(QWidget* w)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* s = qobject_cast<QSpinBox*>(w))
        return s->cleanText();
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(Chord)

class TestAltKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SwallowUnclaimedAltChords(); }
    void init() { testutil::clearSettings(); }

    void chordsInTextBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Chord>("chord");
        QTest::addColumn<QString>("typed");
        const Chord alt{Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier};
        const Chord shiftAlt{Qt::Key_Q, QStringLiteral("Q"), Qt::AltModifier | Qt::ShiftModifier};
        const Chord altDigit{Qt::Key_7, QStringLiteral("7"), Qt::AltModifier};
        // AltGr+a on a Polish keyboard, as X11 reports it: the group switch,
        // and on some layouts Alt beside it.
        const Chord altGr{AOgonek, QStringLiteral("ą"), Qt::GroupSwitchModifier};
        const Chord altGrWithAlt{AOgonek, QStringLiteral("ą"), Qt::GroupSwitchModifier | Qt::AltModifier};
        const Chord plain{Qt::Key_Q, QStringLiteral("q"), Qt::NoModifier};
        for (const char* box : {"line", "text", "plain", "spin"}) {
            const QByteArray b(box);
            QTest::newRow((b + " Alt+q").constData()) << QString::fromLatin1(box) << alt << QString();
            QTest::newRow((b + " Shift+Alt+Q").constData()) << QString::fromLatin1(box) << shiftAlt << QString();
            QTest::newRow((b + " Alt+7").constData()) << QString::fromLatin1(box) << altDigit << QString();
            if (b != "spin") {
                QTest::newRow((b + " AltGr+a").constData()) << QString::fromLatin1(box) << altGr << QStringLiteral("ą");
                QTest::newRow((b + " AltGr+a with Alt").constData())
                    << QString::fromLatin1(box) << altGrWithAlt << QStringLiteral("ą");
                QTest::newRow((b + " q").constData()) << QString::fromLatin1(box) << plain << QStringLiteral("q");
            }
        }
    }

    void chordsInTextBoxes()
    {
        QFETCH(QString, box);
        QFETCH(Chord, chord);
        QFETCH(QString, typed);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QWidget* w = nullptr;
        if (box == u"line")
            w = new QLineEdit;
        else if (box == u"text")
            w = new QTextEdit;
        else if (box == u"plain")
            w = new QPlainTextEdit;
        else
            w = new QSpinBox;
        layout->addWidget(w);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        w->setFocus();
        const QString before = textOf(w);
        press(w, chord);
        QCOMPARE(textOf(w), typed.isEmpty() ? before : before + typed);
    }

    // The boxes where learners met it: the Options path and tilde boxes and
    // the entry window's headword. An access key still presses its control.
    void programsBoxes()
    {
        ResponderGuard r;
        NoHost host;
        frmOptions* o = ShowOptions(nullptr, &host);
        o->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(o));
        o->optSDThis->setChecked(true);
        for (QLineEdit* box : {o->txtTildeAlt, o->txtStartupDB}) {
            o->tbsOptions->setCurrentIndex(box == o->txtTildeAlt ? 1 : 0);
            QVERIFY(box->isEnabled());
            box->setFocus();
            box->clear();
            press(box, {Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier});
            QCOMPARE(box->text(), QString());
            press(box, {AOgonek, QStringLiteral("ą"), Qt::GroupSwitchModifier});
            QCOMPARE(box->text(), QStringLiteral("ą"));
        }
        // Alt+B is Browse's.
        r->queueFileCancel();
        o->txtStartupDB->setFocus();
        QTest::keyClick(o->txtStartupDB, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(r->fileDialogs().size(), 1);   // a button pressed by its key clicks a moment later
        QCOMPARE(o->txtStartupDB->text(), QStringLiteral("ą"));
        o->close();

        QTemporaryDir dir;
        const QString path = testutil::makeVocabulary(dir, QStringLiteral("words.mdb"));
        testutil::Window w = testutil::loadWindow(QLatin1Char('"') + path + QLatin1Char('"'));
        modVocab::ShowEntryForm(*w, QVariant(), 0);
        QCOMPARE(FormsOf<frmAdd>().size(), 1);
        frmAdd* f = FormsOf<frmAdd>().first();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->txtHead->setFocus();
        press(f->txtHead, {Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier});
        press(f->txtHead, {AOgonek, QStringLiteral("ą"), Qt::GroupSwitchModifier});
        QCOMPARE(f->txtHead->text(), QStringLiteral("ą"));
        f->close();
    }
};

QTEST_MAIN(TestAltKeys)
#include "tst_altkeys.moc"
