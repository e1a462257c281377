#include "app/ui/StartupWarmUp.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

#include <thread>

struct StartupWarmUp::Thread {
    // One thread each: the main thread waits first for the plugins (its menu bar's icon),
    // then for the fonts (the status bar's text), and the two take about as long.
    std::thread plugins;
    std::thread fonts;
};

StartupWarmUp::StartupWarmUp() : m_thread(std::make_unique<Thread>())
{
    m_thread->plugins = std::thread([] {
        // A reader asked for a format tries every plugin before Qt's own readers, so asking
        // one loads them all; the plugins' objects go to the main thread as Qt loads them.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, "png").canRead();
    });
    m_thread->fonts = std::thread([] { QFontDatabase::families(); });
}

StartupWarmUp::~StartupWarmUp()
{
    for (std::thread *t : {&m_thread->plugins, &m_thread->fonts})
        if (t->joinable())
            t->join();
}
