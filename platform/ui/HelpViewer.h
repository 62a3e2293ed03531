#pragma once
#include "platform/core/CString.h"
#include "platform/ui/Types.h"

class QWidget;

// Shows the program's help (AppIdentity::helpPage) in a modal window over
// parent, captioned AppIdentity::helpTitle. A topic is a page or a section
// relative to the help page ("commands.html#save"); an empty one shows the
// help page itself.
void AfxShowHelp(QWidget* parent, const CString& topic = CString());

// F1 in a window: the help at the topic of the window's resource number
// (AppIdentity::helpTopics), or the help page when it has none.
void AfxShowHelpFor(QWidget* parent, UINT resourceId);
