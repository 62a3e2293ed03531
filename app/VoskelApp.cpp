#include "app/VoskelApp.h"
#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "res/Resources.h"
#include "log/FoodInfo.h"
#include "log/VoskelDoc.h"
#include "platform/ui/DocTemplate.h"
#include "res/resource.h"
#include "view/VoskelView.h"

CVoskelApp::CVoskelApp()
{
    onCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

void CVoskelApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

BOOL CVoskelApp::InitInstance()
{
    initVoskelResources();
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);

    registerLogClasses();

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME,
        [] { return std::make_unique<CVoskelDoc>(); },
        [] { return std::make_unique<CMainFrame>(); },
        [] { return new CVoskelView; }));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->show();
    m_pMainWnd->setAcceptDrops(true);
    return TRUE;
}
