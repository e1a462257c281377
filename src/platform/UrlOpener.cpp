/*
 * Sends links through one replaceable function object; each scope swaps it and puts the previous
 * one back, so nested scopes must end in reverse order.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace {
UrlOpener &current()
{
    static UrlOpener opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}
} // namespace

void openUrl(const QUrl &url) { current()(url); }

ScopedUrlOpener::ScopedUrlOpener(UrlOpener opener) : m_previous(std::move(current())) { current() = std::move(opener); }

ScopedUrlOpener::~ScopedUrlOpener() { current() = std::move(m_previous); }
