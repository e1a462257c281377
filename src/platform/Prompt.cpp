/*
 * Holds the pointer to the prompt in use and implements the two prompts that need no window.
 * prompt() follows the pointer, setPrompt swaps it, and ScopedPrompt saves the old one and puts it
 * back, so nested scopes must end in reverse order.
 */
#include "platform/IPrompt.h"

#include <QStringList>
#include <cstdio>

namespace {
StderrPrompt g_stderrPrompt;
// Not owned: an installed prompt must live until another one replaces it.
IPrompt *g_prompt = &g_stderrPrompt;
} // namespace

IPrompt &prompt() { return *g_prompt; }

void setPrompt(IPrompt *p) { g_prompt = p ? p : &g_stderrPrompt; }

ScopedPrompt::ScopedPrompt(IPrompt &p) : m_previous(&prompt()) { setPrompt(&p); }

ScopedPrompt::~ScopedPrompt() { setPrompt(m_previous); }

void StderrPrompt::message(const QString &text, PromptIcon)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

PromptAnswer StderrPrompt::ask(const QString &text, PromptButtons buttons, PromptIcon icon)
{
    message(text, icon);
    switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::OkCancel: return PromptAnswer::Cancel;
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
    }
    return PromptAnswer::Cancel;
}

void RecordingPrompt::message(const QString &text, PromptIcon icon)
{
    // Ok only fills the field; a message has no buttons.
    m_entries.push_back({text, icon, false, PromptButtons::Ok});
}

PromptAnswer RecordingPrompt::ask(const QString &text, PromptButtons buttons, PromptIcon icon)
{
    m_entries.push_back({text, icon, true, buttons});
    // A scripted answer is used once and is not checked against the buttons offered.
    if (!m_answers.empty()) {
        PromptAnswer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return m_default;
}

QStringList RecordingPrompt::texts() const
{
    QStringList out;
    for (const Entry &e : m_entries)
        out << e.text;
    return out;
}
