#include "app/ui/StartupWarmUp.h"

#include "platform/ThreadPriority.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QImageReader>

StartupWarmUp::StartupWarmUp()
    : m_bus([] {
          // The connection is made once and kept for the process (the bridge gets this one);
          // where no session bus runs, finding that out took the show about 2 ms.
          QDBusConnection::sessionBus();
      }),
      m_fonts([] {
          runBehindTheWindow();
          QFontDatabase::families();
      })
{
}

void StartupWarmUp::loadPicturePlugins()
{
    if (m_plugins.joinable())
        return;
    m_plugins = std::thread([] {
        runBehindTheWindow();
        // A reader asked for a format tries every plugin before Qt's own readers, so asking
        // one loads them all; the plugins' objects go to the main thread as Qt loads them.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, "png").canRead();
    });
}

StartupWarmUp::~StartupWarmUp()
{
    if (m_plugins.joinable())
        m_plugins.join();
    m_fonts.join();
    m_bus.join();
}
