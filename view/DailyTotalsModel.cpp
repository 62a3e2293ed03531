/*
 * Presents a set of daily totals as a read-only table, one row a day, for a Qt view. setTotals()
 * swaps in the complete data, and text() turns a cell into the string that data() hands to the
 * view.
 */
#include "view/DailyTotalsModel.h"
#include "log/FormatDecimal.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

namespace {
// Indexed by column number, so the order must match the column enumeration. The macro only marks
// the texts; headerData() translates them, under the same context name.
const char* const kHeadings[DailyTotalsModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("DailyTotalsModel", "Date"),    QT_TRANSLATE_NOOP("DailyTotalsModel", "Protein Eaten"),
    QT_TRANSLATE_NOOP("DailyTotalsModel", "Budget"),  QT_TRANSLATE_NOOP("DailyTotalsModel", "Left"),
    QT_TRANSLATE_NOOP("DailyTotalsModel", "Entries"), QT_TRANSLATE_NOOP("DailyTotalsModel", "Weekly Avg."),
};
} // namespace

void DailyTotalsModel::setTotals(DailyTotals totals)
{
    // The move has to happen between begin and end, so that views drop their old indexes before
    // the rows change.
    beginResetModel();
    m_totals = std::move(totals);
    // Qt counts rows in int, so a longer list is cut at INT_MAX.
    m_rows = static_cast<int>(std::min<std::size_t>(m_totals.days.size(), INT_MAX));
    endResetModel();
}

// A valid parent is a cell, and cells have no children in a flat table.
int DailyTotalsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DailyTotalsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString DailyTotalsModel::dateText(const DailyTotal& day) { return toQString(day.date().Format("%a %x")); }

// Whole numbers lose their decimals: 45 gives "45", 22.5 gives "22.50".
QString DailyTotalsModel::gramsText(double grams) { return toQString(FormatDecimal(grams, 2)); }

QString DailyTotalsModel::text(int row, int column) const
{
    // Callers may pass row numbers directly, so one out of range gives an empty text.
    if (row < 0 || row >= m_rows)
        return {};
    const DailyTotal& day = m_totals.days[static_cast<std::size_t>(row)];
    switch (column) {
    case Date:
        return dateText(day);
    case Eaten:
        return gramsText(day.eaten);
    case Budget:
        return gramsText(day.budget);
    case Left:
        return gramsText(day.left);
    case Entries:
        return QString::number(day.entries);
    case WeeklyAvg:
        return gramsText(day.weeklyAvg);
    default:
        return {};
    }
}

QVariant DailyTotalsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((index.column() == Date ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}

QVariant DailyTotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The range check protects the array access below; row headers get no text.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("DailyTotalsModel", kHeadings[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((section == Date ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}
