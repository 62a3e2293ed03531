#include "app/VoskelIdentity.h"
#include "app/ErrorDlg.h"
#include "platform/ui/AppIdentity.h"
#include "res/Resources.h"
#include "res/StringTable.h"

void installVoskelIdentity()
{
    // The icons and the help page are read from the built-in files.
    initVoskelResources();

    AppIdentity identity;
    identity.strings = voskelString;
    identity.commandName = "voskel";
    identity.version = VOSKEL_VERSION;
    identity.commandLineDescription = "Keeps a log of the protein you eat against a daily budget.";
    identity.fileArgumentHelp = "The log (.upf) to open.";
    identity.shellOpenHelp = "Open FILE in the Voskel window already running, if there is one "
                             "(the desktop's menu entry and file manager use this).";
    identity.desktopId = "voskel";
    identity.mimeType = kLogMimeType;
    identity.desktopCategories = "Utility;";
    identity.programIcon = ":/icons/voskel";
    identity.documentIcon = ":/icons/voskel-document";
    identity.helpPage = "qrc:/help/index.html";
    identity.helpTitle = "Voskel Help";
    identity.socketName = "voskel";
    identity.showFatalError = [](const CString& message) {
        CErrorDlg dialog(nullptr);
        dialog.m_message = message;
        dialog.DoModal();
    };
    AfxSetAppIdentity(std::move(identity));
}
