#pragma once
// The Change Publication Size dialog: the other way round, or a new size in inches or
// centimetres. It returns the new size; PublicationSize applies it to the design.
#include <QDialog>
#include <QSize>

class QComboBox;
class QLineEdit;
class QRadioButton;

class CPubSizeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPubSizeDlg(QSize oldSize, QWidget *parent = nullptr);
    ~CPubSizeDlg() override;

    // The size OK closed with.
    QSize newSize() const { return m_newSize; }

    QRadioButton *interchangeButton() const { return m_interchange; }
    QRadioButton *newSizeButton() const { return m_apply; }
    QLineEdit *widthEdit() const { return m_width; }
    QLineEdit *heightEdit() const { return m_height; }
    QComboBox *unitCombo() const { return m_unit; }

    // OK: closes only when the size passes the rules.
    void accept() override;

private:
    void applyEnabling();

    QSize m_oldSize;
    QSize m_newSize;
    QRadioButton *m_interchange = nullptr;
    QRadioButton *m_apply = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QComboBox *m_unit = nullptr;
};
