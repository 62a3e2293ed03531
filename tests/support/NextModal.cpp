/*
 * Polls every 10 ms for a visible modal window, hands it to the action once and closes it if it
 * stays visible. The modal window's own event loop keeps the timer running.
 */
#include "tests/support/NextModal.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

NextModal::NextModal(std::function<void(QWidget*)> act, QObject* parent)
    : QObject(parent), m_act(std::move(act)), m_timer(new QTimer(this))
{
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, [this] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible()) {
            if (++m_tries > 1000)
                m_timer->stop();
            return;
        }
        // Stopped before the action, which may run an event loop itself and would otherwise be
        // entered again.
        m_timer->stop();
        m_seen = true;
        m_act(window);
        if (window->isVisible()) {
            m_leftOpen = true;
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else
                window->close();
        }
    });
    m_timer->start();
}
