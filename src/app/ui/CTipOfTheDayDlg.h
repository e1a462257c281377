#pragma once
// "Tip of the Day": one tip of tips.dat at a time, from a random one on, with Next and
// Previous going round; closing it stores "Show Tip at Startup" as "ShowTip".
#include <QDialog>
#include <QStringList>

class AppSettings;
class CLabel;
class QCheckBox;
class QPushButton;

class CTipOfTheDayDlg : public QDialog {
    Q_OBJECT
public:
    // Loads the tips of `tipsPath` (a message when it can't be opened).
    CTipOfTheDayDlg(const QString &tipsPath, AppSettings &settings, QWidget *parent = nullptr);

    // Shows the tip of an index (taken modulo the number of tips).
    void showTip(int index);
    int tipIndex() const { return m_index; }
    const QStringList &tips() const { return m_tips; }
    QString shownText() const;

    QCheckBox *showAtStartup() const { return m_show; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *previousButton() const { return m_previous; }

    void done(int result) override;

private:
    AppSettings &m_settings;
    QStringList m_tips;
    int m_index = 0;
    CLabel *m_tipText = nullptr;
    QCheckBox *m_show = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_previous = nullptr;
};
