#pragma once
#include "platform/ui/Dialog.h"

// Shows one message in a read-only field, with OK.
class CErrorDlg : public CDialog {
public:
    explicit CErrorDlg(CWnd* pParent = nullptr);

    CString m_message;

protected:
    void createForm(QDialog* window) override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
