#include "app/MainFrame.h"
#include "app/LogMenuItems.h"
#include "log/VoskelDoc.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Document.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Translations.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"
#include "res/MainMenu.h"
#include "res/Resources.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "view/DailyTotalsMaker.h"
#include "view/ProgressStrip.h"
#include "view/VoskelView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

namespace {
const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
const char kProgressSetting[] = "View/Progress";
} // namespace

CMainFrame::CMainFrame()
{
    initVoskelResources();
    // Made right after the log's document, which has just loaded the food
    // table: the user's own foods join it now.
    m_userFoodCommands.load();
    onCommand(ID_INTAKE_NEWFOOD, [this] { m_userFoodCommands.OnNewFood(); });
    onCommand(ID_INTAKE_MYFOODS,
              [this] { m_userFoodCommands.OnMyFoods(dynamic_cast<CVoskelDoc*>(GetActiveDocument())); });
    for (LogMenuItems::Item& item : LogMenuItems::items()) {
        onUpdateCommand(item.id, [this, update = std::move(item.update)](CCmdUI& ui) {
            if (auto* log = dynamic_cast<CVoskelDoc*>(GetActiveDocument()))
                update(*log, ui);
            else
                ui.Enable(FALSE);
        });
    }
    onCommand(ID_VIEW_DAILYTOTALS, [this] { OnViewDailyTotals(); });
    onCommand(ID_VIEW_PROGRESS, [this] { OnViewProgress(); });
    onUpdateCommand(ID_VIEW_PROGRESS, [this](CCmdUI& ui) {
        ui.Enable();
        ui.SetCheck(isProgressShown());
    });
}

CMainFrame::~CMainFrame()
{
    // qApp is null when the application object has gone before the frame.
    if (qApp)
        qApp->removeEventFilter(this);
}

int CMainFrame::OnCreate()
{
    if (CFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndStatusBar.Create(this))
        return -1;
    if (!m_wndStatusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators))))
        return -1;
    setStatusBarControl(&m_wndStatusBar);
    LoadFrame(mainMenuResource(), mainAcceleratorResource());
    SetMessageText(CString());
    // Each picture is decoded when it is added: only the sizes a window
    // manager shows a window's icon at (title bar, task switcher), for this
    // screen's pixels; menus and docks take the installed theme's icons.
    setWindowIcon(voskelIcon(qRound(64 * devicePixelRatioF())));
    resize(designedWindowSize(this, QSize(800, 500)));

    m_progressBar = new QToolBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setWindowTitle(tr("Progress"));
    m_progressBar->setMovable(false);
    m_progressBar->setFloatable(false);
    // Only View > Progress shows and hides it.
    m_progressBar->toggleViewAction()->setEnabled(false);
    m_progressBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_progress = new ProgressStrip(m_progressBar);
    m_progressBar->addWidget(m_progress);
    addToolBar(Qt::TopToolBarArea, m_progressBar);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_progressBar->setVisible(QSettings().value(QLatin1String(kProgressSetting), true).toBool());
    if (auto* list = qobject_cast<CVoskelView*>(GetActiveView()))
        connect(list, &CVoskelView::figuresShown, m_progress, &ProgressStrip::showFigures);
    // The lock keys can change while any window has the keyboard.
    qApp->installEventFilter(this);
    updateLockIndicators();
    return 0;
}

void CMainFrame::updateLockIndicators(const QKeyEvent* keyEvent)
{
    LockKeyState state = queryLockKeys();
    // The key event is consulted only when the system tells none of the three states; a partial
    // answer is used as it is.
    if (!state.caps && !state.num && !state.scroll && keyEvent)
        state = lockKeysFromKeyEvent(*keyEvent);
    // What cannot be told now keeps what was last told.
    const auto show = [this](int pane, std::optional<bool> now, std::optional<bool>& shown) {
        if (now)
            shown = now;
        m_wndStatusBar.SetIndicatorOn(pane, shown);
    };
    show(1, state.caps, m_lockKeys.caps);
    show(2, state.num, m_lockKeys.num);
    show(3, state.scroll, m_lockKeys.scroll);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Each key reaches the filter once per widget it passes through; the
        // window it is for is enough.
        if (watched->isWindowType())
            updateLockIndicators(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::ApplicationActivate:
    case QEvent::WindowActivate:
        updateLockIndicators();
        break;
    default:
        break;
    }
    // The filter only watches: whether the event goes on to its receiver is left to the base
    // class.
    return CFrameWnd::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The base class decides first, so a refused close leaves the daily totals open.
    CFrameWnd::closeEvent(event);
    if (event->isAccepted() && m_dailyTotals)
        m_dailyTotals->close();
}

void CMainFrame::OnViewDailyTotals()
{
    if (!m_dailyTotals) {
        QString reason;
        m_dailyTotals = makeDailyTotalsWnd(this, reason);
        if (!m_dailyTotals) {
            AfxMessageBox(formatText(QCoreApplication::translate("CMainFrame", "Cannot open Daily Totals: %1."),
                                     {toCString(reason)}),
                          MB_OK | MB_ICONERROR);
            return;
        }
        m_dailyTotals->setWindowIcon(windowIcon());
        if (CDocument* document = GetActiveDocument())
            document->AddView(m_dailyTotals);
        m_dailyTotals->resize(windowSizeOnScreen(m_dailyTotals, m_dailyTotals->size()));
        // Beside the main window: on its right where the screen has room,
        // else on its left, else as far right as the screen goes.
        const QRect main = frameGeometry();
        const int width = m_dailyTotals->frameGeometry().width();
        QPoint at(main.right() + 1, main.top());
        if (const QScreen* shown = screen()) {
            const QRect room = shown->availableGeometry();
            if (at.x() + width - 1 > room.right())
                at.setX(main.left() - width >= room.left() ? main.left() - width
                                                           : std::max(room.left(), room.right() + 1 - width));
            at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - m_dailyTotals->height())));
        }
        m_dailyTotals->move(at);
    }
    m_dailyTotals->show();
    keepWindowOnScreen(m_dailyTotals);
    m_dailyTotals->raise();
    m_dailyTotals->activateWindow();
}

bool CMainFrame::isProgressShown() const { return m_progressBar && !m_progressBar->isHidden(); }

void CMainFrame::OnViewProgress()
{
    if (!m_progressBar)
        return;
    const bool shown = !isProgressShown();
    m_progressBar->setVisible(shown);
    QSettings().setValue(QLatin1String(kProgressSetting), shown);
}
