#include "platform/ui/Dialog.h"
#include "platform/ui/DataExchange.h"
#include "res/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace {
CDialog::ModalDriver& modalDriver()
{
    static CDialog::ModalDriver driver;
    return driver;
}

// Rewrites each run of one unquoted letter of a Qt date/time format; quoted
// text is copied as it stands.
template <class Edit>
QString rewriteFormatFields(const QString& format, Edit edit)
{
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        qsizetype end = i + 1;
        if (c == u'\'') {
            while (end < format.size() && format[end] != u'\'')
                ++end;
            end = std::min(end + 1, format.size());
            result += format.mid(i, end - i);
        } else {
            while (end < format.size() && format[end] == c)
                ++end;
            result += c.isLetter() ? edit(c, end - i) : format.mid(i, end - i);
        }
        i = end;
    }
    return result;
}

// The user's short date, with four-digit years so that no year is ambiguous.
QString shortDateFormat()
{
    return rewriteFormatFields(QLocale().dateFormat(QLocale::ShortFormat), [](QChar c, qsizetype count) {
        return c == u'y' ? QStringLiteral("yyyy") : QString(count, c);
    });
}

// The user's time with seconds, without the time zone: the values are local
// times of day.
QString timeFormat()
{
    return rewriteFormatFields(QLocale().timeFormat(QLocale::LongFormat), [](QChar c, qsizetype count) {
        return c == u't' ? QString() : QString(count, c);
    }).trimmed();
}

// A form marks its pickers with the "pickerFormat" property: "shortDate" or
// "time". Pickers hold zone-less local values, so they run in UTC, which has
// no daylight-saving gaps, and reach back as far as the program's dates do.
void preparePicker(QDateTimeEdit* picker)
{
    picker->setTimeSpec(Qt::UTC);
    const QString format = picker->property("pickerFormat").toString();
    if (format == QLatin1String("shortDate"))
        picker->setDisplayFormat(shortDateFormat());
    else if (format == QLatin1String("time"))
        picker->setDisplayFormat(timeFormat());
    if (picker->displayedSections() & QDateTimeEdit::DateSections_Mask)
        picker->setMinimumDate(QDate(100, 1, 1));
}
} // namespace

// The toolkit window of a run. Escape and the close box end in reject(), which
// goes to the dialog's OnCancel; showing goes to OnShowWindow.
class CDialog::Window : public QDialog {
public:
    Window(CDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    void reject() override { m_owner.OnCancel(); }
    void accept() override { m_owner.OnOK(); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (!event->spontaneous())
            m_owner.OnShowWindow();
    }

private:
    CDialog& m_owner;
};

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog() = default;

QDialog* CDialog::window() const { return m_window.data(); }

void CDialog::setModalDriver(ModalDriver driver) { modalDriver() = std::move(driver); }

INT_PTR CDialog::DoModal()
{
    QWidget* parent = m_parent ? m_parent->widget() : QApplication::activeWindow();
    Window window(*this, parent);
    window.setModal(true);
    createForm(&window);
    for (QDateTimeEdit* picker : window.findChildren<QDateTimeEdit*>())
        preparePicker(picker);
    m_window = &window;
    Attach(&window);

    const auto buttons = window.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        const int id = controlId(button);
        if (id > 0)
            QObject::connect(button, &QAbstractButton::clicked, &window, [this, id] { OnCommand(id); });
    }

    OnInitDialog();

    if (ModalDriver driver = modalDriver()) {
        QTimer::singleShot(0, &window, [this, &window, driver] {
            driver(*this);
            if (window.isVisible())
                window.done(-1);
        });
    }
    const int result = window.exec();
    m_window = nullptr;
    Detach();
    // Give the keyboard back to the window the dialog came from, also where
    // no window manager does so.
    if (parent && parent->isVisible())
        parent->activateWindow();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    const bool wasExchanging = m_exchanging;
    m_exchanging = true;
    CDataExchange dx(this, bSaveAndValidate != FALSE);
    BOOL ok = TRUE;
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        ok = FALSE;
    }
    m_exchanging = wasExchanging;
    return ok;
}

void CDialog::EndDialog(int result)
{
    if (m_window)
        m_window->done(result);
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(int id)
{
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

namespace {
template <class Control>
Control* notifyingControl(CDialog& dialog, int id)
{
    auto* control = qobject_cast<Control*>(dialog.GetDlgItem(id));
    if (!control)
        qWarning("Dialog %u has no control %d of the kind its handler expects", dialog.templateId(), id);
    return control;
}
} // namespace

void CDialog::bindEditChange(int id, Notification handler)
{
    if (auto* edit = notifyingControl<QLineEdit>(*this, id))
        connectNotification(edit, &QLineEdit::textChanged, std::move(handler));
}

void CDialog::bindTreeSelChanged(int id, Notification handler)
{
    if (auto* tree = notifyingControl<QTreeWidget>(*this, id))
        connectNotification(tree, &QTreeWidget::itemSelectionChanged, std::move(handler));
}

void CDialog::bindDateTimeChange(int id, Notification handler)
{
    if (auto* picker = notifyingControl<QDateTimeEdit>(*this, id))
        connectNotification(picker, &QDateTimeEdit::dateTimeChanged, std::move(handler));
}
