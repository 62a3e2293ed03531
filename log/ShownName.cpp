#include "log/ShownName.h"
#include "platform/ui/Wnd.h"

QString shownName(const CString& text)
{
    constexpr qsizetype kLongest = 40;
    const QString name = toQString(text);
    if (name.size() <= kLongest)
        return name;
    qsizetype kept = kLongest - 1;
    if (name.at(kept - 1).isHighSurrogate())
        --kept;
    return name.left(kept) + QChar(0x2026);
}
