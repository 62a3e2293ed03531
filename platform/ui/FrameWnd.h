#pragma once
#include "platform/core/CString.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/Types.h"

#include <unordered_map>

#include <QMainWindow>

class CDocument;
class CStatusBar;
class CView;
class QAction;
class QMenu;

// The main window: it holds the view in its client area and shows the
// document's title and the application's name in its caption.
class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the window's parts; -1 stops the creation.
    virtual int OnCreate();
    // Makes view the client area.
    void setView(CView* view);
    CView* GetActiveView() const { return m_view; }
    CDocument* GetActiveDocument() const;

    // "<document title> - <application title>".
    void OnUpdateFrameTitle(const CString& documentTitle, const CString& applicationTitle);

    // After New and Open: the frame's view and every view of the document
    // in a window of the frame's own (a child window beside it).
    void InitialUpdateFrame(CDocument* document);

    // Commands go to the view, the document, the frame and the application,
    // in that order. What a command's item shows comes from the first of them
    // with an update handler for it; without one, the command is enabled when
    // one of them handles it.
    bool routeCommand(UINT id);
    CCmdUI commandState(UINT id) const;
    bool isCommandEnabled(UINT id) const;

signals:
    // A command has been carried out by one of the targets.
    void commandRouted(UINT id);

public:
    // Builds the menu bar and binds the accelerator keys. Highlighting an item
    // shows its command's prompt in the message pane.
    void LoadFrame(const std::vector<PopupResource>& menu, const std::vector<AcceleratorResource>& accelerators);
    QAction* actionFor(UINT id) const;
    QMenu* menuAt(int index) const;

    // The message pane of the status bar; the idle message when text is empty.
    void SetMessageText(const CString& text);
    void setStatusBarControl(CStatusBar* statusBar) { m_statusBar = statusBar; }
    CStatusBar* statusBarControl() const { return m_statusBar; }

    // Help: the program's help page, and the context-help mode.
    void OnHelpFinder();
    void OnHelp() { OnHelpFinder(); }
    void OnContextHelp();
    bool inContextHelpMode() const { return m_contextHelp; }

protected:
    // Closing offers a modified log for saving; Cancel keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    // Files dropped on the window open as with File Open (the first one).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The targets a command is offered to, in the order they are asked: the
    // view, the document, the frame and the application, those that exist.
    std::vector<CCmdTarget*> commandTargets() const;
    // A menu of the items, submenus included, each bound to its command.
    QMenu* makeMenu(const QString& title, const std::vector<MenuItemResource>& items);
    void updateMenu(QMenu* menu);
    void updateRecentFiles(QMenu* menu);
    void leaveContextHelp();

    std::unordered_map<UINT, QAction*> m_actions;
    std::vector<QMenu*> m_menus;
    std::vector<QAction*> m_recentActions;
    CStatusBar* m_statusBar = nullptr;
    bool m_contextHelp = false;

    CView* m_view = nullptr;
};
