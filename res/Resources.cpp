#include "res/Resources.h"

#include <QtCore/qglobal.h>

static void registerVoskelResources() { Q_INIT_RESOURCE(voskel); }

void initVoskelResources()
{
    static const bool registered = (registerVoskelResources(), true);
    (void)registered;
}
