/*
 * Holds one process-wide set of scripted answers and records. Tests or a script queue the answers,
 * and platform code takes them from the front of the queue for that kind; an empty queue gives
 * nullopt, which leaves the fallback to the caller. ResponderGuard wraps one test: it clears old
 * state and switches the responder on, then at the end warns of leftovers, clears again and
 * restores the earlier active flag.
 */
#include "platform/Responder.h"

#include <QDebug>

namespace platform {

Responder& Responder::instance()
{
    static Responder r;
    return r;
}

void Responder::setActive(bool active) { active_ = active; }

void Responder::queueMsgBox(int answer) { msgAnswers_.push_back(answer); }
void Responder::queueFile(const QString& path) { fileAnswers_.push_back({false, path}); }
void Responder::queueFileCancel() { fileAnswers_.push_back({true, QString()}); }
void Responder::queueModal(ModalDriver driver) { modalDrivers_.push_back(std::move(driver)); }
void Responder::queueOpenURLResult(int shellResult) { urlResults_.push_back(shellResult); }

void Responder::clear()
{
    // active_ and modalTimeout_ are settings, not answers or records, so they keep their values.
    msgAnswers_.clear();
    fileAnswers_.clear();
    modalDrivers_.clear();
    urlResults_.clear();
    msgBoxes_.clear();
    fileDialogs_.clear();
    modals_.clear();
    helpCalls_.clear();
    urls_.clear();
    alerts_ = 0;
    unexpected_.clear();
}

template <class T>
static std::optional<T> takeFront(std::deque<T>& q)
{
    if (q.empty())
        return std::nullopt;
    // Moved out before the pop, since pop_front destroys the element front() refers to.
    T v = std::move(q.front());
    q.pop_front();
    return v;
}

std::optional<int> Responder::takeMsgBoxAnswer() { return takeFront(msgAnswers_); }
std::optional<FileAnswer> Responder::takeFileAnswer() { return takeFront(fileAnswers_); }
std::optional<ModalDriver> Responder::takeModalDriver() { return takeFront(modalDrivers_); }
std::optional<int> Responder::takeOpenURLResult() { return takeFront(urlResults_); }

void Responder::recordUnexpected(const QString& what)
{
    unexpected_.append(what);
    qWarning().noquote() << "Responder: unexpected" << what;
}

ResponderGuard::ResponderGuard()
    : wasActive_(Responder::instance().isActive())
{
    Responder::instance().clear();
    Responder::instance().setActive(true);
}

ResponderGuard::~ResponderGuard()
{
    Responder& r = Responder::instance();
    // Checked before clear(), which would empty the queues and hide the leftovers.
    if (!r.allAnswersUsed())
        qWarning().noquote() << "Responder: unused answers at the end of the test:" << r.pendingMsgBoxes()
                             << "message box," << r.pendingFiles() << "file dialog," << r.pendingModals()
                             << "modal driver";
    r.clear();
    r.setActive(wasActive_);
}

} // namespace platform
