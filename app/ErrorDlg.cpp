#include "app/ErrorDlg.h"
#include "platform/ui/DataExchange.h"
#include "res/resource.h"
#include "ui_ErrorDlg.h"

CErrorDlg::CErrorDlg(CWnd* pParent) : CDialog(IDD_ERROR_DIALOG, pParent) {}

void CErrorDlg::createForm(QDialog* window)
{
    Ui::ErrorDialog form;
    form.setupUi(window);
}

// The message is all the dialog has to say: the field shows it whole.
BOOL CErrorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    widenToShowText(IDC_ERRORMESSAGE);
    return TRUE;
}

void CErrorDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_ERRORMESSAGE, m_message); }
