#include "platform/ui/LockKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#include <dlfcn.h>

namespace {

// The two calls the indicators need, from libX11 as loaded at run time. On an
// X11 display Qt's own platform plugin has the library loaded already.
struct Xlib {
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XkbGetNamedIndicator) getNamedIndicator = nullptr;
};

const Xlib* xlib()
{
    static const Xlib loaded = [] {
        Xlib lib;
        void* handle = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!handle)
            return lib;
        lib.internAtom = reinterpret_cast<decltype(&XInternAtom)>(dlsym(handle, "XInternAtom"));
        lib.getNamedIndicator
            = reinterpret_cast<decltype(&XkbGetNamedIndicator)>(dlsym(handle, "XkbGetNamedIndicator"));
        return lib;
    }();
    return loaded.internAtom && loaded.getNamedIndicator ? &loaded : nullptr;
}

// The indicators' atoms, asked of the server once: the state is read after
// every key release, and each lookup would be a round trip.
Atom indicatorAtom(const Xlib& x, Display* display, int index)
{
    static Display* cachedFor = nullptr;
    static Atom atoms[3] = {None, None, None};
    if (cachedFor != display) {
        const char* const names[3] = {"Caps Lock", "Num Lock", "Scroll Lock"};
        for (int i = 0; i < 3; ++i)
            atoms[i] = x.internAtom(display, names[i], True);
        cachedFor = display;
    }
    return atoms[index];
}

std::optional<bool> indicator(const Xlib& x, Display* display, int index)
{
    const Atom atom = indicatorAtom(x, display, index);
    Bool on = False;
    if (atom == None || !x.getNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != False;
}

// The X11 core modifier bits, which Wayland compositors keep for xkb's real
// modifiers.
constexpr quint32 kLockMask = 1u << 1;
constexpr quint32 kMod2Mask = 1u << 4;

} // namespace

LockKeyState queryLockKeys()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    const Xlib* x = display ? xlib() : nullptr;
    if (!x)
        return {};
    return {indicator(*x, display, 0), indicator(*x, display, 1), indicator(*x, display, 2)};
}

LockKeyState lockKeysFromKeyEvent(const QKeyEvent& event)
{
    const QString platform = QGuiApplication::platformName();
    if (!platform.startsWith(QLatin1String("wayland")) && platform != QLatin1String("xcb"))
        return {};
    switch (event.key()) {
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return {};
    default:
        break;
    }
    const quint32 mask = event.nativeModifiers();
    return {(mask & kLockMask) != 0, (mask & kMod2Mask) != 0, std::nullopt};
}
