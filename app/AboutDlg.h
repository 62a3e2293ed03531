#pragma once
#include "platform/ui/Dialog.h"

// The About box: program name, version and credits. No fields; OK and Escape end it.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

protected:
    void createForm(QDialog* window) override;
};
