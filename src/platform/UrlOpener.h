#pragma once
// Opens a link or a local page in the user's browser (QDesktopServices). Tests install a
// recording opener, so they see the address and no browser starts. The outcome is not checked.
#include <QList>
#include <QUrl>
#include <functional>

using UrlOpener = std::function<void(const QUrl &)>;

void openUrl(const QUrl &url);

// Installs an opener for the lifetime of a scope and restores the previous one.
class ScopedUrlOpener {
public:
    explicit ScopedUrlOpener(UrlOpener opener);
    ~ScopedUrlOpener();
    ScopedUrlOpener(const ScopedUrlOpener &) = delete;
    ScopedUrlOpener &operator=(const ScopedUrlOpener &) = delete;

private:
    UrlOpener m_previous;
};

// A scoped opener that keeps every address it is given.
class RecordingUrlOpener {
public:
    RecordingUrlOpener() : m_scope([this](const QUrl &u) { m_urls << u; }) {}
    const QList<QUrl> &urls() const { return m_urls; }

private:
    QList<QUrl> m_urls;
    ScopedUrlOpener m_scope;
};
