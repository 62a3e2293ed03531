#pragma once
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

protected:
    void onCommand(UINT id, std::function<void()> handler) { m_commands[id] = std::move(handler); }

private:
    std::unordered_map<UINT, std::function<void()>> m_commands;
};
