#include "app/ui/StartupWarmUp.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

#include <thread>

struct StartupWarmUp::Thread {
    std::thread thread;
};

StartupWarmUp::StartupWarmUp() : m_thread(std::make_unique<Thread>())
{
    m_thread->thread = std::thread([] {
        // A reader asked for a format tries every plugin before Qt's own readers, so asking
        // one loads them all; the plugins' objects go to the main thread as Qt loads them.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, "png").canRead();
        QFontDatabase::families();
    });
}

StartupWarmUp::~StartupWarmUp()
{
    if (m_thread->thread.joinable())
        m_thread->thread.join();
}
