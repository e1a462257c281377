#pragma once
// "Text": the text (or, for a database text, its data field), place, alignment, direction,
// rotation and lock of the two text classes.
#include "properties/CPropPage.h"

#include <array>

class CTextBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CPropText : public CPropPage {
    Q_OBJECT
public:
    // The two captions are inline and complete here; kCounterHelp is only declared, so exactly one
    // source file has to define it.
    static inline const QString kTextCaption = QStringLiteral("Enter Text: (Use [#num#] for counter)");
    static inline const QString kFieldCaption = QStringLiteral("Select Data Field:");
    static const QString kCounterHelp;

    explicit CPropText(QWidget *parent = nullptr);
    void readValues(ElementProperties &p) const override;

    QLabel *caption() const { return m_caption; }
    CTextBox *text() const { return m_text; }
    QComboBox *dataField() const { return m_dataField; }
    QPushButton *addDataSource() const { return m_addDataSource; }
    QPushButton *help() const { return m_help; }
    QLineEdit *left() const { return m_left; }
    QLineEdit *top() const { return m_top; }
    QLineEdit *width() const { return m_width; }
    QLineEdit *height() const { return m_height; }
    // First group: the vertical alignment member (0..2); second: the horizontal one.
    QGroupBox *firstGroup() const { return m_firstGroup; }
    QGroupBox *secondGroup() const { return m_secondGroup; }
    QRadioButton *firstAlign(int i) const { return m_first[size_t(i)]; }
    QRadioButton *secondAlign(int i) const { return m_second[size_t(i)]; }
    QCheckBox *lock() const { return m_lock; }
    QCheckBox *vertical() const { return m_vertical; }
    QLineEdit *rotation() const { return m_rotation; }
    QPushButton *apply() const { return m_apply; }

Q_SIGNALS:
    // "Add/Update Data Source" of a database text.
    void setDatabaseRequested();

protected:
    void loadValues(const ElementProperties &p) override;

private:
    void cutLongText();
    void followLock();
    void relabel();

    QLabel *m_caption;
    CTextBox *m_text;
    QComboBox *m_dataField;
    QPushButton *m_addDataSource;
    QLabel *m_counterNote;
    QPushButton *m_help;
    QLineEdit *m_left;
    QLineEdit *m_top;
    QLineEdit *m_width;
    QLineEdit *m_height;
    QGroupBox *m_firstGroup;
    QGroupBox *m_secondGroup;
    std::array<QRadioButton *, 3> m_first{};
    std::array<QRadioButton *, 3> m_second{};
    QCheckBox *m_lock;
    QCheckBox *m_vertical;
    QLineEdit *m_rotation;
    QPushButton *m_apply;
    bool m_dbText = false;
};
