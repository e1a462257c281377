#pragma once
// The one seam every message box and question of the program goes through.
// The GUI shows a QMessageBox, tests record the texts and script the answers,
// the command line writes to stderr.
#include <QString>
#include <deque>
#include <vector>

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class IPrompt {
public:
    virtual ~IPrompt() = default;
    virtual void message(const QString &text, PromptIcon icon) = 0;
    virtual PromptAnswer ask(const QString &text, PromptButtons buttons, PromptIcon icon) = 0;
};

// The prompt in use; a StderrPrompt until something else is installed.
IPrompt &prompt();
void setPrompt(IPrompt *p); // nullptr restores the stderr prompt

// Installs a prompt for the lifetime of a scope and restores the previous one.
class ScopedPrompt {
public:
    explicit ScopedPrompt(IPrompt &p);
    ~ScopedPrompt();
    ScopedPrompt(const ScopedPrompt &) = delete;
    ScopedPrompt &operator=(const ScopedPrompt &) = delete;

private:
    IPrompt *m_previous;
};

// Writes messages to stderr, one line each; questions get the safe answer
// (No or Cancel, OK when that is the only button).
class StderrPrompt : public IPrompt {
public:
    void message(const QString &text, PromptIcon icon) override;
    PromptAnswer ask(const QString &text, PromptButtons buttons, PromptIcon icon) override;
};

// Records every message and question; questions take scripted answers in order,
// then the default answer.
class RecordingPrompt : public IPrompt {
public:
    struct Entry {
        QString text;
        PromptIcon icon;
        bool question;
        PromptButtons buttons;
    };

    void message(const QString &text, PromptIcon icon) override;
    PromptAnswer ask(const QString &text, PromptButtons buttons, PromptIcon icon) override;

    void scriptAnswer(PromptAnswer a) { m_answers.push_back(a); }
    void setDefaultAnswer(PromptAnswer a) { m_default = a; }
    const std::vector<Entry> &entries() const { return m_entries; }
    QStringList texts() const;
    void clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    std::deque<PromptAnswer> m_answers;
    PromptAnswer m_default = PromptAnswer::Cancel;
};
