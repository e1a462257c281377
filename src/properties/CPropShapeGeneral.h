/*
 * Declares the page whose fields describe an element by place and size, where the Line page uses
 * corners. Its number fields come from CPropPage, which corrects and announces them.
 */
#pragma once
// "General": place, size, rotation and lock of shapes, curves and pictures.
#include "properties/CPropPage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class CPropShapeGeneral : public CPropPage {
    Q_OBJECT
public:
    explicit CPropShapeGeneral(QWidget *parent = nullptr);
    void readValues(ElementProperties &p) const override;

    QLineEdit *left() const { return m_left; }
    QLineEdit *top() const { return m_top; }
    QLineEdit *width() const { return m_width; }
    QLineEdit *height() const { return m_height; }
    QLineEdit *rotation() const { return m_rotation; }
    QCheckBox *lock() const { return m_lock; }
    QPushButton *apply() const { return m_apply; }

protected:
    void loadValues(const ElementProperties &p) override;

private:
    // Enables the five number fields only while the lock box is clear; called on toggling and
    // after loading.
    void followLock();

    QLineEdit *m_left;
    QLineEdit *m_top;
    QLineEdit *m_width;
    QLineEdit *m_height;
    QLineEdit *m_rotation;
    QCheckBox *m_lock;
    QPushButton *m_apply;
};
