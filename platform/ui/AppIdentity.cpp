#include "platform/ui/AppIdentity.h"

#include <QCoreApplication>

namespace {
AppIdentity& identity()
{
    static AppIdentity current;
    return current;
}
} // namespace

void AfxSetAppIdentity(AppIdentity next) { identity() = std::move(next); }

const AppIdentity& AfxGetAppIdentity() { return identity(); }

CString LoadResourceString(UINT id)
{
    const AppIdentity& current = identity();
    return current.strings ? current.strings(id) : CString();
}

QString AfxIdentityText(const CString& text) { return QCoreApplication::translate("AppIdentity", text.c_str()); }
