#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace belmira {

// Waits for the first paint after it is made: of `widget` alone, or of any widget in `widget`'s
// window, so that a benchmark's clock stops when the user would see the result.
class PaintWatch : public QObject
{
public:
    enum class Scope { Widget, Window };

    explicit PaintWatch(QWidget* widget, Scope scope = Scope::Window)
        : m_widget(widget), m_scope(scope)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    // False if nothing was painted in 600 s.
    bool wait()
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_painted && clock.elapsed() < 600000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == m_widget ||
                (m_scope == Scope::Window && widget && widget->window() == m_widget)) {
                m_painted = true;
            }
        }
        return false;
    }

private:
    QWidget* m_widget;
    Scope m_scope;
    bool m_painted = false;
};

} // namespace belmira
