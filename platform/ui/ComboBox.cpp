#include "platform/ui/ComboBox.h"

#include <QByteArray>
#include <QComboBox>
#include <QVariant>

namespace {
constexpr int kBytesRole = Qt::UserRole;

CString itemBytes(const QComboBox* combo, int index)
{
    const QByteArray bytes = combo->itemData(index, kBytesRole).toByteArray();
    return CString(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
} // namespace

QComboBox* CComboBox::combo() const { return qobject_cast<QComboBox*>(m_widget.data()); }

void CComboBox::TurnOffCompletion()
{
    if (QComboBox* c = combo(); c && c->isEditable())
        c->setCompleter(nullptr);
}

void CComboBox::ResetContent()
{
    if (QComboBox* c = combo())
        c->clear();
}

int CComboBox::AddString(const CString& text)
{
    QComboBox* c = combo();
    if (!c)
        return -1;
    // Adding the first item makes it current, which would put its text into the edit.
    const QString edited = c->currentText();
    c->addItem(toQString(text), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (c->isEditable())
        c->setEditText(edited);
    return c->count() - 1;
}

CString CComboBox::GetWindowText() const
{
    const QComboBox* c = combo();
    if (!c)
        return {};
    const QString shown = c->currentText();
    // The item chosen last, or else the first whose text was typed.
    int index = c->currentIndex();
    if (index < 0 || c->itemText(index) != shown)
        index = c->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index >= 0 ? itemBytes(c, index) : toCString(shown);
}

void CComboBox::SetWindowText(const CString& text)
{
    QComboBox* c = combo();
    if (!c)
        return;
    if (c->isEditable())
        c->setEditText(toQString(text));
    else
        c->setCurrentIndex(c->findText(toQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive));
}
