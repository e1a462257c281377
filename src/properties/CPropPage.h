#pragma once
// The base of the property pages: a page shows the sheet's values of one element, reads
// its controls back into them, and says when the user changed something. The sheet then
// applies the values to the element as one step.
//
// Clicks, choices and spin steps count as a change at once; typed numbers and texts when
// the user presses Enter or leaves the field (the corrections of FieldRules are made then),
// so typing "150" is one change, not three.
#include "document/ElementProperties.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

class QGridLayout;

class CPropPage : public QWidget {
    Q_OBJECT
public:
    CPropPage(const QString &title, QWidget *parent = nullptr);
    QString title() const { return m_title; }

    // Puts the values into the controls without counting it as a change.
    void showValues(const ElementProperties &p);
    // Reads the page's own controls into `p`, leaving the other values alone.
    virtual void readValues(ElementProperties &p) const = 0;

Q_SIGNALS:
    void changed();

protected:
    virtual void loadValues(const ElementProperties &p) = 0;
    // Announces a change unless the page is being loaded.
    void notifyChanged();
    bool loading() const { return m_loading; }

    // A number field: only digits and "-" can be typed; on Enter or leaving, `rule` corrects
    // the text, then `committed` runs (if given) and the change is announced.
    QLineEdit *numberEdit(QString (*rule)(const QString &), std::function<void(QLineEdit *)> committed = {});
    QLineEdit *numberEdit(std::function<QString(const QString &)> rule,
                          std::function<void(QLineEdit *)> committed = {});
    // "Apply": runs `check` (if given), then announces a change.
    QPushButton *applyButton(std::function<void()> check = {});
    // Ends a page's grid: "Apply" right-aligned in `applyColumn` at `row`, an empty stretching
    // row below it, and the field column taking the spare width.
    QPushButton *endGrid(QGridLayout *grid, int row, int applyColumn = 1);
    static int numberIn(const QLineEdit *edit);
    // Adds a "label: field" row to a page's grid at `row` (then the next row); the label is the
    // field's buddy, so its mnemonic reaches the field. The field spans `fieldColumns` columns.
    void addRow(QGridLayout *grid, int &row, const QString &label, QWidget *field, int fieldColumns = 1);

private:
    QString m_title;
    bool m_loading = false;
};

// The page shown when no single element is chosen.
class CPropBlank : public CPropPage {
    Q_OBJECT
public:
    static inline const QString kText =
        QStringLiteral("Click on one of your design elements to see and modify its properties here.");
    explicit CPropBlank(QWidget *parent = nullptr);
    void readValues(ElementProperties &) const override {}

protected:
    void loadValues(const ElementProperties &) override {}
};

// The five dash styles of the Pattern and Line pages, 0 to 4.
QStringList dashStyleNames();
