// The last resort for an error no handler caught: the application logs it
// and shows the error box once the event loop runs again, one box at a time,
// never inside the event that failed.

#include "app/Application.h"
#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "store/Engine.h"

#include <QtTest>

#include <stdexcept>

using namespace platform;

namespace {

const QEvent::Type Fail = QEvent::Type(QEvent::User + 19);

class Failing : public QObject {
public:
    int kind = 0;   // 0 engine error, 1 another exception
protected:
    bool event(QEvent* e) override
    {
        if (e->type() != Fail)
            return QObject::event(e);
        if (kind == 0)
            throw store::EngineError(11, QStringLiteral("database disk image is malformed"));
        throw std::runtime_error("out of room");
    }
};

} // namespace

class TestLastResort : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorsReachingTheEventLoop()
    {
        ResponderGuard r;
        Failing f;
        QEvent e(Fail);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Unhandled engine error 11: database disk image is malformed.*")));
        QCOMPARE(QCoreApplication::sendEvent(&f, &e), false);
        // Not inside the event that failed.
        QCOMPARE(r->msgBoxes().size(), 0);
        // A second before the first shows: logged only.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Unhandled engine error 11.*")));
        QCoreApplication::sendEvent(&f, &e);
        QTRY_COMPARE(r->msgBoxes().size(), 1);
        QTest::qWait(50);
        QCOMPARE(r->msgBoxes().size(), 1);
        const MsgBoxRecord& box = r->msgBoxes().first();
        QCOMPARE(box.prompt, QStringLiteral("The command could not be completed.\rError 11: database disk image is malformed"));
        QCOMPARE(box.icon(), vbCritical);
        QCOMPARE(box.title, QStringLiteral("Quillon"));

        // Once that box is gone the next error has its own.
        f.kind = 1;
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Unhandled error: out of room.*")));
        QCoreApplication::sendEvent(&f, &e);
        QTRY_COMPARE(r->msgBoxes().size(), 2);
        QCOMPARE(r->msgBoxes().last().prompt, QStringLiteral("The command could not be completed.\rout of room"));
    }
};

int main(int argc, char** argv)
{
    QuillonApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillon"));
    TestLastResort t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lastresort.moc"
