#pragma once
#include "platform/ui/MenuResource.h"

// Menu 128 and accelerator table 128 of the main window.
const std::vector<PopupResource>& mainMenuResource();
const std::vector<AcceleratorResource>& mainAcceleratorResource();
