#pragma once
// The Print Resolution - DPI dialog: the resolution of a picture made from the design.
#include <QDialog>

class QListWidget;

class CResolutionDlg : public QDialog {
    Q_OBJECT
public:
    // Opens with `resolution` selected (300 by default in the program).
    explicit CResolutionDlg(int resolution, QWidget *parent = nullptr);
    // The chosen entry read as a whole number; the resolution passed in while none is chosen.
    int resolution() const;
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
    int m_passed;
};
