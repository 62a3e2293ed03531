#include "platform/ui/StatusBar.h"
#include "platform/ui/AppIdentity.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {
// What a screen reader calls an indicator pane: the key it stands for. The
// pane's own text says only whether the key is on.
const char* indicatorName(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS:
        return QT_TRANSLATE_NOOP("CStatusBar", "Caps Lock");
    case ID_INDICATOR_NUM:
        return QT_TRANSLATE_NOOP("CStatusBar", "Num Lock");
    case ID_INDICATOR_SCRL:
        return QT_TRANSLATE_NOOP("CStatusBar", "Scroll Lock");
    default:
        return nullptr;
    }
}
} // namespace

BOOL CStatusBar::Create(QMainWindow* parent)
{
    if (!parent)
        return FALSE;
    m_bar = parent->statusBar();
    m_bar->setSizeGripEnabled(true);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!m_bar || count < 1)
        return FALSE;
    for (int i = 0; i < count; ++i) {
        auto* pane = new QLabel(m_bar);
        m_ids.push_back(ids[i]);
        if (i == 0) {
            pane->setObjectName("messagePane");
            m_bar->addWidget(pane, 1);
        } else {
            const QString text = toQString(LoadResourceString(ids[i]));
            pane->setObjectName(text);
            pane->setAlignment(Qt::AlignCenter);
            pane->setFrameShape(QFrame::Panel);
            pane->setFrameShadow(QFrame::Sunken);
            pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(text)
                                  + pane->fontMetrics().averageCharWidth() * 2);
            const char* name = indicatorName(ids[i]);
            pane->setAccessibleName(name ? QCoreApplication::translate("CStatusBar", name) : text);
            m_bar->addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
    }
    return TRUE;
}

void CStatusBar::SetPaneText(int index, const CString& text)
{
    if (index >= 0 && index < GetCount())
        m_panes[static_cast<std::size_t>(index)]->setText(toQString(text));
}

CString CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= GetCount())
        return {};
    return toCString(m_panes[static_cast<std::size_t>(index)]->text());
}

void CStatusBar::SetIndicatorOn(int index, std::optional<bool> on)
{
    if (index <= 0 || index >= GetCount())
        return;
    SetPaneText(index, on.value_or(false) ? LoadResourceString(m_ids[static_cast<std::size_t>(index)]) : CString());
    // An empty pane says nothing to a screen reader; the description does.
    const QString state = !on ? QString()
        : *on                 ? QCoreApplication::translate("CStatusBar", "On")
                              : QCoreApplication::translate("CStatusBar", "Off");
    m_panes[static_cast<std::size_t>(index)]->setAccessibleDescription(state);
}
