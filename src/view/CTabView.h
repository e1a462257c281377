#pragma once
// The strip left of the design: Front and Back tabs and three action buttons
// (change publication size, database settings, view data).
#include <QWidget>

class CTabView : public QWidget {
    Q_OBJECT
public:
    enum Area { None, FrontTab, BackTab, ChangeSizeButton, DatabaseButton, ViewDataButton };

    explicit CTabView(QWidget *parent = nullptr);

    // Labels and envelopes have one side: their Back tab is neither drawn nor clickable.
    void setTwoSided(bool twoSided);
    bool twoSided() const { return m_twoSided; }
    int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int side);

    // What lies under a point of the pane (a Back tab of a one-sided publication is nothing).
    Area areaAt(QPoint p) const;
    static QRect areaRect(Area area);

Q_SIGNALS:
    void changeSizeClicked();
    void databaseSettingsClicked();
    void viewDataClicked();
    // After every click: the side to show (the selected tab).
    void sideRequested(int side);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawTab(QPainter &p, Area tab, const QString &icon, const QString &text, bool selected) const;
    void drawImageButton(QPainter &p, Area button, const QString &icon, const QString &text) const;

    bool m_twoSided = false;
    int m_selectedTab = 1;
    bool m_hover = false;
};
