#include "view/DailyTotalsWnd.h"
#include "log/DailyTotals.h"
#include "log/HistoryFile.h"
#include "log/VoskelDoc.h"
#include "platform/core/Clock.h"
#include "platform/ui/CheckedSaveFile.h"
#include "platform/ui/DC.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printing.h"
#include "platform/ui/Wnd.h"
#include "res/resource.h"
#include "view/DailyTotalsModel.h"
#include "view/TrendChart.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The buttons of the ranges, as kRanges orders them.
const char* const kRangeTexts[] = {
    QT_TRANSLATE_NOOP("DailyTotalsWnd", "&7 days"),  QT_TRANSLATE_NOOP("DailyTotalsWnd", "3&0 days"),
    QT_TRANSLATE_NOOP("DailyTotalsWnd", "&90 days"), QT_TRANSLATE_NOOP("DailyTotalsWnd", "&365 days"),
    QT_TRANSLATE_NOOP("DailyTotalsWnd", "&All"),
};
static_assert(std::size(kRangeTexts) == DailyTotalsWnd::kRanges.size());
// The range a window starts with: a month.
constexpr int kFirstRange = 1;

// A log that is not there yet has no entries, and has put nothing into a history.
const CObList<CFoodInfo> kNoEntries;
const History kNoClaim;

QString grams(double value) { return DailyTotalsModel::gramsText(value); }

} // namespace

DailyTotalsWnd::DailyTotalsWnd(QWidget* parent)
    : CView(parent),
      m_model(new DailyTotalsModel(this)),
      m_table(new QTableView),
      m_chart(new TrendChart),
      m_ranges(new QButtonGroup(this)),
      m_note(new QLabel),
      m_pointed(new QLabel)
{
    setWindowFlag(Qt::Window);
    setWindowTitle(tr("Daily Totals"));
    setAccessibleName(tr("Daily Totals"));
    // A window of its own: the main window's F1 does not reach it.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { AfxShowHelpFor(this, IDR_DAILYTOTALS); });

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setWordWrap(true);
    m_note->setTextFormat(Qt::PlainText);
    m_note->hide();
    layout->addWidget(m_note);

    m_table->setModel(m_model);
    m_table->setObjectName(QStringLiteral("dailyTotals"));
    m_table->setAccessibleName(tr("Protein of every day"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    // Tab leaves the table for the chart's controls, as it leaves the main
    // list; the arrows move between the cells.
    m_table->setTabKeyNavigation(false);
    // Rows as tight as the main list's: the height of a line of text.
    QHeaderView* rows = m_table->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(m_table->fontMetrics().height());
    m_table->horizontalHeader()->setStretchLastSection(true);

    auto* chartPane = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    auto* controls = new QHBoxLayout;
    // The range buttons are one group with a name, which a screen reader
    // says as the keyboard enters it.
    auto* rangeGroup = new QGroupBox(tr("Chart range"));
    rangeGroup->setObjectName(QStringLiteral("chartRange"));
    rangeGroup->setFlat(true);
    auto* rangeButtons = new QHBoxLayout(rangeGroup);
    rangeButtons->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        auto* button = new QRadioButton(tr(kRangeTexts[i]));
        m_ranges->addButton(button, static_cast<int>(i));
        rangeButtons->addWidget(button);
    }
    controls->addWidget(rangeGroup);
    m_ranges->button(kFirstRange)->setChecked(true);
    connect(m_ranges, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            showRange();
    });
    controls->addStretch();
    auto* save = new QPushButton(tr("&Save Chart..."));
    save->setObjectName(QStringLiteral("saveChart"));
    connect(save, &QPushButton::clicked, this, [this] { OnSaveChart(); });
    controls->addWidget(save);
    auto* print = new QPushButton(tr("&Print Chart..."));
    print->setObjectName(QStringLiteral("printChart"));
    connect(print, &QPushButton::clicked, this, [this] { OnPrintChart(); });
    controls->addWidget(print);
    chartLayout->addLayout(controls);
    m_chart->setMinimumHeight(220);
    chartLayout->addWidget(m_chart, 1);
    m_pointed->setObjectName(QStringLiteral("pointedDay"));
    m_pointed->setTextFormat(Qt::PlainText);
    chartLayout->addWidget(m_pointed);
    connect(m_chart, &TrendChart::dayPointed, this, [this](int day) { showPointedDay(day); });

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_table);
    splitter->addWidget(chartPane);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({250, 390});
    layout->addWidget(splitter, 1);
    setContent(content);
    setFocusProxy(m_table);
    resize(680, 640);
}

DailyTotalsWnd::~DailyTotalsWnd() = default;

CVoskelDoc* DailyTotalsWnd::GetDocument() const { return static_cast<CVoskelDoc*>(CView::GetDocument()); }

const DailyTotals& DailyTotalsWnd::totals() const { return m_model->totals(); }

QAbstractButton* DailyTotalsWnd::rangeButton(std::size_t index) const
{
    return m_ranges->button(static_cast<int>(index));
}

std::size_t DailyTotalsWnd::range() const
{
    const int checked = m_ranges->checkedId();
    return kRanges[checked < 0 ? kFirstRange : static_cast<std::size_t>(checked)];
}

QString DailyTotalsWnd::noteText() const { return m_note->text(); }

QString DailyTotalsWnd::pointedText() const { return m_pointed->text(); }

void DailyTotalsWnd::OnInitialUpdate() { refresh(); }

void DailyTotalsWnd::OnUpdate(CView*, long, CObject*) { refresh(); }

void DailyTotalsWnd::commandDone(UINT)
{
    if (isVisible() && !m_history.isCurrent(historyPath()))
        refresh();
}

void DailyTotalsWnd::showEvent(QShowEvent* event)
{
    CView::showEvent(event);
    refresh();
}

CString DailyTotalsWnd::historyPath() const
{
    const CVoskelDoc* document = GetDocument();
    return document && !document->GetPathName().empty() ? historyPathFor(document->GetPathName()) : CString();
}

void DailyTotalsWnd::takeHistory()
{
    const CString path = historyPath();
    if (!m_history.take(path))
        return;
    // Shown, never fatal: the log's own entries still count.
    m_historyError = toQString(m_history.readError());
    if (!m_history.otherError().empty())
        m_historyError
            = tr("the history \"%1\" cannot be read (%2)").arg(toQString(path), toQString(m_history.otherError()));
}

void DailyTotalsWnd::refresh()
{
    // A hidden window takes the log when it is shown again.
    if (!isVisible())
        return;
    takeHistory();
    const CVoskelDoc* document = GetDocument();
    const History& history = m_history.history();
    m_model->setTotals(DailyTotals::compute(document ? *document->GetEntries() : kNoEntries, history,
                                            document ? document->historyKeeper().claimOn(history) : kNoClaim,
                                            document ? document->GetBudget() : 0.0, COleDateTime::GetCurrentTime()));
    // Each column as wide as its heading and its texts (those of the first
    // thousand rows, which hold every kind of date a table shows).
    m_table->resizeColumnsToContents();
    setWindowTitle(document ? tr("Daily Totals - %1").arg(toQString(document->GetTitle())) : tr("Daily Totals"));
    showRange();
    updateNote();
}

void DailyTotalsWnd::showRange()
{
    m_chart->setTotals(&m_model->totals(), range());
    showPointedDay(-1);
    updateNote();
}

void DailyTotalsWnd::updateNote()
{
    QStringList lines;
    if (!m_historyError.isEmpty())
        lines << tr("Only the log's own entries are counted here: %1.").arg(m_historyError);
    const DailyTotals& shown = m_model->totals();
    if (shown.futureEntries > 0)
        lines << tr("Entries dated after now, not counted: %1").arg(shown.futureEntries);
    if (shown.undatedEntries > 0)
        lines << tr("Entries without a valid date, not counted: %1").arg(shown.undatedEntries);
    if (range() == 0 && shown.days.size() > TrendChart::kMostDays)
        lines << tr("The chart shows the last %1 days; the table lists every day.").arg(TrendChart::kMostDays);
    m_note->setText(lines.join(QLatin1Char('\n')));
    m_note->setVisible(!lines.isEmpty());
}

void DailyTotalsWnd::showPointedDay(int day)
{
    const DailyTotals& shown = m_model->totals();
    if (day < 0 || static_cast<std::size_t>(day) >= shown.days.size()) {
        m_pointed->clear();
        QToolTip::hideText();
        return;
    }
    const DailyTotal& row = shown.days[static_cast<std::size_t>(day)];
    const QString text = tr("%1: eaten %2 g, budget %3 g, left %4 g, entries %5, weekly average %6 g")
                             .arg(DailyTotalsModel::dateText(row), grams(row.eaten), grams(row.budget), grams(row.left),
                                  QString::number(row.entries), grams(row.weeklyAvg));
    m_pointed->setText(text);
    if (m_chart->underMouse())
        QToolTip::showText(QCursor::pos(), text, m_chart);
}

QString DailyTotalsWnd::chartCaption() const
{
    const CVoskelDoc* document = GetDocument();
    const QString title = document ? toQString(document->GetTitle()) : QString();
    const std::size_t days = m_chart->shownDays();
    if (days == 0)
        return tr("Daily totals of %1").arg(title);
    const DailyTotals& shown = m_model->totals();
    return tr("Daily totals of %1, %2 to %3")
        .arg(title, DailyTotalsModel::dateText(shown.days[days - 1]), DailyTotalsModel::dateText(shown.days[0]));
}

void DailyTotalsWnd::drawPage(QPainter& painter, const QRectF& page)
{
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString caption = chartCaption();
    painter.drawText(QRectF(page.left(), page.top(), page.width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop,
                     caption);
    const qreal top = page.top() + metrics.height() * 1.5;
    m_chart->renderInto(painter, QRectF(page.left(), top, page.width(), page.bottom() - top));
}

void DailyTotalsWnd::OnDraw(CDC* pDC)
{
    QPainter* painter = pDC ? pDC->painter() : nullptr;
    if (!painter || !painter->isActive() || !painter->device())
        return;
    const QPaintDevice* device = painter->device();
    drawPage(*painter, QRectF(0, 0, device->width(), device->height()));
}

void DailyTotalsWnd::OnPrintChart() { OnFilePrint(); }

void DailyTotalsWnd::OnSaveChart()
{
    const CVoskelDoc* document = GetDocument();
    const QString log = document ? toQString(document->GetPathName()) : QString();
    const QString stem = document ? QFileInfo(toQString(document->GetTitle())).completeBaseName() : QString();
    QString initial = tr("%1-daily-totals.png").arg(stem.isEmpty() ? tr("protein") : stem);
    if (!log.isEmpty())
        initial = QFileInfo(log).dir().filePath(initial);
    const CString path = AfxPromptFileName(FileDialogRequest{false, toCString(tr("Save Chart")),
                                                             toCString(tr("PNG Image (*.png);;PDF Document (*.pdf)")),
                                                             toCString(initial), ".png"});
    if (!path.empty())
        saveChartTo(toQString(path));
}

bool DailyTotalsWnd::saveChartTo(const QString& path)
{
    const auto refuse = [&path](const QString& reason) {
        AfxMessageBox(toCString(tr("Cannot save the chart to \"%1\": %2.").arg(path, reason)), MB_OK | MB_ICONERROR);
        return false;
    };
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        return refuse(tr("the name must end in .png (an image) or .pdf (a page)"));
    const CVoskelDoc* document = GetDocument();
    const QString log = document ? toQString(document->GetPathName()) : QString();
    if (isSameFile(path, log))
        return refuse(tr("it is the log itself, which saving would overwrite"));
    if (isSameFile(path, toQString(historyPath())))
        return refuse(tr("it is the history of the log, which saving would overwrite"));
    if (QFileInfo(path).isDir())
        return refuse(tr("it is a folder"));
    QString reason;
    if (!writeChart(path, suffix == QLatin1String("pdf"), reason))
        return refuse(reason);
    return true;
}

bool DailyTotalsWnd::writeChart(const QString& path, bool pdf, QString& reason)
{
    // A chart of a private log is as private as the log.
    const QString log = GetDocument() ? toQString(GetDocument()->GetPathName()) : QString();
    CheckedSaveFile file(path, {log, {log, toQString(historyPath())}});
    if (!file.open()) {
        reason = file.reason();
        return false;
    }
    const auto failed = [&](const QString& why) {
        // A writer that gives up after a failed write says less than the file.
        reason = file.failed() ? file.reason() : why;
        file.cancel();
        return false;
    };
    if (pdf) {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15)));
        writer.setTitle(chartCaption());
        writer.setCreator(QStringLiteral("Voskel"));
        QPainter painter;
        if (!painter.begin(&writer))
            return failed(tr("the page could not be made"));
        drawPage(painter, QRectF(0, 0, writer.width(), writer.height()));
        painter.end();
    } else {
        // Twice the size it has on the screen, so that it stays sharp when shown larger.
        const QSize size = m_chart->viewport()->size().expandedTo(QSize(320, 200)) * 2;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_chart->renderInto(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        // Encoded in memory first: Qt's PNG writer leaks its copy of the
        // image when a write to the file fails under it (libpng jumps out
        // past its destructor), so only the file's own writes meet the disk.
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image))
            return failed(writer.errorString());
        if (file.write(encoded) != encoded.size())
            return failed(file.reason());
    }
    if (!file.finish()) {
        reason = file.reason();
        return false;
    }
    return true;
}
