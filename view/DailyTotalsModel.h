#pragma once
#include "log/DailyTotals.h"

#include <QAbstractTableModel>

// The rows of the daily totals window over a DailyTotals: one a day, the
// newest first. Texts are made when a row is shown, so a log of many years
// costs no more to show than a week.
class DailyTotalsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Date, Eaten, Budget, Left, Entries, WeeklyAvg, ColumnCount };

    explicit DailyTotalsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows these totals from now on.
    void setTotals(DailyTotals totals);
    const DailyTotals& totals() const { return m_totals; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell as the table shows it.
    QString text(int row, int column) const;
    static QString dateText(const DailyTotal& day);
    static QString gramsText(double grams);

private:
    DailyTotals m_totals;
    int m_rows = 0;
};
