#pragma once
// The two corner panes of a design window: the side's name above the tab strip, and the
// framed corner where the rulers meet.
#include <QWidget>

class CParentView00 : public QWidget {
    Q_OBJECT
public:
    explicit CParentView00(QWidget *parent = nullptr);
    void setSide(int side);
    QString sideName() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_side = 1;
};

class CParentView : public QWidget {
    Q_OBJECT
public:
    explicit CParentView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
