#include "platform/ui/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
// Watches for the window's first paint: a paint event to the window or to any widget in it
// (a window area that covers the whole window leaves the window no paint event of its own).
// The paint and the copy to the screen finish before the queued call runs.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget &window, std::function<void()> then, int fallbackMs)
        : QObject(&window), m_then(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { fire(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == parent()) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { fire(); });
        }
        return false;
    }

private:
    void fire()
    {
        if (!m_then)
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        const std::function<void()> then = std::move(m_then);
        m_then = nullptr;
        deleteLater();
        then();
    }

    bool m_painted = false;
    std::function<void()> m_then;
};
} // namespace

void afterFirstPaint(QWidget &window, std::function<void()> then, int fallbackMs)
{
    new FirstPaintWatch(window, std::move(then), fallbackMs);
}
