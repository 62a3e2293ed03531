#pragma once
#include "platform/core/CString.h"
#include "platform/ui/Types.h"

#include <optional>
#include <vector>

class QLabel;
class QMainWindow;
class QStatusBar;

// The frame's status bar: a stretching message pane, then one pane per
// indicator, each sized for its text from the string table.
class CStatusBar {
public:
    BOOL Create(QMainWindow* parent);
    BOOL SetIndicators(const UINT* ids, int count);

    void SetPaneText(int index, const CString& text);
    CString GetPaneText(int index) const;
    // An indicator pane shows its text only while its state is on; a state
    // nobody can tell leaves it empty. Screen readers hear the pane by the
    // key's name, its state as the description.
    void SetIndicatorOn(int index, std::optional<bool> on);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    QStatusBar* bar() const { return m_bar; }

private:
    QStatusBar* m_bar = nullptr;
    std::vector<QLabel*> m_panes;
    std::vector<UINT> m_ids;
};
