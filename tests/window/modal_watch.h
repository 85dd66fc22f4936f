#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `act` on the next modal widget once it is open, from inside its event loop. A test
// starts the watch, then triggers what opens the dialog; act must close the dialog. Should no
// modal widget open within the time limit, opened() stays false, so a test fails instead of
// hanging; whatever is still modal past the limit is closed.
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(std::function<void(QWidget*)> act, int limitMs = 5000)
        : m_act(std::move(act)), m_limitMs(limitMs)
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
        if (modal && !m_opened) {
            m_opened = true;
            m_act(modal);
            return;
        }
        // Past the limit, close whatever is still modal (an act that failed half-way leaves
        // its dialog open), then stop.
        if (m_clock.elapsed() > m_limitMs) {
            if (modal) {
                modal->close();
            } else {
                m_timer.stop();
            }
        }
    }

    std::function<void(QWidget*)> m_act;
    int m_limitMs;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_opened = false;
};
