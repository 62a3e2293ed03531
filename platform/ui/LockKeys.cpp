#include "platform/ui/LockKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>

namespace {
// The indicators' atoms, asked of the server once: the state is read after
// every key release, and each lookup would be a round trip.
Atom indicatorAtom(Display* display, int index)
{
    static Display* cachedFor = nullptr;
    static Atom atoms[3] = {None, None, None};
    if (cachedFor != display) {
        const char* const names[3] = {"Caps Lock", "Num Lock", "Scroll Lock"};
        for (int i = 0; i < 3; ++i)
            atoms[i] = XInternAtom(display, names[i], True);
        cachedFor = display;
    }
    return atoms[index];
}

bool indicator(Display* display, int index)
{
    const Atom atom = indicatorAtom(display, index);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on != False;
}
} // namespace

std::optional<LockKeyState> queryLockKeys()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    return LockKeyState{indicator(display, 0), indicator(display, 1), indicator(display, 2)};
}
