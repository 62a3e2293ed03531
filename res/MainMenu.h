#pragma once
#include "platform/ui/MenuResource.h"

// Menu 128 and accelerator table 128 of the main window: the keys an item
// shows after the tab of its text, and the few keys no item shows.
const std::vector<PopupResource>& mainMenuResource();
const std::vector<AcceleratorResource>& mainAcceleratorResource();
