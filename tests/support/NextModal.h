#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;
class QWidget;

// Acts on the next modal window that is not a CDialog (a message box, the
// help, the print preview) once it is shown and its event loop runs, and
// closes it when the action left it open, so that a test never hangs on a
// window nobody answers. Looks for about ten seconds; made before the
// command that opens the window, it lives as long as its parent.
class NextModal : public QObject {
    Q_OBJECT

public:
    explicit NextModal(std::function<void(QWidget*)> act, QObject* parent = nullptr);

    bool seen() const { return m_seen; }
    // The action did not close the window; it was closed for it.
    bool leftOpen() const { return m_leftOpen; }

private:
    std::function<void(QWidget*)> m_act;
    QPointer<QTimer> m_timer;
    int m_tries = 0;
    bool m_seen = false;
    bool m_leftOpen = false;
};
