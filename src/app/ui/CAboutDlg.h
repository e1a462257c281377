#pragma once
// "About Tessellator Pro": the picture, the product name, the version and a link to the
// user manual's front page.
#include <QDialog>

class CLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
    CLabel *link() const { return m_link; }

private:
    CLabel *m_link = nullptr;
};
