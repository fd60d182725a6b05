/*
 * Registers the compiled-in pictures with Qt, once per process.
 */
#include "app/Resources.h"

#include <QtCore/qglobal.h>

void InitResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(res);
        return true;
    }();
    (void)done;
}
