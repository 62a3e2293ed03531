#pragma once
#include "platform/core/CString.h"
#include "platform/ui/Wnd.h"

class QComboBox;

// A drop-down list with an edit box (an editable QComboBox). Items keep the
// bytes they were added with beside the text they show: the edit's text,
// when it is an item's as chosen or typed, reads back as that item's bytes,
// and any other text as typed.
class CComboBox : public CWnd {
public:
    using CWnd::CWnd;

    // The edit no longer offers the rest of an item's text while its start is
    // typed, as Qt's editable combo boxes do: with it, a new text that begins
    // as an item does is easily taken for that item.
    void TurnOffCompletion();
    void ResetContent();
    // Adds text as the last item, leaving the edit's text as it is; returns
    // the item's index, or -1 without a combo box.
    int AddString(const CString& text);

    CString GetWindowText() const;
    void SetWindowText(const CString& text);

private:
    QComboBox* combo() const;
};
