#pragma once
#include "platform/ui/WinApp.h"

// An application object without the program's start-up: no window and no
// document until a test makes them.
class TestApp : public CWinApp {
public:
    BOOL InitInstance() override { return TRUE; }
};
