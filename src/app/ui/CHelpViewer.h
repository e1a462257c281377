#pragma once
// The program's own help window: the HTML manual of the program folder in a text browser,
// with Back, Forward and Contents. Pages of the manual open here, so Help works on a machine
// where no browser can be started; links to other sites go to the browser.
#include <QUrl>
#include <QWidget>

class QTextBrowser;

class CHelpViewer : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Tessellator Pro Help");
    // "%1": the page's path.
    static inline const QString kMissingPage =
        QStringLiteral("The help could not be opened.\nThe page %1 is missing; please reinstall the program.");

    explicit CHelpViewer(QWidget *parent = nullptr);

    // Shows a page of the manual (a local file, with or without a "#" anchor) and brings the
    // window to the front; false when the file does not exist (nothing is shown).
    bool showPage(const QUrl &url);
    QTextBrowser *browser() const { return m_browser; }

    // Local pages in the help window, the message when one is missing; other addresses in
    // the browser. The program opens its links through this.
    static void open(const QUrl &url, QWidget *parent);
    // The one help window of the program (made on first use; none while `create` is false).
    static CHelpViewer *instance(QWidget *parent = nullptr, bool create = true);

private:
    void follow(const QUrl &link);

    QTextBrowser *m_browser;
    QUrl m_home;
};
