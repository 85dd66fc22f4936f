#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the next modal widget that `wanted` accepts, from inside its event loop, once it
// is open. A test starts the watch, then triggers what opens the dialog; act must close it.
// Should no such widget open within the time limit, opened() stays false, so a test fails
// instead of hanging; a wanted widget still open past the limit is closed.
class ModalWatch : public QObject
{
public:
    using Filter = std::function<bool(QWidget*)>;

    explicit ModalWatch(
        std::function<void(QWidget*)> act, int limitMs = 5000,
        Filter wanted = [](QWidget*) { return true; })
        : m_act(std::move(act)), m_wanted(std::move(wanted)), m_limitMs(limitMs)
    {
        m_clock.start();
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    bool opened() const { return m_opened; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !m_wanted(modal)) {
            modal = nullptr;
        }
        if (modal && !m_opened) {
            m_opened = true;
            m_act(modal);
            return;
        }
        // Past the limit, close what is still open (an act that failed half-way leaves its
        // dialog open), then stop.
        if (m_clock.elapsed() > m_limitMs) {
            if (modal) {
                modal->close();
            } else {
                m_timer.stop();
            }
        }
    }

    std::function<void(QWidget*)> m_act;
    Filter m_wanted;
    int m_limitMs;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_opened = false;
};
