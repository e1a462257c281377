/*
 * Holds the one current file chooser behind a global pointer that is never null, because passing
 * null restores the default that cancels.
 */
#include "platform/IFileChooser.h"

namespace {
class CancellingChooser : public IFileChooser {
public:
    QStringList choose(const FileChoice &) override { return {}; }
};
CancellingChooser g_cancelling;
IFileChooser *g_chooser = &g_cancelling;
} // namespace

IFileChooser &fileChooser() { return *g_chooser; }

void setFileChooser(IFileChooser *c) { g_chooser = c ? c : &g_cancelling; }

// The previous chooser is saved before the new one is installed, so nested scopes unwind in
// reverse order.
ScopedFileChooser::ScopedFileChooser(IFileChooser &c) : m_previous(&fileChooser()) { setFileChooser(&c); }

ScopedFileChooser::~ScopedFileChooser() { setFileChooser(m_previous); }

QStringList ScriptedFileChooser::choose(const FileChoice &request)
{
    m_requests.push_back(request);
    if (request.chosenFilter) {
        *request.chosenFilter = request.selectedFilter;
        // With no scripted filter left, the request's own selected filter stands.
        if (!m_filters.empty()) {
            *request.chosenFilter = m_filters.front();
            m_filters.pop_front();
        }
    }
    if (m_answers.empty())
        return {};
    QStringList a = m_answers.front();
    m_answers.pop_front();
    return a;
}
