#pragma once
// The one seam every open and save dialog goes through, so logic that asks the
// user for a file can be driven by tests.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

struct FileChoice {
    enum class Mode { OpenOne, OpenMany, Save };
    Mode mode = Mode::OpenOne;
    QString caption;
    QString filter;              // the program's "Name|pattern|Name|pattern|" form
    int selectedFilter = 0;      // index of the filter shown first
    QString startFolder;         // folder, or a full path whose folder is meant
    QString proposedName;        // save: the name in the file-name box
    QString defaultSuffix;       // save: added when the user types none, without the dot
    bool overwritePrompt = true; // save: ask before replacing an existing file
    bool withPreview = false;    // open: show a picture preview beside the list
    int *chosenFilter = nullptr; // when set, receives the index of the filter the user left chosen
};

class IFileChooser {
public:
    virtual ~IFileChooser() = default;
    // The chosen paths; empty when the user cancels. OpenOne and Save give at most one.
    virtual QStringList choose(const FileChoice &request) = 0;
};

IFileChooser &fileChooser();
void setFileChooser(IFileChooser *c); // nullptr restores the one that always cancels

class ScopedFileChooser {
public:
    explicit ScopedFileChooser(IFileChooser &c);
    ~ScopedFileChooser();
    ScopedFileChooser(const ScopedFileChooser &) = delete;
    ScopedFileChooser &operator=(const ScopedFileChooser &) = delete;

private:
    IFileChooser *m_previous;
};

// For tests: records every request and answers from a script (an empty answer cancels).
class ScriptedFileChooser : public IFileChooser {
public:
    QStringList choose(const FileChoice &request) override;
    void scriptAnswer(const QStringList &paths) { m_answers.push_back(paths); }
    void scriptAnswer(const QString &path) { m_answers.push_back(QStringList{path}); }
    // The filter the next answers report as chosen (else the request's own).
    void scriptFilter(int index) { m_filters.push_back(index); }
    const std::vector<FileChoice> &requests() const { return m_requests; }

private:
    std::vector<FileChoice> m_requests;
    std::deque<QStringList> m_answers;
    std::deque<int> m_filters;
};
