#pragma once
#include <QCoreApplication>
#include <QUndoCommand>

class CVoskelDoc;

// A new daily budget, to be undone and done again through the document's
// own change, which recomputes the figures, updates the views and marks the
// log modified as Change Budget does.
class BudgetCommand : public QUndoCommand {
    Q_DECLARE_TR_FUNCTIONS(BudgetCommand)

public:
    BudgetCommand(CVoskelDoc& document, double before, double after);

    void redo() override;
    void undo() override;

private:
    CVoskelDoc& m_document;
    double m_before;
    double m_after;
};
