#pragma once
// The program's logging categories and the guard that ends an event handler or a paint
// whose work failed. A failure that the program shows or ignores on purpose is caught
// where it happens; anything else reaches a guard, which logs it as critical (tests turn
// every warning or critical of a "label.*" category into a failure).
#include <QLoggingCategory>
#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcView)     // "label.view": the design view and the frames
Q_DECLARE_LOGGING_CATEGORY(lcDocument) // "label.document": reading, writing and editing designs
Q_DECLARE_LOGGING_CATEGORY(lcData)     // "label.data": data sources
Q_DECLARE_LOGGING_CATEGORY(lcExport)   // "label.export": pictures and pages

namespace Logging {
// A category as Q_DECLARE_LOGGING_CATEGORY makes it: a function returning the category.
using Category = const QLoggingCategory &(*)();

// Logs the exception in flight (call it from a catch block) under `category`: critical for a
// failure nobody handled, info for one the user has been told of.
void logCurrentException(Category category, const char *where, QtMsgType type = QtCriticalMsg);
} // namespace Logging

// Runs `work`; an exception it throws ends the work, is logged under `category` with `where`,
// and goes no further (a Qt event handler must not throw).
template <class Work> void runGuarded(Logging::Category category, const char *where, Work &&work)
{
    try {
        work();
    } catch (...) {
        Logging::logCurrentException(category, where);
    }
}
