/*
 * Defines the logging categories and turns the exception in flight into one log entry, at the
 * level the caller picks.
 */
#include "platform/Logging.h"

#include <new>

Q_LOGGING_CATEGORY(lcView, "label.view")
Q_LOGGING_CATEGORY(lcDocument, "label.document")
Q_LOGGING_CATEGORY(lcData, "label.data")
Q_LOGGING_CATEGORY(lcExport, "label.export")

void Logging::logCurrentException(Category category, const char *where, QtMsgType type)
{
    QString what;
    try {
        // Rethrows the current exception to learn its type; with none in flight this would call
        // std::terminate.
        throw;
    } catch (const std::exception &e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("unknown exception");
    }
    const QString text = QStringLiteral("%1 failed: %2").arg(QString::fromLatin1(where), what);
    if (type == QtInfoMsg)
        qCInfo(category).noquote() << text;
    else if (type == QtWarningMsg)
        qCWarning(category).noquote() << text;
    else
        qCCritical(category).noquote() << text;
}
