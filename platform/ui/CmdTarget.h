#pragma once
#include "platform/ui/CmdUI.h"
#include "platform/ui/Types.h"

#include <functional>
#include <unordered_map>

// Something that carries out commands by number: the view, the document, the
// frame and the application each keep a map of the commands they handle.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Carries out the command when this target handles it.
    virtual bool OnCmdMsg(UINT id);
    virtual bool HandlesCommand(UINT id) const;
    // Fills in what the command's item shows when this target has an update
    // handler for it; false when it has none.
    virtual bool OnUpdateCmdUI(CCmdUI& ui) const;

protected:
    void onCommand(UINT id, std::function<void()> handler) { m_commands[id] = std::move(handler); }
    // For a command whose item is not simply enabled while it has a handler.
    void onUpdateCommand(UINT id, std::function<void(CCmdUI&)> handler) { m_updates[id] = std::move(handler); }

private:
    std::unordered_map<UINT, std::function<void()>> m_commands;
    std::unordered_map<UINT, std::function<void(CCmdUI&)>> m_updates;
};
