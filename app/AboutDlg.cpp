#include "app/AboutDlg.h"
#include "res/resource.h"
#include "ui_AboutDlg.h"

#include <QApplication>
#include <QStyle>

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

void CAboutDlg::createForm(QDialog* window)
{
    Ui::AboutDialog form;
    form.setupUi(window);
    // The application's icon once it has one; a standard one until then.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = window->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    form.iconLabel->setPixmap(icon.pixmap(32, 32));
}
