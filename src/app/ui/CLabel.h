#pragma once
// A static text with its own colours, weight and size, optionally a link: a web link opens
// its target (or its own text) in the browser, a mail link opens "mailto:" and its text.
// A link shows the hand pointer. A label can instead just tell its parent of a click.
#include <QLabel>
#include <QRgb>
#include <QUrl>
#include <optional>

class CLabel : public QLabel {
    Q_OBJECT
public:
    enum class LinkMode { None, Web, Mail };

    explicit CLabel(const QString &text = {}, QWidget *parent = nullptr);

    void setTextColor(QRgb argb);
    void setBackgroundColor(QRgb argb);
    void setBold(bool bold);
    void setFontSize(int points);
    void setLink(LinkMode mode, const QString &target = {});
    LinkMode linkMode() const { return m_mode; }
    // A click emits clicked() instead of following a link.
    void setNotifyParent(bool notify) { m_notify = notify; }
    // What a click opens; empty when the label is no link.
    QUrl linkUrl() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyPalette();

    LinkMode m_mode = LinkMode::None;
    QString m_target;
    bool m_notify = false;
    std::optional<QRgb> m_textColor, m_background;
};
