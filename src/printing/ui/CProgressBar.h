#pragma once
// A progress bar inside a pane of the main window's status bar while a long output runs,
// with a Cancel button beside it; Esc cancels as well. While a cancellable bar is shown,
// other mouse and key input is held back, so nothing changes the design under the job.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QProgressBar;
class QStatusBar;
class QToolButton;
class QWidget;

class CProgressBar : public QObject {
    Q_OBJECT
public:
    CProgressBar();
    ~CProgressBar() override; // removes the bar

    // Finds the status bar of `window` (a main window), remembers the pane's text and shows
    // the bar there: range 0 to maximum, step 1. False when the window has no status bar.
    bool create(QWidget *window, const QString &label, int widthPercent, int maximum, bool smooth, int pane,
                bool cancellable = false);
    void setRange(int lower, int upper, int step);
    void setPos(int value);
    void stepIt();
    void setStep(int step);
    void setLabel(const QString &label);
    void setCancelToolTip(const QString &tip); // what Cancel stops (printing: "Stop after this page (Esc)")
    // Hides the bar; the pane shows its old text and a blank ("Ready " for pane 0).
    void remove();

    bool isCancelled() const { return m_cancelled; }
    int position() const;
    QRect barGeometry() const; // where the bar is, in the status bar (tests)

    // The pane's rectangle in the status bar: pane 0 is the message area left of the
    // permanent panes, pane i the i-th permanent pane.
    static QRect paneRect(QStatusBar &bar, int pane);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void showLabel();

    QPointer<QStatusBar> m_bar;
    QPointer<QProgressBar> m_progress;
    QPointer<QToolButton> m_cancel;
    QString m_label;
    QString m_oldText;
    int m_widthPercent = 100;
    int m_pane = 0;
    int m_step = 1;
    QRect m_lastRect;
    bool m_cancelled = false;
    bool m_cancellable = false;
};
