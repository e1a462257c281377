#include "TestLog.h"
#include "platform/Logging.h"

#include <gtest/gtest.h>
#include <stdexcept>

// A guarded piece of work that throws ends there, and the failure is logged with its place
// and reason instead of vanishing; work that does not throw logs nothing.
TEST(Logging, AGuardLogsWhatFailedAndWhere)
{
    ScopedLogCapture log;
    bool after = false;
    runGuarded(lcView, "mouse press", [&] {
        throw std::runtime_error("no such element");
        after = true;
    });
    runGuarded(lcView, "key press", [] { throw 42; });
    runGuarded(lcView, "mouse move", [] {});
    EXPECT_FALSE(after);
    EXPECT_EQ(log.messages(), (QStringList{QStringLiteral("label.view: mouse press failed: no such element"),
                                           QStringLiteral("label.view: key press failed: unknown exception")}));
}
