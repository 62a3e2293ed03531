#pragma once
#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"

class QListWidget;

// A list of one-line texts to choose one from (a QListWidget).
class CListBox : public CWnd {
public:
    using CWnd::CWnd;

    void ResetContent();
    // Adds text as the last row; returns its index, or -1 without a list.
    int AddString(const CString& text);
    int GetCount() const;
    // The selected row, or -1 when none is.
    int GetCurSel() const;
    // Selects row index and scrolls it into view; -1 selects none.
    void SetCurSel(int index);

private:
    QListWidget* list() const;
};
