#include "view/VoskelView.h"
#include "log/VoskelDoc.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"
#include "view/IntakeListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

CVoskelView::CVoskelView(QWidget* parent) : CListView(parent), m_model(new IntakeListModel(this))
{
    listControl()->setModel(m_model);
    QObject::connect(listControl(), &QAbstractItemView::doubleClicked, this, [this] { OnDblclk(); });
    listControl()->installEventFilter(this);
}

CVoskelDoc* CVoskelView::GetDocument() const { return static_cast<CVoskelDoc*>(CView::GetDocument()); }

void CVoskelView::OnInitialUpdate()
{
    // Widths in pixels of the five columns, in column order.
    static const int widths[] = {200, 150, 150, 100, 150};
    m_model->refresh(nullptr);
    for (int column = 0; column < IntakeListModel::ColumnCount; ++column)
        listControl()->horizontalHeader()->resizeSection(column, widths[column]);
    CListView::OnInitialUpdate();
}

void CVoskelView::OnUpdate(CView*, long, CObject*)
{
    m_model->refresh(GetDocument());
    // Every row is made anew: nothing stays selected.
    listControl()->selectionModel()->clear();
    listControl()->scrollToTop();
}

int CVoskelView::firstSelectedRow() const
{
    const QModelIndexList selected = listControl()->selectionModel()->selectedRows();
    int row = -1;
    for (const QModelIndex& index : selected)
        row = row < 0 ? index.row() : std::min(row, index.row());
    return row;
}

void CVoskelView::OnDblclk()
{
    const int row = firstSelectedRow();
    if (row < 0)
        return;
    // The entry's own bytes, not the shown texts: a name that is not UTF-8
    // would not survive the trip through the display.
    const CString name = m_model->cellText(row, IntakeListModel::FoodName);
    if (name.empty())
        return;
    CVoskelDoc* document = GetDocument();
    if (!document)
        return;
    document->EditEntryByRow(name, m_model->cellText(row, IntakeListModel::FoodType),
                             m_model->cellText(row, IntakeListModel::Date),
                             m_model->cellText(row, IntakeListModel::Servings));
}

// The entry of the topmost selected row, as a double-click would take it.
void CVoskelView::OnDeleteKey()
{
    const std::optional<std::size_t> index = m_model->entryIndex(firstSelectedRow());
    CVoskelDoc* document = GetDocument();
    if (!index || !document)
        return;
    if (AfxMessageBox(toCString(tr("Delete this entry?")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    document->DeleteEntry(*index);
}

bool CVoskelView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != listControl() || event->type() != QEvent::KeyPress)
        return CListView::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnDblclk();
        return true;
    case Qt::Key_Delete:
        OnDeleteKey();
        return true;
    default:
        return false;
    }
}
