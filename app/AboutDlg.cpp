#include "app/AboutDlg.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "ui_AboutDlg.h"

#include <QPixmap>

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

void CAboutDlg::createForm(QDialog* window)
{
    Ui::AboutDialog form;
    form.setupUi(window);
    initVoskelResources();
    form.iconLabel->setPixmap(QPixmap(QStringLiteral(":/icons/voskel-32.png")));
}
