#pragma once
// The program's application object. Every handler that reaches the engine
// reports its own errors; should one still slip through to the event loop, it
// is written to the log and the error box says so once the loop runs again,
// rather than the program ending or the user seeing nothing.

#include <QApplication>

class QuillonApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override;
};

// The box's text for an error no handler caught.
QString UnhandledErrorText(const QString& description);
