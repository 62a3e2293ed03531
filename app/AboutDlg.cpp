#include "app/AboutDlg.h"
#include "platform/ui/DesignScale.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "ui_AboutDlg.h"

#include <QLabel>
#include <QPixmap>

namespace {
// The box's texts in reading order, for a screen reader to say as the box
// opens: the version, then each role with its names.
QString readableText(const QDialog* window)
{
    QStringList lines;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            lines << label->text();
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

void CAboutDlg::createForm(QDialog* window)
{
    Ui::AboutDialog form;
    form.setupUi(window);
    // The icon in proportion to the text, drawn from the image for the
    // screen's own pixels.
    const QSize iconSize = DesignScale::forFont(window->font()).size(QSize(32, 32));
    form.iconLabel->setPixmap(voskelIcon().pixmap(iconSize, window->devicePixelRatio()));
    window->setAccessibleDescription(readableText(window));
}
