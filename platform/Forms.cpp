#include "platform/Forms.h"

#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace platform {

namespace {

class Registry : public QObject {
public:
    QList<QWidget*> forms;
    QSet<QObject*> closing; // a close event was delivered and has not finished yet

    void add(QWidget* w)
    {
        if (forms.contains(w))
            return;
        forms.append(w);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this](QObject* o) {
            forms.removeAll(static_cast<QWidget*>(o));
            closing.remove(o);
        });
    }

    void remove(QWidget* w)
    {
        if (!forms.removeAll(w))
            return;
        w->removeEventFilter(this);
        disconnect(w, &QObject::destroyed, this, nullptr);
        closing.remove(w);
    }

protected:
    // An accepted close hides the window inside the close call, so a hide that
    // follows a close event is the window being unloaded. The mark is cleared
    // once control returns to the event loop, which also covers refused closes.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            closing.insert(obj);
            QPointer<QObject> p(obj);
            QMetaObject::invokeMethod(this, [this, p] { if (p) closing.remove(p.data()); }, Qt::QueuedConnection);
        } else if (e->type() == QEvent::Hide && !e->spontaneous() && closing.contains(obj)) {
            remove(static_cast<QWidget*>(obj));
        }
        return false;
    }
};

Registry& registry()
{
    static Registry* r = new Registry; // lives to the end of the process, like the windows
    return *r;
}

} // namespace

void RegisterForm(QWidget* form) { registry().add(form); }
void UnregisterForm(QWidget* form) { registry().remove(form); }

QList<QWidget*> Forms() { return registry().forms; }

bool IsLoaded(const QWidget* form) { return registry().forms.contains(const_cast<QWidget*>(form)); }

QList<QWidget*> FormsNamed(const QString& name)
{
    QList<QWidget*> out;
    for (QWidget* w : registry().forms)
        if (w->objectName() == name)
            out.append(w);
    return out;
}

bool Unload(QWidget* form)
{
    QPointer<QWidget> w(form);
    if (!form->close())
        return false;
    if (w)
        registry().remove(w);
    return true;
}

void UnloadAll(QWidget* except)
{
    QList<QPointer<QWidget>> all;
    for (QWidget* w : registry().forms)
        if (w != except)
            all.append(w);
    for (const QPointer<QWidget>& w : all) {
        if (!w)
            continue;
        registry().remove(w);
        if (!w->close() && w)
            w->hide();
    }
}

} // namespace platform
