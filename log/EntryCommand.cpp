#include "log/EntryCommand.h"
#include "log/History.h"
#include "log/ShownName.h"
#include "log/VoskelDoc.h"

EntryCommand::EntryCommand(CVoskelDoc& document, std::size_t index, std::optional<CFoodInfo> before,
                           std::optional<CFoodInfo> after)
    : m_document(document), m_index(index), m_before(std::move(before)), m_after(std::move(after))
{
    // Named after the entry the user chose: the one added, or the one as it
    // stood before it was deleted or edited.
    if (!m_before)
        setText(tr("Add %1").arg(shownName(m_after->GetFoodName())));
    else if (!m_after)
        setText(tr("Delete %1").arg(shownName(m_before->GetFoodName())));
    else
        setText(tr("Edit %1").arg(shownName(m_before->GetFoodName())));
}

void EntryCommand::redo() { change(m_before, m_after); }

void EntryCommand::undo() { change(m_after, m_before); }

void EntryCommand::change(const std::optional<CFoodInfo>& from, const std::optional<CFoodInfo>& to)
{
    const CObList<CFoodInfo>& entries = *m_document.GetEntries();
    const bool found = from ? m_index < entries.GetCount() && sameRecord(*entries.GetAt(m_index), *from)
                            : m_index <= entries.GetCount();
    if (!found) {
        setObsolete(true);
        return;
    }
    if (!from)
        m_document.InsertEntry(m_index, *to);
    else if (!to)
        m_document.RemoveEntry(m_index);
    else
        m_document.ReplaceEntry(m_index, *to);
}
