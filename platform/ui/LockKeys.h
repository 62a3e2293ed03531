#pragma once
#include <optional>

// The state of the Caps, Num and Scroll Lock keys, where the windowing system
// reports it (X11); nothing elsewhere (Wayland, offscreen).
struct LockKeyState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

std::optional<LockKeyState> queryLockKeys();
