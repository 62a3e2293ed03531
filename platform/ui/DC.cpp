/*
 * Measures and draws text with the metrics of the painter's own device, so both agree on the page;
 * without an active painter they return a zero size or FALSE.
 */
#include "platform/ui/DC.h"
#include "platform/ui/Wnd.h"

#include <QFontMetrics>
#include <QPainter>

CSize CDC::GetTextExtent(const CString& text) const
{
    if (!m_painter || !m_painter->isActive())
        return {};
    const QFontMetrics metrics(m_painter->font(), m_painter->device());
    return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    if (!m_painter || !m_painter->isActive())
        return FALSE;
    // With an ascent of 12, y = 100 puts the baseline at 112.
    const QFontMetrics metrics(m_painter->font(), m_painter->device());
    // The painter places text by its baseline.
    m_painter->drawText(QPointF(x, static_cast<double>(y) + metrics.ascent()), toQString(text));
    return TRUE;
}
