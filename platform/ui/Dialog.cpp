#include "platform/ui/Dialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/StandardIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimeZone>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {
CDialog::ModalDriver& modalDriver()
{
    static CDialog::ModalDriver driver;
    return driver;
}

// Rewrites each run of one unquoted letter of a Qt date/time format; quoted
// text is copied as it stands.
template <class Edit> QString rewriteFormatFields(const QString& format, Edit edit)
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
    return rewriteFormatFields(QLocale().timeFormat(QLocale::LongFormat),
                               [](QChar c, qsizetype count) { return c == u't' ? QString() : QString(count, c); })
        .trimmed();
}

// A form marks its pickers with the "pickerFormat" property: "shortDate" or
// "time". Pickers hold zone-less local values, so they run in UTC, which has
// no daylight-saving gaps, and reach back as far as the program's dates do.
void preparePicker(QDateTimeEdit* picker)
{
    // Qt 6.7 gave the picker time zones and deprecated Qt::TimeSpec; 6.4
    // has only Qt::TimeSpec.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    picker->setTimeZone(QTimeZone::utc());
#else
    picker->setTimeSpec(Qt::UTC);
#endif
    const QString format = picker->property("pickerFormat").toString();
    if (format == QLatin1String("shortDate"))
        picker->setDisplayFormat(shortDateFormat());
    else if (format == QLatin1String("time"))
        picker->setDisplayFormat(timeFormat());
    if (picker->displayedSections() & QDateTimeEdit::DateSections_Mask)
        picker->setMinimumDate(QDate(100, 1, 1));
}

// The minimum sizes, label indents and spacers of a form's layout; the
// toolkit's own parts inside composite controls keep theirs.
void scaleLayout(QLayout* layout, const DesignScale& scale)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            scaleLayout(inner, scale);
        } else if (QSpacerItem* spacer = item->spacerItem()) {
            const QSizePolicy policy = spacer->sizePolicy();
            spacer->changeSize(scale.width(spacer->sizeHint().width()), scale.height(spacer->sizeHint().height()),
                               policy.horizontalPolicy(), policy.verticalPolicy());
        } else if (QWidget* widget = item->widget()) {
            widget->setMinimumSize(scale.size(widget->minimumSize()));
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->indent() > 0)
                label->setIndent(scale.width(label->indent()));
        }
    }
    layout->invalidate();
}

void scaleForm(QDialog* window)
{
    const DesignScale scale = DesignScale::forFont(window->font());
    window->resize(scale.size(window->size()));
    if (QLayout* layout = window->layout())
        scaleLayout(layout, scale);
}

// The width at which a line edit shows text without scrolling it: the text
// and the cursor after it, the edit's inner and text margins, and the frame
// its style draws.
int lineEditWidthFor(const QLineEdit* edit, const QString& text)
{
    constexpr int innerMargin = 2; // each side, inside the contents rectangle
    const QMargins textMargins = edit->textMargins();
    const int textArea = static_cast<int>(std::ceil(QFontMetricsF(edit->font()).horizontalAdvance(text))) + 1
        + 2 * innerMargin + textMargins.left() + textMargins.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.rect = QRect(0, 0, textArea + 100, edit->sizeHint().height());
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return textArea + option.rect.width() - contents.width();
}
// The field that has the keyboard when a dialog opens shows its whole text
// selected, as Tab leaves a field (QLineEdit does that itself), so that what
// is typed replaces it. The first field of the tab order has it unless the
// dialog gave it to another one.
void selectOpeningFieldText(QDialog& window)
{
    QWidget* first = window.focusWidget();
    for (QWidget* w = window.nextInFocusChain(); !first && w != &window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window))
            first = w;
    }
    auto* combo = qobject_cast<QComboBox*>(first);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(first);
    if (!edit)
        return;
    first->setFocus();
    edit->selectAll();
}
} // namespace

// The toolkit window of a run. Escape and the close box end in reject(), which
// goes to the dialog's OnCancel; showing goes to OnShowWindow.
class CDialog::Window : public QDialog {
    Q_OBJECT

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
    scaleForm(&window);
    for (QDateTimeEdit* picker : window.findChildren<QDateTimeEdit*>())
        preparePicker(picker);
    m_window = &window;
    Attach(&window);
    // F1 opens the help at this dialog's own section.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    QObject::connect(help, &QShortcut::activated, &window, [this, &window] { AfxShowHelpFor(&window, m_templateId); });

    const auto buttons = window.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        const int id = controlId(button);
        if (id > 0)
            QObject::connect(button, &QAbstractButton::clicked, &window, [this, id] { OnCommand(id); });
    }

    OnInitDialog();
    // A dialog keeps the size of its form, or what its controls ask for if more.
    window.setFixedSize(window.size().expandedTo(window.sizeHint()));
    selectOpeningFieldText(window);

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
    // Notifications come back however the exchange ends: done, refused by a
    // field, or broken off by any other exception.
    const auto unlock = qScopeGuard([this, wasExchanging = m_exchanging] { m_exchanging = wasExchanging; });
    m_exchanging = true;
    CDataExchange dx(this, bSaveAndValidate != FALSE);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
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

void CDialog::widenToShowText(int id)
{
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id));
    if (!edit)
        return;
    const int formWidth = edit->minimumWidth();
    const int needed = lineEditWidthFor(edit, edit->text());
    if (needed <= formWidth)
        return;
    edit->setMinimumWidth(needed);
    // No wider than the screen: the rest of the text can still be scrolled to.
    if (const QScreen* screen = edit->screen()) {
        const int overflow = window()->sizeHint().width() - screen->availableGeometry().width();
        if (overflow > 0)
            edit->setMinimumWidth(std::max(formWidth, needed - overflow));
    }
}

namespace {
template <class Control> Control* notifyingControl(CDialog& dialog, int id)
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

void CDialog::bindListSelChange(int id, Notification handler)
{
    if (auto* list = notifyingControl<QListWidget>(*this, id))
        connectNotification(list, &QListWidget::itemSelectionChanged, std::move(handler));
}

void CDialog::bindListDblClk(int id, Notification handler)
{
    if (auto* list = notifyingControl<QListWidget>(*this, id))
        connectNotification(list, &QListWidget::itemDoubleClicked, std::move(handler));
}

void CDialog::bindComboSelChange(int id, Notification handler)
{
    if (auto* combo = notifyingControl<QComboBox>(*this, id))
        connectNotification(combo, &QComboBox::currentIndexChanged, std::move(handler));
}

void CDialog::bindKey(const char* key, Notification handler)
{
    if (!window())
        return;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText), window());
    connectNotification(shortcut, &QShortcut::activated, std::move(handler));
}

#include "Dialog.moc"
