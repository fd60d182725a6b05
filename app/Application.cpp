/*
 * Delivers events through Qt and turns an engine error or standard exception that escapes a
 * handler into a log entry and a queued error box.
 */
#include "app/Application.h"

#include <QCoreApplication>

#include "platform/ErrorBox.h"
#include "store/Engine.h"

#include <QEvent>

#include <exception>

QString UnhandledErrorText(const QString& description)
{
    return QCoreApplication::translate("Application", "The command could not be completed.\r%1").arg(description);
}

bool QuillonApplication::notify(QObject* receiver, QEvent* e)
{
    // Read before delivery, so the catch blocks can name the event without touching e again.
    const int type = e->type();
    try {
        return QApplication::notify(receiver, e);
    } catch (const store::EngineError& err) {
        qCritical("Unhandled engine error %d: %s (event %d to %s)", err.number, qUtf8Printable(err.description),
                  type, receiver ? receiver->metaObject()->className() : "nothing");
        platform::QueueErrorBox(UnhandledErrorText(platform::ErrorText(err.number, err.description)));
    } catch (const std::exception& err) {
        qCritical("Unhandled error: %s (event %d to %s)", err.what(), type,
                  receiver ? receiver->metaObject()->className() : "nothing");
        platform::QueueErrorBox(UnhandledErrorText(QString::fromLocal8Bit(err.what())));
    }
    // An event whose handler threw is reported to the sender as not handled.
    return false;
}
