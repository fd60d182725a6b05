// The About box: its texts, its link, the desktop's opener failing, and the
// main window keeping one box.

#include "about/frmAbout.h"
#include "app/frmVocab.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Twips.h"
#include "testutil.h"

#include "Version.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace platform;

namespace {

QColor linkColour(const frmAbout* a) { return a->lblWebPage->palette().color(QPalette::WindowText); }

// The box as the main window opens it, shown and active.
frmAbout* openAbout(frmVocab* w)
{
    w->mnuHelpAbout->trigger();
    const QList<frmAbout*> boxes = FormsOf<frmAbout>();
    if (boxes.size() != 1)
        return nullptr;
    frmAbout* a = boxes.first();
    // qWaitForWindowActive counts a dialog as active while its owner is.
    if (!QTest::qWaitFor([a] { return QApplication::activeWindow() == a; }))
        return nullptr;
    return a;
}

} // namespace

class tst_about : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionText_data();
    void versionText();
    void oneBoxCaptionAndPlace();
    void layoutFitsTheWindow();
    void linkColours_data();
    void linkColours();
    void clicksOpenTheHomePage_data();
    void clicksOpenTheHomePage();
    void keysClose_data();
    void keysClose();
};

void tst_about::versionText_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero minor") << 2 << 0 << 25 << QStringLiteral("Version 2.0.25");
    QTest::newRow("two digits, no leading zeros") << 10 << 3 << 7 << QStringLiteral("Version 10.3.7");
}

void tst_about::versionText()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(VersionText(major, minor, revision), text);
    // The program's own version is the project's, the one --version prints.
    QCOMPARE(ProgramVersionText(), QStringLiteral("Version ") + QStringLiteral(QUILLON_VERSION));
}

void tst_about::oneBoxCaptionAndPlace()
{
    ResponderGuard r;
    testutil::clearSettings();
    testutil::Window w = testutil::loadWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    frmAbout* a = openAbout(w.get());
    QVERIFY(a);
    QCOMPARE(a->windowTitle(), QStringLiteral("About Quillon"));
    QCOMPARE(a->lblTitle->text(), ProgramVersionText());
    QCOMPARE(a->lblWebPage->text(), HomePageAddress());
    QCOMPARE(a->size(), TwipsSize(5730, 3375));
    QVERIFY(!(a->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!a->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    const QPoint offCentre = a->frameGeometry().center() - w->frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 1, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

    // Asked again, the same box comes forward, and every activation sets the
    // caption and the texts again.
    a->setWindowTitle(QStringLiteral("About"));
    a->lblTitle->setText(QString());
    // A window of its own takes the focus (the main window counts as active
    // while its own dialog has it).
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QTRY_VERIFY(!a->isActiveWindow());
    QCOMPARE(openAbout(w.get()), a);
    QCOMPARE(a->windowTitle(), QStringLiteral("About Quillon"));
    QCOMPARE(a->lblTitle->text(), ProgramVersionText());

    // Closed, the next request makes a new box.
    a->close();
    QTRY_VERIFY(FormsOf<frmAbout>().isEmpty());
    QVERIFY(openAbout(w.get()));
    QVERIFY(r->msgBoxes().isEmpty());
}

void tst_about::layoutFitsTheWindow()
{
    QWidget opener;
    frmAbout a(&opener);
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    QCOMPARE(a.picIcon->size(), QSize(160, 121)); // the picture box takes its picture's size
    QCOMPARE(a.picIcon->pos(), TwipsPoint(181, 216));
    // The text starts the picture's left margin plus 15 of the box's units
    // (about 16 twips) right of the picture.
    const int left = TwipsToPxF(181 + 2400 + 181 + 15 * 1.064904);
    for (QLabel* l : {a.lblTitle, a.lblVersion, a.lblDescription, a.lblWebPage})
        QCOMPARE(l->x(), left);
    QCOMPARE(a.picIcon->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(a.lblWebPage->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(a.lblTitle->font().bold());
    QVERIFY(a.lblWebPage->font().underline());
    QVERIFY(a.cmdOK->isDefault());

    // Wrapped, never cut: each label holds its whole text inside the window,
    // no two overlap, and the texts beside the picture stay above the separator.
    const QList<QWidget*> parts{a.lblTitle, a.lblVersion, a.lblDescription, a.lblWebPage, a.lblDisclaimer, a.cmdOK};
    for (QWidget* p : parts) {
        QVERIFY2(a.rect().contains(p->geometry()), qPrintable(p->objectName()));
        if (auto* l = qobject_cast<QLabel*>(p)) {
            const int needed = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
            QVERIFY2(needed <= l->height(), qPrintable(l->objectName()));
            if (!l->wordWrap())
                QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName()));
        }
        for (QWidget* q : parts)
            QVERIFY2(p == q || !p->geometry().intersects(q->geometry()),
                     qPrintable(p->objectName() + QLatin1Char('/') + q->objectName()));
    }
    QVERIFY(a.lblWebPage->geometry().bottom() < TwipsToPx(2286));
}

void tst_about::linkColours_data()
{
    // Where the mouse goes, in order, and the link's colour after each move.
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("colours");
    QTest::newRow("onto the link, then the bare surface") << QStringList{"lblWebPage", "surface"}
                                                          << QStringList{"red", "blue"};
    QTest::newRow("button and labels keep it red")
        << QStringList{"lblWebPage", "cmdOK", "lblVersion", "lblDisclaimer", "picIcon", "surface"}
        << QStringList{"red", "red", "red", "red", "red", "blue"};
    QTest::newRow("the surface alone leaves it blue") << QStringList{"surface", "lblTitle"}
                                                      << QStringList{"blue", "blue"};
}

void tst_about::linkColours()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, colours);
    QWidget opener;
    frmAbout a(&opener);
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    QCOMPARE(linkColour(&a), QColor(0, 0, 255));
    // Between the separator and the disclaimer nothing but the window itself.
    const QPoint surface(TwipsToPx(3000), TwipsToPx(2400));
    QVERIFY(!a.childAt(surface));
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] == QLatin1String("surface")) {
            QTest::mouseMove(&a, surface);
        } else {
            auto* target = a.findChild<QWidget*>(path[i]);
            QVERIFY(target);
            QTest::mouseMove(target, target->rect().center());
        }
        const QColor want = colours[i] == QLatin1String("red") ? QColor(255, 0, 0) : QColor(0, 0, 255);
        QVERIFY2(linkColour(&a) == want, qPrintable(QString::number(i) + QLatin1Char(' ') + path[i]));
    }
}

void tst_about::clicksOpenTheHomePage_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QColor>("colourAfter"); // the mouse was on the link before the click
    QTest::newRow("link, opened: blue again") << QStringLiteral("lblWebPage") << true << QColor(0, 0, 255);
    QTest::newRow("link, no browser: stays red") << QStringLiteral("lblWebPage") << false << QColor(255, 0, 0);
    QTest::newRow("picture, opened: colour untouched") << QStringLiteral("picIcon") << true << QColor(255, 0, 0);
    QTest::newRow("picture, no browser") << QStringLiteral("picIcon") << false << QColor(255, 0, 0);
}

void tst_about::clicksOpenTheHomePage()
{
    QFETCH(QString, control);
    QFETCH(bool, opens);
    QFETCH(QColor, colourAfter);
    ResponderGuard r;
    QWidget opener;
    frmAbout a(&opener);
    a.show();
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    // From the bare surface onto the link: a real move even where the last
    // row left the mouse.
    QTest::mouseMove(&a, QPoint(TwipsToPx(3000), TwipsToPx(2400)));
    QTest::mouseMove(a.lblWebPage, a.lblWebPage->rect().center());
    QCOMPARE(linkColour(&a), QColor(255, 0, 0));

    r->queueOpenURLResult(opens ? 42 : 31);
    if (!opens)
        r->queueMsgBox(vbOK);
    auto* target = a.findChild<QWidget*>(control);
    // A click through the control itself, as the mouse makes it (no move
    // first, so the colour shows what the click did).
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QCOMPARE(r->urls(), QStringList{HomePageAddress()});
    QCOMPARE(linkColour(&a), colourAfter);
    if (opens) {
        QVERIFY(r->msgBoxes().isEmpty());
    } else {
        QCOMPARE(r->msgBoxes().size(), 1);
        const MsgBoxRecord& box = r->msgBoxes().first();
        QCOMPARE(box.title, QStringLiteral("Cannot Run Program"));
        QCOMPARE(box.prompt, QStringLiteral("Cannot launch your default Internet browser. Make sure that you have a "
                                            "browser installed and set up correctly."));
        QCOMPARE(box.icon(), vbExclamation);
        QCOMPARE(box.buttonSet(), vbOKOnly);
        QVERIFY(a.isVisible()); // the box stays open and usable
    }
    QVERIFY(r->unexpected().isEmpty());
}

void tst_about::keysClose_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter presses the default OK") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void tst_about::keysClose()
{
    QFETCH(int, key);
    QWidget opener;
    auto* a = new frmAbout(&opener);
    a->show();
    a->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), a);
    QPointer<frmAbout> alive(a);
    QTest::keyClick(a, Qt::Key(key));
    QTRY_VERIFY(!alive);
    QVERIFY(FormsOf<frmAbout>().isEmpty());
}

QTEST_MAIN(tst_about)
#include "tst_about.moc"
