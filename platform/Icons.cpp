#include "platform/Icons.h"

#include "Version.h"

#include <QApplication>
#include <QtCore/qglobal.h>

// The pictures are in the static library's resources, which register only
// when asked for (registering twice is harmless). Outside any namespace, where
// Q_INIT_RESOURCE finds the generated function.
static void initPictures()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(res);
        return true;
    }();
    (void)done;
}

namespace platform {

QIcon AppIcon()
{
    initPictures();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillon-%1.png").arg(size), QSize(size, size));
    return icon;
}

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLON_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillon"));
    QApplication::setWindowIcon(AppIcon());
}

QIcon ToolbarIcon(const QString& key)
{
    initPictures();
    QIcon icon;
    icon.addFile(QStringLiteral(":/toolbar/%1.png").arg(key), QSize(16, 16));
    icon.addFile(QStringLiteral(":/toolbar/%1@2x.png").arg(key), QSize(32, 32));
    return icon;
}

} // namespace platform
