#pragma once
// The program's own log messages in tests: outside a ScopedLogCapture, a warning or critical
// of a "label.*" category is a test failure; inside one, it is recorded for the test to check.
#include <QString>
#include <QStringList>

namespace TestLog {
void installFailingHandler();
} // namespace TestLog

class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture &) = delete;
    ScopedLogCapture &operator=(const ScopedLogCapture &) = delete;
    // "category: text" of every warning and critical of the program's categories.
    const QStringList &messages() const { return m_messages; }

private:
    friend struct TestLogAccess;
    QStringList m_messages;
    ScopedLogCapture *m_previous;
};
