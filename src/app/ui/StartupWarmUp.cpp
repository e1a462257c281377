#include "app/ui/StartupWarmUp.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

StartupWarmUp::StartupWarmUp()
    : m_plugins([] {
          // A reader asked for a format tries every plugin before Qt's own readers, so asking
          // one loads them all; the plugins' objects go to the main thread as Qt loads them.
          QBuffer empty;
          empty.open(QIODevice::ReadOnly);
          QImageReader(&empty, "png").canRead();
      }),
      m_fonts([] { QFontDatabase::families(); })
{
}

StartupWarmUp::~StartupWarmUp()
{
    m_plugins.join();
    m_fonts.join();
}
