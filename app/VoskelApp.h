#pragma once
#include "platform/ui/ShellOpen.h"
#include "platform/ui/WinApp.h"

// The Voskel application: starts the one log window.
class CVoskelApp : public CWinApp {
public:
    CVoskelApp();

    BOOL InitInstance() override;

    // Help > About Voskel.
    void OnAppAbout();

private:
    ShellOpenChannel m_shellOpen;
};
