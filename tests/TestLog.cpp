/*
 * Routes Qt's log messages through one handler that records the program's own warnings in the
 * innermost capture, or fails the test when there is none. Everything not captured goes on to the
 * handler that was installed before.
 */
#include "TestLog.h"

#include <QByteArrayView>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {
QtMessageHandler g_qtHandler = nullptr;
ScopedLogCapture *g_capture = nullptr;

bool isOwnProblem(QtMsgType type, const QMessageLogContext &context)
{
    return (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && context.category &&
           QByteArrayView(context.category).startsWith("label.");
}
} // namespace

// Stands outside the unnamed namespace because the friend declaration in the header names a global
// type.
struct TestLogAccess {
    static void record(ScopedLogCapture &c, const QString &line) { c.m_messages << line; }
};

namespace {
void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isOwnProblem(type, context)) {
        const QString line = QString::fromLatin1(context.category) + QStringLiteral(": ") + message;
        if (g_capture) {
            TestLogAccess::record(*g_capture, line);
            return;
        }
        ADD_FAILURE() << "unexpected log message " << line.toStdString();
    }
    if (g_qtHandler)
        g_qtHandler(type, context, message);
}
} // namespace

// Call once: a second call would store handler as its own predecessor and forwarding would never
// end.
void TestLog::installFailingHandler() { g_qtHandler = qInstallMessageHandler(handler); }

// Captures nest, so they must end in reverse order of creation.
ScopedLogCapture::ScopedLogCapture() : m_previous(g_capture) { g_capture = this; }

ScopedLogCapture::~ScopedLogCapture() { g_capture = m_previous; }
