#pragma once
#include "app/UserFoodCommands.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/LockKeys.h"
#include "platform/ui/StatusBar.h"

class QKeyEvent;
class CView;
class QToolBar;
class DailyTotalsWnd;
class ProgressStrip;

// The main window: the menus, the intake list in its client area, and a
// status bar with the message pane and the CAP, NUM and SCRL indicators.
class CMainFrame : public CFrameWnd {
    Q_OBJECT

public:
    CMainFrame();
    ~CMainFrame() override;

    int OnCreate() override;

    // Shows the lock keys' state in the indicator panes: what the windowing
    // system tells, or else what the key event carries.
    void updateLockIndicators(const QKeyEvent* keyEvent = nullptr);

    // View > Daily Totals: shows the daily totals window beside this one,
    // making it the first time.
    void OnViewDailyTotals();
    // The daily totals window; null until it was first shown. Its code is in
    // a module of its own, so only a program that links the window (the
    // tests, tests/support) has this.
    DailyTotalsWnd* dailyTotalsWindow() const;
    CView* dailyTotalsView() const { return m_dailyTotals; }

    // View > Progress: shows or hides the progress strip above the list, and
    // keeps the choice for the next start.
    void OnViewProgress();
    ProgressStrip* progressStrip() const { return m_progress; }
    bool isProgressShown() const;

    CStatusBar m_wndStatusBar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The daily totals window goes with the main window.
    void closeEvent(QCloseEvent* event) override;

private:
    LockKeyState m_lockKeys;
    UserFoodCommands m_userFoodCommands;
    // A child of the frame, in a window of its own.
    CView* m_dailyTotals = nullptr;
    // In a fixed bar of its own at the top of the window, above the list.
    QToolBar* m_progressBar = nullptr;
    ProgressStrip* m_progress = nullptr;
};
