#include "platform/ui/StatusBar.h"
#include "platform/ui/AppIdentity.h"
#include "platform/ui/StandardIds.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {
// What a screen reader calls an indicator pane: the key it stands for, and
// whether it is on, in the name, which a status bar's reading says. The
// pane's own text only shows the key's name while it is on.
const char* indicatorName(UINT id, std::optional<bool> on)
{
    switch (id) {
    case ID_INDICATOR_CAPS:
        return !on ? QT_TRANSLATE_NOOP("CStatusBar", "Caps Lock")
            : *on  ? QT_TRANSLATE_NOOP("CStatusBar", "Caps Lock on")
                   : QT_TRANSLATE_NOOP("CStatusBar", "Caps Lock off");
    case ID_INDICATOR_NUM:
        return !on ? QT_TRANSLATE_NOOP("CStatusBar", "Num Lock")
            : *on  ? QT_TRANSLATE_NOOP("CStatusBar", "Num Lock on")
                   : QT_TRANSLATE_NOOP("CStatusBar", "Num Lock off");
    case ID_INDICATOR_SCRL:
        return !on ? QT_TRANSLATE_NOOP("CStatusBar", "Scroll Lock")
            : *on  ? QT_TRANSLATE_NOOP("CStatusBar", "Scroll Lock on")
                   : QT_TRANSLATE_NOOP("CStatusBar", "Scroll Lock off");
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
            const char* name = indicatorName(ids[i], std::nullopt);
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
    // Told only when it changes: every new name is news to a screen reader.
    const char* name = indicatorName(m_ids[static_cast<std::size_t>(index)], on);
    QLabel* pane = m_panes[static_cast<std::size_t>(index)];
    if (!name)
        return;
    const QString shown = QCoreApplication::translate("CStatusBar", name);
    if (pane->accessibleName() != shown)
        pane->setAccessibleName(shown);
}
