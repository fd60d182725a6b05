#pragma once
// The scripted responder: the one place where tests answer what a user would
// answer. While it is active no message box or file dialog is shown; each one
// takes the next queued answer of its kind, and everything asked is recorded so
// a test can assert the exact text, title, buttons and icon. A box or dialog
// with no queued answer does not block: it is recorded in unexpected(), given a
// default answer, and a warning is printed. So is a queued answer that is not
// one of the box's buttons (vbYes for an OK/Cancel box).
//
// Modal windows shown through ShowModal are real windows even under the
// responder; a queued driver is called once the window is shown and its modal
// loop runs, and a modal window without a driver is recorded as unexpected and
// closed after modalTimeout() milliseconds.
//
// Help calls, What's This pop-ups included, are recorded whether or not the
// responder is active: they never wait for an answer.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

namespace platform {

struct MsgBoxRecord {
    QString prompt;      // as passed, carriage returns included
    QString title;       // as shown: the application's title when none was given
    int buttons = 0;     // the whole flag word passed to MsgBox
    QString helpFile;
    int context = 0;
    int result = 0;      // what MsgBox returned
    bool answered = true; // false: nothing was queued, result is the default button's
    QString owner;       // objectName of the window the box belongs to, if any

    int buttonSet() const { return buttons & 0x7; }     // vbOKOnly .. vbRetryCancel
    int icon() const { return buttons & 0x70; }         // vbCritical .. vbInformation, 0 none
    int defaultButton() const { return buttons & 0x300; }
    bool hasHelpButton() const { return (buttons & 0x4000) != 0; }
};

struct FileDialogRecord {
    bool save = false;   // ShowSave, else ShowOpen
    QString title;
    QString filter;      // as given: "description|pattern|..."
    QString defaultExt;
    QString initDir;
    QString fileName;    // the name the dialog started with
    int flags = 0;
    bool overwritePrompt = false;
    bool mustExist = false;
    bool cancelled = false;
    QString result;      // the chosen full path, empty when cancelled
    bool answered = true;
};

struct ModalRecord {
    QString objectName;
    QString className;
    bool driven = false; // a queued driver ran for it
};

struct HelpCall {
    QString helpFile;
    unsigned command = 0; // HELP_CONTEXT, HELP_FINDER, HELP_CONTEXTPOPUP, HELP_QUIT...
    int data = 0;         // topic number for HELP_CONTEXT / HELP_CONTEXTPOPUP
    QString owner;        // objectName of the owner window, if any
    QString shownText;    // plain text the help window or pop-up showed
};

using ModalDriver = std::function<void(QWidget*)>;

struct FileAnswer {
    bool cancel = false;
    QString path;
};

class Responder {
public:
    static Responder& instance();

    bool isActive() const { return active_; }
    void setActive(bool active);

    // Answers, each kind taken first in, first out.
    void queueMsgBox(int answer);
    void queueFile(const QString& path); // what the user types or picks; relative to the dialog's folder
    void queueFileCancel();
    void queueModal(ModalDriver driver);
    void queueOpenURLResult(int shellResult); // > 32 success; unqueued calls succeed

    int pendingMsgBoxes() const { return int(msgAnswers_.size()); }
    int pendingFiles() const { return int(fileAnswers_.size()); }
    int pendingModals() const { return int(modalDrivers_.size()); }
    bool allAnswersUsed() const { return msgAnswers_.empty() && fileAnswers_.empty() && modalDrivers_.empty(); }

    const QList<MsgBoxRecord>& msgBoxes() const { return msgBoxes_; }
    const QList<FileDialogRecord>& fileDialogs() const { return fileDialogs_; }
    const QList<ModalRecord>& modals() const { return modals_; }
    const QList<HelpCall>& helpCalls() const { return helpCalls_; }
    const QStringList& urls() const { return urls_; }
    int alerts() const { return alerts_; }
    // One line per box, dialog or modal window that found no answer or driver.
    const QStringList& unexpected() const { return unexpected_; }

    int modalTimeout() const { return modalTimeout_; }
    void setModalTimeout(int ms) { modalTimeout_ = ms; }

    // Forget every queued answer and every record.
    void clear();

    // --- used by the platform layer ---
    std::optional<int> takeMsgBoxAnswer();
    std::optional<FileAnswer> takeFileAnswer();
    std::optional<ModalDriver> takeModalDriver();
    std::optional<int> takeOpenURLResult();
    void recordMsgBox(const MsgBoxRecord& r) { msgBoxes_.append(r); }
    void recordFileDialog(const FileDialogRecord& r) { fileDialogs_.append(r); }
    void recordModal(const ModalRecord& r) { modals_.append(r); }
    void recordHelp(const HelpCall& c) { helpCalls_.append(c); }
    void recordUrl(const QString& url) { urls_.append(url); }
    void recordAlert() { ++alerts_; }
    void recordUnexpected(const QString& what);

private:
    Responder() = default;
    bool active_ = false;
    int modalTimeout_ = 3000;
    std::deque<int> msgAnswers_;
    std::deque<FileAnswer> fileAnswers_;
    std::deque<ModalDriver> modalDrivers_;
    std::deque<int> urlResults_;
    QList<MsgBoxRecord> msgBoxes_;
    QList<FileDialogRecord> fileDialogs_;
    QList<ModalRecord> modals_;
    QList<HelpCall> helpCalls_;
    QStringList urls_;
    int alerts_ = 0;
    QStringList unexpected_;
};

// Activates the responder with a clean slate for one test and restores the
// previous state afterwards. Answers left unused are reported as a warning.
class ResponderGuard {
public:
    ResponderGuard();
    ~ResponderGuard();
    ResponderGuard(const ResponderGuard&) = delete;
    ResponderGuard& operator=(const ResponderGuard&) = delete;
    Responder* operator->() const { return &Responder::instance(); }
    Responder& operator*() const { return Responder::instance(); }

private:
    bool wasActive_;
};

} // namespace platform
