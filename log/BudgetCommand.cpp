/*
 * Holds both budgets as absolute values, so redo and undo each set one and need no arithmetic.
 */
#include "log/BudgetCommand.h"
#include "log/VoskelDoc.h"

BudgetCommand::BudgetCommand(CVoskelDoc& document, double before, double after)
    : m_document(document), m_before(before), m_after(after)
{
    setText(tr("Change Budget"));
}

void BudgetCommand::redo() { m_document.SetBudget(m_after); }

void BudgetCommand::undo() { m_document.SetBudget(m_before); }
