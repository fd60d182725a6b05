#pragma once
// The list of loaded windows, in the order they were loaded. A window joins in
// its constructor (RegisterForm(this)) and leaves when it is closed for good:
// when a close is accepted and hides it, when Unload closes it, or when it is
// destroyed. A hidden window that was not closed stays loaded. Its form name is
// its objectName ("frmAdd").

#include <QList>
#include <QString>

class QWidget;

namespace platform {

void RegisterForm(QWidget* form);
void UnregisterForm(QWidget* form);

// Loaded windows, oldest first.
QList<QWidget*> Forms();
bool IsLoaded(const QWidget* form);
// Loaded windows with the given form name, oldest first.
QList<QWidget*> FormsNamed(const QString& name);

// Loaded windows of one class, oldest first.
template <class T>
QList<T*> FormsOf()
{
    QList<T*> out;
    for (QWidget* w : Forms())
        if (T* t = qobject_cast<T*>(w))
            out.append(t);
    return out;
}

// Closes the window as its title bar would (its close handler may refuse);
// true when it closed and left the list.
bool Unload(QWidget* form);

// Closes every loaded window but `except`, oldest first, without asking: each
// window's close handler runs, and a window that refuses is hidden anyway.
// Windows with Qt::WA_DeleteOnClose are then deleted as usual.
void UnloadAll(QWidget* except = nullptr);

} // namespace platform
