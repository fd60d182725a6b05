#include "platform/Accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

const char* const RoleProperty = "AccessibleRole";

// Asked with each class name from the most derived up; answering only for
// the most derived class of a marked widget leaves every other object to Qt.
QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || className != QLatin1String(w->metaObject()->className()))
        return nullptr;
    bool ok = false;
    const int role = w->property(RoleProperty).toInt(&ok);
    return ok ? new QAccessibleWidget(w, QAccessible::Role(role)) : nullptr;
}

} // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(RoleProperty, int(role));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (iface && iface->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace platform
