#include "platform/ui/CmdTarget.h"

bool CCmdTarget::OnCmdMsg(UINT id)
{
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        return false;
    // A copy, since the handler may replace the map's entries.
    const std::function<void()> handler = it->second;
    handler();
    return true;
}

bool CCmdTarget::HandlesCommand(UINT id) const { return m_commands.count(id) != 0; }

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui) const
{
    const auto it = m_updates.find(ui.m_nID);
    if (it == m_updates.end())
        return false;
    it->second(ui);
    return true;
}
