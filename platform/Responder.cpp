#include "platform/Responder.h"

#include <QDebug>

namespace platform {

Responder& Responder::instance()
{
    static Responder r;
    return r;
}

void Responder::setActive(bool active) { m_active = active; }

void Responder::queueMsgBox(int answer) { m_msgAnswers.push_back(answer); }
void Responder::queueFile(const QString& path) { m_fileAnswers.push_back({false, path}); }
void Responder::queueFileCancel() { m_fileAnswers.push_back({true, QString()}); }
void Responder::queueModal(ModalDriver driver) { m_modalDrivers.push_back(std::move(driver)); }
void Responder::queueOpenURLResult(int shellResult) { m_urlResults.push_back(shellResult); }

void Responder::clear()
{
    m_msgAnswers.clear();
    m_fileAnswers.clear();
    m_modalDrivers.clear();
    m_urlResults.clear();
    m_msgBoxes.clear();
    m_fileDialogs.clear();
    m_modals.clear();
    m_helpCalls.clear();
    m_urls.clear();
    m_alerts = 0;
    m_unexpected.clear();
}

template <class T>
static std::optional<T> takeFront(std::deque<T>& q)
{
    if (q.empty())
        return std::nullopt;
    T v = std::move(q.front());
    q.pop_front();
    return v;
}

std::optional<int> Responder::takeMsgBoxAnswer() { return takeFront(m_msgAnswers); }
std::optional<FileAnswer> Responder::takeFileAnswer() { return takeFront(m_fileAnswers); }
std::optional<ModalDriver> Responder::takeModalDriver() { return takeFront(m_modalDrivers); }
std::optional<int> Responder::takeOpenURLResult() { return takeFront(m_urlResults); }

void Responder::recordUnexpected(const QString& what)
{
    m_unexpected.append(what);
    qWarning().noquote() << "Responder: unexpected" << what;
}

ResponderGuard::ResponderGuard()
    : m_wasActive(Responder::instance().isActive())
{
    Responder::instance().clear();
    Responder::instance().setActive(true);
}

ResponderGuard::~ResponderGuard()
{
    Responder& r = Responder::instance();
    if (!r.allAnswersUsed())
        qWarning().noquote() << "Responder: unused answers at the end of the test:" << r.pendingMsgBoxes()
                             << "message box," << r.pendingFiles() << "file dialog," << r.pendingModals()
                             << "modal driver";
    r.clear();
    r.setActive(m_wasActive);
}

} // namespace platform
