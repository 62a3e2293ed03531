#pragma once
#include "platform/ui/Types.h"

#include <vector>

// Menu and accelerator tables as the resource files describe them. The menu
// texts are English source texts, marked for lupdate with
// QT_TRANSLATE_NOOP("Menu", ...): the frame shows them translated in that
// context, the text after the tab (the keys shown) included.
inline constexpr const char* kMenuTextContext = "Menu";

constexpr unsigned MF_GRAYED = 0x1, MF_HELP = 0x4000;

struct MenuItemResource {
    const char* text;   // "&Text\tShortcut"; null for a separator
    UINT id;
    unsigned flags;
};

struct PopupResource {
    const char* title;
    std::vector<MenuItemResource> items;
};

struct AcceleratorResource {
    const char* keys;   // in QKeySequence's portable form, e.g. "Ctrl+F"
    UINT id;
};
