#pragma once
// Drives a modal dialog the code under test opens with exec(): `act` runs on the first
// dialog of type T that becomes the active modal widget, and should close it. A dialog
// that never comes stops the wait after a few seconds.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace modaltest {
template <class T> void whenShown(std::function<void(T &)> act)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        } else if (++*tries > 1000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}
} // namespace modaltest
