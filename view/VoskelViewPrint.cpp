#include "log/FormatDecimal.h"
#include "log/VoskelDoc.h"
#include "platform/core/OleDateTime.h"
#include "platform/ui/DC.h"
#include "platform/ui/Translations.h"
#include "view/VoskelView.h"

#include <QCoreApplication>

void CVoskelView::OnDraw(CDC* pDC)
{
    CVoskelDoc* pDoc = GetDocument();
    if (!pDoc || !pDC)
        return;
    // The printout shows the figures of this moment; the list keeps its own
    // until the document next updates it.
    pDoc->RecalcTotals();
    // One reading of the clock for all three lines, so that around midnight
    // the date, the time and the totals cannot speak of different days.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const CString date = now.Format("%d/%m/%Y");
    const int y0 = pDC->GetCurrentPosition().y;

    // Only the words are translated: the date, the time and the figures keep
    // their own forms in every language.
    const auto line = [](const char* text, const std::vector<CString>& args) {
        return formatText(QCoreApplication::translate("CVoskelView", text), args);
    };
    const CString weekly
        = line(QT_TRANSLATE_NOOP("CVoskelView", "Weekly avg = %1"), {FormatDecimal(pDoc->GetWeeklyAvg(), 2)});
    const int h1 = pDC->GetTextExtent(weekly).cy;
    pDC->TextOut(10, y0 + 15, weekly);

    const double proteinLeft = pDoc->GetBudget() - pDoc->GetTodaysTotal();
    const CString left = line(QT_TRANSLATE_NOOP("CVoskelView", "Protein left in budget for %1 as of %2 = %3"),
                              {date, now.Format("%H:%M"), FormatDecimal(proteinLeft, 2)});
    const int h2 = pDC->GetTextExtent(left).cy;
    pDC->TextOut(10, y0 + 15 + h1, left);

    const CString today = line(QT_TRANSLATE_NOOP("CVoskelView", "Todays (%1) total protein intake = %2"),
                               {date, FormatDecimal(pDoc->GetTodaysTotal(), 2)});
    pDC->TextOut(10, y0 + 15 + h1 + h2, today);
}

BOOL CVoskelView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CVoskelView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CVoskelView::OnEndPrinting(CDC*, CPrintInfo*) {}
