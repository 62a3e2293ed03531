#pragma once
#include <optional>

class QKeyEvent;

// The state of the Caps, Num and Scroll Lock keys as far as the windowing
// system tells it; a key nobody can tell about stays empty.
struct LockKeyState {
    std::optional<bool> caps;
    std::optional<bool> num;
    std::optional<bool> scroll;
};

// Asked of the X server on an X11 display, all three keys. libX11 is loaded
// when first needed, so the program also runs where there is none; elsewhere
// (Wayland, offscreen) nothing is known.
LockKeyState queryLockKeys();

// What a key event carries on Wayland and X11: the keyboard's modifier mask
// as it stood before the key, in which Caps Lock is the Lock modifier and Num
// Lock the Mod2 modifier. Scroll Lock is no modifier there and stays unknown,
// and so does everything on other platforms (offscreen, where the mask is
// not filled in). A lock key's own event carries the mask from before its
// toggle and tells nothing.
LockKeyState lockKeysFromKeyEvent(const QKeyEvent& event);
