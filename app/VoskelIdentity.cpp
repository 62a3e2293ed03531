#include "app/VoskelIdentity.h"
#include "app/ErrorDlg.h"
#include "platform/ui/AppIdentity.h"
#include "res/Resources.h"
#include "res/StringTable.h"

#include <QtGlobal>

void installVoskelIdentity()
{
    // The icons and the help page are read from the built-in files.
    initVoskelResources();

    AppIdentity identity;
    identity.strings = voskelString;
    identity.commandName = "voskel";
    identity.version = VOSKEL_VERSION;
    identity.commandLineDescription
        = QT_TRANSLATE_NOOP("AppIdentity", "Keeps a log of the protein you eat against a daily budget.");
    identity.fileArgumentHelp = QT_TRANSLATE_NOOP("AppIdentity", "The log (.upf) to open.");
    identity.shellOpenHelp = QT_TRANSLATE_NOOP("AppIdentity",
                                               "Open FILE in the Voskel window already running, if there is one "
                                               "(the desktop's menu entry and file manager use this).");
    identity.desktopId = "voskel";
    identity.mimeType = kLogMimeType;
    identity.desktopCategories = "Utility;";
    identity.programIcon = ":/icons/voskel";
    identity.documentIcon = ":/icons/voskel-document";
    // A translation names the help page in its own language.
    //: The help page of this language: qrc:/help/index_<language>.html
    identity.helpPage = QT_TRANSLATE_NOOP("AppIdentity", "qrc:/help/index.html");
    identity.helpTitle = QT_TRANSLATE_NOOP("AppIdentity", "Voskel Help");
    identity.translations = ":/translations/voskel";
    identity.socketName = "voskel";
    identity.showFatalError = [](const CString& message) {
        CErrorDlg dialog(nullptr);
        dialog.m_message = message;
        dialog.DoModal();
    };
    AfxSetAppIdentity(std::move(identity));
}
