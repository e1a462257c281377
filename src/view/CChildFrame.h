#pragma once
// A design window: the 2 x 3 pane grid around one document — the side's name and the
// framed corner on top, the horizontal ruler, the tab strip, the vertical ruler and the
// design view. It owns its document.
#include "view/CommandTable.h"
#include "view/StatusPane.h"

#include <QWidget>
#include <memory>

class AppSettings;
class CElement;
class CParentView;
class CParentView00;
class CRulerView;
class CTabView;
class CVellixDoc;
class CVellixView;

class CChildFrame : public QWidget, public CommandTableTarget<CChildFrame> {
    Q_OBJECT
public:
    CChildFrame(std::unique_ptr<CVellixDoc> doc, AppSettings &settings, QWidget *parent = nullptr);
    ~CChildFrame() override;

    CVellixDoc &document() const { return *m_doc; }
    CVellixView *view() const { return m_view; }
    CRulerView *horizontalRuler() const { return m_hRuler; }
    CRulerView *verticalRuler() const { return m_vRuler; }
    CTabView *tabView() const { return m_tabs; }
    CParentView00 *sideNamePane() const { return m_sideName; }
    // The design's title as the window shows it: with "*" while there are unsaved changes.
    QString shownTitle() const;

    // The commands of one design (save, close, template, background): the rows of
    // commandTable(); the title follows each. The view's commands go to view() directly.
    void onCommand(int id) override;

    // Asks to save a modified design; false when the user cancels or the save fails.
    bool canClose();
    // Asks as closing would (canClose) without closing; once answered, closing asks no more.
    bool askToClose();
    void forgetAnswer() { m_answered = false; }

Q_SIGNALS:
    void statusText(StatusPane pane, const QString &text);
    void showProperties(CElement *element, bool showBar);
    void commandStatesChanged();
    void savedAs(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

    // The tab strip's Change Publication Size action.
    void changePublicationSize();

private:
    friend class CommandTableTarget<CChildFrame>;
    static const CommandTable<CChildFrame> &commandTable();
    void refreshTitle();
    bool twoSided() const;

    std::unique_ptr<CVellixDoc> m_doc;
    CParentView00 *m_sideName = nullptr;
    CParentView *m_corner = nullptr;
    CRulerView *m_hRuler = nullptr;
    CRulerView *m_vRuler = nullptr;
    CTabView *m_tabs = nullptr;
    CVellixView *m_view = nullptr;
    bool m_answered = false; // askToClose was answered: the close asks nothing more
};
