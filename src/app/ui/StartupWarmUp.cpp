#include "app/ui/StartupWarmUp.h"

#include "platform/ThreadPriority.h"

#include <QDBusConnection>
#include <QFontDatabase>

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

StartupWarmUp::~StartupWarmUp()
{
    m_fonts.join();
    m_bus.join();
}
