#pragma once
#include "platform/core/CString.h"

class QWidget;

// Shows the program's help (AppIdentity::helpPage) in a modal window over
// parent, captioned AppIdentity::helpTitle. A topic is a page or a section
// relative to the help page ("commands.html#save"); an empty one shows the
// help page itself.
void AfxShowHelp(QWidget* parent, const CString& topic = CString());
