#pragma once
#include "platform/ui/Types.h"

#include <vector>

// Menu and accelerator tables as the resource files describe them. Menu
// texts are shown as translated in the context "MainMenu" (QT_TRANSLATE_NOOP).
// MF_POPUP: the item opens a submenu of its items.
constexpr unsigned MF_GRAYED = 0x1, MF_POPUP = 0x10, MF_HELP = 0x4000;

// Menu titles and item texts are English source texts, marked for lupdate
// with QT_TRANSLATE_NOOP("MainMenu", ...), and shown translated under this
// context, the text after the tab (the keys shown) included; a text without a
// translation shows as it stands.
constexpr const char* kMenuTranslationContext = "MainMenu";

struct MenuItemResource {
    const char* text; // "&Text\tShortcut"; null for a separator
    UINT id;
    unsigned flags;
    std::vector<MenuItemResource> items = {}; // of an MF_POPUP item
};

struct PopupResource {
    const char* title;
    std::vector<MenuItemResource> items;
};

struct AcceleratorResource {
    const char* keys; // in QKeySequence's portable form, e.g. "Ctrl+F"
    UINT id;
};
