#pragma once
// The text box of the Text page: a text of several lines. Enter applies it and Shift+Enter
// starts a new line; the caret stays where it was when the applied text comes back. The box
// shows line breaks as "\n" and gives them back as the element stores them ("\r\n").
#include <QPlainTextEdit>

class CTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CTextBox(QWidget *parent = nullptr);

    // The text as the element stores it; a text shown unchanged comes back exactly as it
    // was given (whatever its line breaks).
    QString text() const;
    // Shows a stored text. The same text shown already changes nothing (caret, selection and
    // the box's undo stay); another one puts the caret at its start.
    void setText(const QString &stored);

Q_SIGNALS:
    void edited();    // the user changed the text
    void committed(); // Enter, or leaving the box after a change

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    static QString shownForm(const QString &stored);

    QString m_stored; // as given to setText
    QString m_shown;  // its shown form
    bool m_setting = false;
    bool m_changedSinceCommit = false;
};
