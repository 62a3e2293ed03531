#include "view/VoskelView.h"
#include "log/VoskelDoc.h"
#include "platform/ui/Wnd.h"
#include "view/IntakeListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

CVoskelView::CVoskelView(QWidget* parent) : CListView(parent), m_model(new IntakeListModel(this))
{
    listControl()->setModel(m_model);
    QObject::connect(listControl(), &QAbstractItemView::doubleClicked, this, [this] { OnDblclk(); });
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

void CVoskelView::OnDblclk()
{
    const QModelIndexList selected = listControl()->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    int row = selected.first().row();
    for (const QModelIndex& index : selected)
        row = std::min(row, index.row());
    const QString name = m_model->text(row, IntakeListModel::FoodName);
    if (name.isEmpty())
        return;
    CVoskelDoc* document = GetDocument();
    if (!document)
        return;
    document->EditEntryByRow(toCString(name), toCString(m_model->text(row, IntakeListModel::FoodType)),
                             toCString(m_model->text(row, IntakeListModel::Date)),
                             toCString(m_model->text(row, IntakeListModel::Servings)));
}
