#include "app/AppSettings.h"
#include "data/ModalDialog.h"
#include "data/ui/CBrowDataSource.h"
#include "data/ui/CLinkedImageDlg.h"
#include "document/CVellixDoc.h"
#include "elements/ElementRegistry.h"
#include "platform/IPrompt.h"
#include "properties/CModelessPropSheet.h"
#include "properties/CPropFrame.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"
#include "view/CRulerView.h"
#include "view/CTabView.h"
#include "view/CVellixView.h"
#include "view/Commands.h"
#include "view/CornerPanes.h"

#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
struct FrameFixture : ::testing::Test {
    QTemporaryDir dir;
    AppSettings settings{dir.filePath(QStringLiteral("s.ini"))};

    std::unique_ptr<CChildFrame> window(int publicationKind)
    {
        auto doc = std::make_unique<CVellixDoc>();
        doc->setPublicationKind(publicationKind);
        auto frame = std::make_unique<CChildFrame>(std::move(doc), settings);
        frame->resize(800, 600);
        frame->show();
        return frame;
    }
};

// A long tick runs the ruler's full thickness; at 100 % one stands every 100 pixels, none at 50.
bool longTickAt(CRulerView *ruler, int pixel)
{
    const QImage image = ruler->grab().toImage();
    return ruler->orientation() == CRulerView::Horizontal ? qGray(image.pixel(pixel, 1)) < 100
                                                          : qGray(image.pixel(1, pixel)) < 100;
}
} // namespace

TEST_F(FrameFixture, LabelsHaveNoBackTab)
{
    auto frame = window(0);
    CTabView *tabs = frame->tabView();
    const QPoint backTab = CTabView::areaRect(CTabView::BackTab).center();
    EXPECT_EQ(tabs->areaAt(backTab), CTabView::None);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, backTab);
    EXPECT_EQ(frame->document().currentSide(), 1);
    EXPECT_EQ(frame->sideNamePane()->sideName(), QStringLiteral("Front"));
}

TEST_F(FrameFixture, BadgesSwitchToTheBackAndTheCornerFollows)
{
    auto frame = window(1);
    CTabView *tabs = frame->tabView();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, CTabView::areaRect(CTabView::BackTab).center());
    EXPECT_EQ(frame->document().currentSide(), 2);
    EXPECT_EQ(frame->sideNamePane()->sideName(), QStringLiteral("Back"));
    EXPECT_FALSE(frame->document().isModified()); // the side shown is not part of the design
    QTest::mouseClick(tabs, Qt::LeftButton, {}, CTabView::areaRect(CTabView::FrontTab).center());
    EXPECT_EQ(frame->document().currentSide(), 1);
}

TEST_F(FrameFixture, RulersMeasureAtTheViewsZoomWhetherTheDesignIsNewOrOpened)
{
    std::unique_ptr<CChildFrame> opened;
    {
        auto doc = std::make_unique<CVellixDoc>();
        ASSERT_TRUE(doc->onOpenDocument(QStringLiteral(LABEL_FIXTURES "/designs/three-shapes.dsgf")));
        opened = std::make_unique<CChildFrame>(std::move(doc), settings);
        opened->resize(800, 600);
        opened->show();
    }
    const std::unique_ptr<CChildFrame> fresh = window(0);
    for (CChildFrame *frame : {fresh.get(), opened.get()}) {
        SCOPED_TRACE(frame == opened.get() ? "opened" : "new");
        ASSERT_FLOAT_EQ(frame->view()->zoom(), 1.0f);
        for (CRulerView *ruler : {frame->horizontalRuler(), frame->verticalRuler()}) {
            EXPECT_FLOAT_EQ(ruler->zoom(), 1.0f);
            EXPECT_TRUE(longTickAt(ruler, 100));
            EXPECT_FALSE(longTickAt(ruler, 50));
        }
        frame->view()->onCommand(Cmd::Zoom150);
        EXPECT_FLOAT_EQ(frame->horizontalRuler()->zoom(), 1.5f);
        EXPECT_FLOAT_EQ(frame->verticalRuler()->zoom(), 1.5f);
        EXPECT_TRUE(longTickAt(frame->horizontalRuler(), 150));
    }
}

TEST_F(FrameFixture, MainFrameKeepsItsMinimumAndRedocksToolbars)
{
    CMainFrame frame(settings);
    frame.show();
    frame.resize(300, 300);
    EXPECT_GE(frame.width(), 500);
    EXPECT_GE(frame.height(), 550);

    QToolBar *formatting = frame.toolBar(QStringLiteral("Formatting"));
    QToolBar *shapes = frame.toolBar(QStringLiteral("Shapebar"));
    ASSERT_TRUE(formatting && shapes);
    frame.addToolBar(Qt::RightToolBarArea, formatting); // the user moved it
    frame.runCommand(Cmd::ViewShapesBar);
    EXPECT_FALSE(shapes->isVisible());
    EXPECT_TRUE(frame.toolBar(QStringLiteral("More Shapebar"))->isVisible()); // only its own bar
    frame.runCommand(Cmd::ViewShapesBar);
    EXPECT_TRUE(shapes->isVisible());
    EXPECT_EQ(frame.toolBarArea(formatting), Qt::TopToolBarArea); // back in the default docking
    EXPECT_EQ(frame.toolBarArea(shapes), Qt::LeftToolBarArea);
    EXPECT_EQ(frame.toolBarArea(frame.toolBar(QStringLiteral("Actions"))), Qt::BottomToolBarArea);
}

// Enabling follows the design's own signals: an edit, an undo or a change of the selection
// updates the actions without a menu being opened, and the view's status texts reach the bar.
TEST_F(FrameFixture, ActionsAndPanesFollowTheActiveDesignBySignals)
{
    CMainFrame frame(settings);
    frame.show();
    EXPECT_FALSE(frame.action(Cmd::EditUndo)->isEnabled()); // no design window: nobody handles it
    auto *child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
    frame.addDesignWindow(child);
    CVellixDoc &doc = child->document();

    EXPECT_TRUE(frame.runCommand(Cmd::Zoom150));
    EXPECT_EQ(frame.paneText(StatusPane::Zoom), QStringLiteral("Zoom:150%"));

    QTest::qWait(1);
    EXPECT_FALSE(frame.action(Cmd::EditUndo)->isEnabled());
    EXPECT_FALSE(frame.action(Cmd::Properties)->isEnabled());
    doc.addNewElement(createElement(ElementKind::Rectangle, {20, 20}, {80, 60}));
    doc.addNewElement(createElement(ElementKind::Circle, {100, 20}, {160, 60}));
    QTest::qWait(1);
    EXPECT_TRUE(frame.action(Cmd::EditUndo)->isEnabled());
    EXPECT_TRUE(frame.action(Cmd::Properties)->isEnabled()); // one element selected

    doc.clearSelection();
    QTest::qWait(1);
    EXPECT_FALSE(frame.action(Cmd::Properties)->isEnabled());

    frame.runCommand(Cmd::EditUndo);
    QTest::qWait(1);
    EXPECT_FALSE(frame.action(Cmd::EditUndo)->isEnabled()); // the only step is undone
    EXPECT_TRUE(frame.action(Cmd::EditRedo)->isEnabled());
}

TEST_F(FrameFixture, ClosingAModifiedDesignAsksAndCancelKeepsItOpen)
{
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    auto frame = window(0);
    frame->document().setModified(true);
    messages.scriptAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, QStringLiteral("Save changes to Untitled?"));
    EXPECT_EQ(messages.entries()[0].buttons, PromptButtons::YesNoCancel);
    messages.scriptAnswer(PromptAnswer::No);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(frame->close());
}

TEST_F(FrameFixture, RightPressOnAnElementChoosesTheElementMenu)
{
    auto frame = window(0);
    CVellixView *view = frame->view();
    frame->document().addElement(createElement(ElementKind::Rectangle, {20, 20}, {80, 60}));
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, QPoint(30, 30));
    std::unique_ptr<QMenu> onElement(view->contextMenuFor());
    QStringList texts;
    for (QAction *a : onElement->actions())
        texts << a->text();
    EXPECT_EQ(texts,
              (QStringList{"Cu&t", "&Copy", "Pa&ste", "&Delete", "&Move To", "&Lock", "&Unlock", "&Properties..."}));
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, QPoint(300, 150));
    std::unique_ptr<QMenu> onPage(view->contextMenuFor());
    texts.clear();
    for (QAction *a : onPage->actions())
        texts << a->text();
    EXPECT_EQ(texts, (QStringList{"&Undo", "&Redo", "&Paste", "Select &Background...", "&Remove Background", "Zoom &In",
                                  "Zoom &Out", "Select &All", "&Options..."}));
}

// Each toolbar entry of the View menu hides and shows its own bar and no other.
TEST_F(FrameFixture, EachToolbarEntryTogglesExactlyItsOwnBar)
{
    CMainFrame frame(settings);
    frame.show();
    const QStringList all{"Standard", "Shapebar", "More Shapebar", "Actions", "Formatting"};
    const std::pair<int, QString> entries[] = {{Cmd::ViewStandardBar, "Standard"},
                                               {Cmd::ViewShapesBar, "Shapebar"},
                                               {Cmd::ViewFormattingBar, "Formatting"},
                                               {Cmd::ViewActionsBar, "Actions"}};
    for (const auto &[id, own] : entries) {
        frame.runCommand(id);
        for (const QString &title : all)
            EXPECT_EQ(frame.toolBar(title)->isVisible(), title != own)
                << own.toStdString() << " hid " << title.toStdString();
        EXPECT_FALSE(frame.stateOf(id).checked);
        frame.runCommand(id);
        for (const QString &title : all)
            EXPECT_TRUE(frame.toolBar(title)->isVisible()) << own.toStdString();
    }
}

// Closing the program asks about every modified design in turn, each time it is tried:
// Cancel keeps the designs open, the next try asks again from the first.
TEST_F(FrameFixture, ExitAsksAboutEveryModifiedDesignEachTime)
{
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    CMainFrame frame(settings);
    frame.show();
    QList<QPointer<CChildFrame>> windows;
    // An unmodified design before them: a Cancel must keep it open too.
    frame.addDesignWindow(new CChildFrame(std::make_unique<CVellixDoc>(), settings));
    for (const char *name : {"first.dsgf", "second.dsgf"}) {
        auto *child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
        child->document().setPathName(dir.filePath(QString::fromLatin1(name)));
        child->document().setModified(true);
        frame.addDesignWindow(child);
        windows << child;
    }
    messages.scriptAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(messages.texts(), QStringList{"Save changes to first.dsgf?"}); // Cancel stops the Exit
    EXPECT_EQ(frame.mdiArea()->subWindowList().size(), 3);

    // A Cancel at the second design keeps the first, answered already, open and asked again.
    messages.clear();
    messages.scriptAnswer(PromptAnswer::No);
    messages.scriptAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(frame.mdiArea()->subWindowList().size(), 3);
    messages.clear();
    messages.scriptAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(windows[0]->close());
    EXPECT_EQ(messages.texts(), QStringList{"Save changes to first.dsgf?"});

    messages.clear();
    messages.scriptAnswer(PromptAnswer::Yes);
    messages.scriptAnswer(PromptAnswer::No);
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(messages.texts(), (QStringList{"Save changes to first.dsgf?", "Save changes to second.dsgf?"}));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("first.dsgf"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("second.dsgf"))));
    EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
}

// The size, position and zoom panes belong to the active design and are empty without one.
TEST_F(FrameFixture, StatusPanesFollowTheActiveDesignAndClearWithoutOne)
{
    RecordingPrompt messages;
    ScopedPrompt scope(messages);
    messages.setDefaultAnswer(PromptAnswer::No);
    CMainFrame frame(settings);
    frame.show();
    auto *big = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
    frame.addDesignWindow(big);
    big->document().addNewElement(createElement(ElementKind::Rectangle, {20, 20}, {100, 80}));
    big->view()->onCommand(Cmd::Zoom300);
    QTest::mouseMove(big->view()->viewport(), big->view()->toPixel({30, 30}));
    EXPECT_EQ(frame.paneText(StatusPane::Size), QStringLiteral("Size:80 x 60"));
    EXPECT_EQ(frame.paneText(StatusPane::Zoom), QStringLiteral("Zoom:300%"));
    // A resize shows at once, without a mouse move.
    CElement *e = big->document().selection().front();
    e->ResizeTo(20, 20, 120, 70);
    big->document().updateAllViews();
    EXPECT_EQ(frame.paneText(StatusPane::Size), QStringLiteral("Size:100 x 50"));
    e->ResizeTo(20, 20, 100, 80);
    big->document().updateAllViews();

    auto *other = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
    frame.addDesignWindow(other);
    frame.mdiArea()->setActiveSubWindow(frame.mdiArea()->subWindowList().last());
    QTest::qWait(1);
    EXPECT_EQ(frame.paneText(StatusPane::Size), QString());
    EXPECT_EQ(frame.paneText(StatusPane::Zoom), QStringLiteral("Zoom:100%"));
    frame.mdiArea()->setActiveSubWindow(frame.mdiArea()->subWindowList().first());
    QTest::qWait(1);
    EXPECT_EQ(frame.paneText(StatusPane::Size), QStringLiteral("Size:80 x 60"));

    frame.mdiArea()->closeAllSubWindows();
    QTest::qWait(1);
    for (StatusPane pane : {StatusPane::Position, StatusPane::Size, StatusPane::Zoom})
        EXPECT_EQ(frame.paneText(pane), QString()) << int(pane);
}

// The Window menu lists the open designs, numbered, the active one checked; its entries and
// the next/previous window keys switch between them.
TEST_F(FrameFixture, WindowMenuListsTheDesignsAndSwitchesBetweenThem)
{
    CMainFrame frame(settings);
    frame.show();
    for (const char *name : {"a.dsgf", "b.dsgf"}) {
        auto doc = std::make_unique<CVellixDoc>();
        doc->setPathName(dir.filePath(QString::fromLatin1(name))); // the window takes its title from it
        frame.addDesignWindow(new CChildFrame(std::move(doc), settings));
    }
    QMdiArea *area = frame.mdiArea();
    const QList<QMdiSubWindow *> subs = area->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    auto entries = [&frame] {
        Q_EMIT frame.windowMenu()->aboutToShow();
        QList<QAction *> list;
        for (QAction *a : frame.windowMenu()->actions())
            if (!a->isSeparator() && a->isCheckable())
                list << a;
        return list;
    };
    QList<QAction *> list = entries();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->text(), QStringLiteral("&1 a.dsgf"));
    EXPECT_EQ(list[1]->text(), QStringLiteral("&2 b.dsgf"));
    EXPECT_FALSE(list[0]->isChecked());
    EXPECT_TRUE(list[1]->isChecked()); // the window opened last is active

    list[0]->trigger();
    EXPECT_EQ(area->activeSubWindow(), subs[0]);
    list = entries(); // the menu is rebuilt each time it opens, not added to
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(list[0]->isChecked());

    EXPECT_TRUE(frame.nextWindowAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Tab)));
    EXPECT_TRUE(frame.nextWindowAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F6)));
    EXPECT_TRUE(frame.previousWindowAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)));
    frame.nextWindowAction()->trigger();
    EXPECT_EQ(area->activeSubWindow(), subs[1]);
    frame.previousWindowAction()->trigger();
    EXPECT_EQ(area->activeSubWindow(), subs[0]);
}

// Cascade keeps the windows large enough to work in (Qt's own made them about 300 x 230
// pixels), each one step right and down of the one behind it; Ctrl+W and Ctrl+F4 close the
// active design like File > Close.
TEST_F(FrameFixture, CascadeKeepsTheWindowsLargeAndCtrlF4ClosesOne)
{
    CMainFrame frame(settings);
    frame.resize(1200, 900);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    for (int i = 0; i < 3; ++i)
        frame.addDesignWindow(new CChildFrame(std::make_unique<CVellixDoc>(), settings));
    QMdiArea *area = frame.mdiArea();
    ASSERT_TRUE(frame.runCommand(Cmd::WindowCascade));
    const QSize room = area->viewport()->size();
    const QList<QMdiSubWindow *> stack = area->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 3);
    for (int i = 0; i < stack.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect g = stack[i]->geometry();
        EXPECT_FALSE(stack[i]->isMaximized());
        EXPECT_GE(g.width(), room.width() * 2 / 3);
        EXPECT_GE(g.height(), room.height() * 2 / 3);
        EXPECT_LE(g.right(), room.width());
        EXPECT_LE(g.bottom(), room.height());
        if (i > 0) {
            EXPECT_GT(g.left(), stack[i - 1]->geometry().left());
            EXPECT_GT(g.top(), stack[i - 1]->geometry().top());
        }
    }
    QApplication::setActiveWindow(&frame);
    area->setActiveSubWindow(stack.last());
    QTest::keyClick(area->activeSubWindow()->widget(), Qt::Key_F4, Qt::ControlModifier);
    QTest::qWait(1);
    EXPECT_EQ(area->subWindowList().size(), 2);
    // Ctrl+W too, which the window's own menu takes as well (the two made it ambiguous).
    area->setActiveSubWindow(area->subWindowList().last());
    QTest::keyClick(area->activeSubWindow()->widget(), Qt::Key_W, Qt::ControlModifier);
    QTest::qWait(1);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

// The keyboard reaches the Properties bar: F6 puts the focus on the first field of the page
// shown and brings it back to the design; Properties... goes to the bar the same way.
TEST_F(FrameFixture, F6AndPropertiesTakeTheKeyboardIntoThePropertiesBarAndBack)
{
    CMainFrame frame(settings);
    frame.resize(1200, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    auto *child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
    frame.addDesignWindow(child);
    CElement *box = child->document().addElement(createElement(ElementKind::Rectangle, {20, 20}, {100, 80}));
    child->view()->selectOnly(box);
    child->view()->showSingleSelected();
    child->view()->setFocus();
    QTest::qWait(1);
    ASSERT_TRUE(child->view()->hasFocus());
    EXPECT_TRUE(frame.nextPaneAction()->shortcuts().contains(QKeySequence(Qt::Key_F6)));

    frame.nextPaneAction()->trigger();
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(frame.propFrame()->isAncestorOf(focus));
    EXPECT_TRUE(frame.propFrame()->sheet()->currentWidget()->isAncestorOf(focus)) << "a field of the page";
    frame.nextPaneAction()->trigger();
    EXPECT_TRUE(child->view()->hasFocus());

    // Properties... shows a hidden bar and goes into it.
    frame.propFrame()->hide();
    EXPECT_TRUE(frame.runCommand(Cmd::Properties));
    EXPECT_TRUE(frame.propFrame()->isVisible());
    EXPECT_TRUE(frame.propFrame()->hasFocusInside());
    frame.nextPaneAction()->trigger();
    EXPECT_TRUE(child->view()->hasFocus());
}

// Switching windows shows the active design's selected element in the property sheet: the
// sheet kept the other design's element, and Apply then changed a design the user was not
// looking at.
TEST_F(FrameFixture, PropertySheetFollowsTheActiveDesign)
{
    CMainFrame frame(settings);
    frame.show();
    std::vector<CElement *> selected;
    for (int i = 0; i < 2; ++i) {
        auto *child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
        frame.addDesignWindow(child);
        CElement *e = child->document().addNewElement(createElement(ElementKind::Rectangle, {20, 20}, {100 + i, 80}));
        child->document().setSelection({e});
        child->view()->showSingleSelected();
        selected.push_back(e);
    }
    CModelessPropSheet *sheet = frame.propFrame()->sheet();
    EXPECT_EQ(sheet->element(), selected[1]);
    frame.mdiArea()->setActiveSubWindow(frame.mdiArea()->subWindowList().first());
    QTest::qWait(1);
    EXPECT_EQ(sheet->element(), selected[0]);
    frame.mdiArea()->setActiveSubWindow(frame.mdiArea()->subWindowList().last());
    QTest::qWait(1);
    EXPECT_EQ(sheet->element(), selected[1]);
}

TEST_F(FrameFixture, TheDataButtonsReachTheActiveDesign)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    CMainFrame frame(settings);
    frame.show();
    auto *child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
    frame.addDesignWindow(child);
    CVellixDoc &doc = child->document();
    DataTable table;
    table.columnCount = 1;
    table.rows = {{QStringLiteral("Name")}, {QStringLiteral("Ann")}};
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x::delimiter=,::hascolnames=yes"), table);
    doc.addElement(createElement(ElementKind::DbText, {0, 0}, {100, 30}));

    // The property page's and the tab strip's buttons ask first; No stops there.
    rec.setDefaultAnswer(PromptAnswer::No);
    Q_EMIT frame.propFrame()->sheet()->setDatabaseRequested();
    Q_EMIT child->tabView()->databaseSettingsClicked();
    EXPECT_EQ(rec.entries().size(), 2u);
    EXPECT_TRUE(rec.entries()[0].question);

    // The menu command asks nothing and shows the dialog on the design's source.
    rec.clear();
    QString shownFile;
    modaltest::whenShown<CBrowDataSource>([&](CBrowDataSource &d) {
        shownFile = d.selection().fileName();
        d.reject();
    });
    EXPECT_TRUE(frame.runCommand(Cmd::SetDatabase));
    EXPECT_EQ(shownFile, QStringLiteral("x"));

    // "Edit Image List" opens Add Images on the linked picture.
    CElement *picture =
        doc.insertLinkedPicture({false, QString(), {QStringLiteral(LABEL_FIXTURES "/pictures/pillow_hopper.bmp")}});
    ASSERT_TRUE(picture);
    int files = -1;
    modaltest::whenShown<CLinkedImageDlg>([&](CLinkedImageDlg &d) {
        files = int(d.editor().files().size());
        d.reject();
    });
    Q_EMIT frame.propFrame()->sheet()->editImageListRequested(picture);
    EXPECT_EQ(files, 1);
}

// With the keyboard focus in the Properties bar, the MDI area has no active window: the
// commands must still reach the design last active, and the window must not switch.
TEST_F(FrameFixture, CommandsFromThePropertiesBarReachTheDesignLastActive)
{
    CMainFrame frame(settings);
    frame.resize(1200, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QApplication::setActiveWindow(&frame);
    std::vector<CChildFrame *> children;
    for (int i = 0; i < 2; ++i) {
        auto *child = new CChildFrame(std::make_unique<CVellixDoc>(), settings);
        frame.addDesignWindow(child);
        child->document().addNewElement(createElement(ElementKind::Rectangle, {20, 20}, {100, 80}));
        child->document().clearSelection();
        children.push_back(child);
    }
    QMdiSubWindow *second = frame.mdiArea()->subWindowList().last();
    frame.mdiArea()->setActiveSubWindow(second);
    QTest::qWait(1);
    // The focus in the bar (a floating bar is a window of its own) leaves no design window
    // active.
    frame.propFrame()->show();
    frame.mdiArea()->setActiveSubWindow(nullptr);
    QTest::qWait(1);
    ASSERT_EQ(frame.mdiArea()->activeSubWindow(), nullptr);

    EXPECT_TRUE(frame.runCommand(Cmd::SelectAll));
    EXPECT_EQ(children[1]->document().selection().size(), 1u);
    EXPECT_TRUE(children[0]->document().selection().empty()) << "the command reached the other design";
    EXPECT_NE(frame.mdiArea()->activeSubWindow(), frame.mdiArea()->subWindowList().first()) << "the window switched";
}

// Opening a design and saving it without an edit must write back what it held: the view used
// to put the settings' shadow colour and length into every design it showed.
TEST_F(FrameFixture, AnUneditedSaveKeepsTheDesignsOwnValues)
{
    const QString path = dir.filePath(QStringLiteral("own.dsgf"));
    {
        CVellixDoc doc;
        doc.setShadowColor(0xFFC8C8C8);
        doc.setShadowLength(7);
        doc.addElement(createElement(ElementKind::Rectangle, {20, 20}, {100, 80}));
        ASSERT_TRUE(doc.onSaveDocument(path));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    auto doc = std::make_unique<CVellixDoc>();
    ASSERT_TRUE(doc->onOpenDocument(path));
    CChildFrame child(std::move(doc), settings); // the settings' shadow is 0xFFC0C0C0, length 5
    ASSERT_TRUE(child.document().onSaveDocument(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(child.document().shadowColor(), 0xFFC8C8C8u);
}

namespace {
// What a main frame offers: each menu's entries (submenus opened), each toolbar with its area
// and entries, the status bar's panes and the Properties bar.
QStringList frameOutline(CMainFrame &frame)
{
    QStringList out;
    std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &path) {
        for (QAction *a : menu->actions()) {
            const QString entry = path + QLatin1Char('>') + (a->isSeparator() ? QStringLiteral("-") : a->text());
            out << entry + (a->isVisible() ? QString() : QStringLiteral(" (hidden)")) +
                       (a->shortcut().isEmpty() ? QString() : QLatin1Char(' ') + a->shortcut().toString());
            if (a->menu())
                walk(a->menu(), entry);
        }
    };
    for (QAction *top : frame.menuBar()->actions())
        walk(top->menu(), top->text());
    for (QToolBar *bar : frame.findChildren<QToolBar *>()) {
        QString entries;
        for (QAction *a : bar->actions())
            entries += a->isSeparator() ? QStringLiteral("|") : a->text() + QLatin1Char(',');
        out << QStringLiteral("bar %1 at %2: %3").arg(bar->windowTitle()).arg(int(frame.toolBarArea(bar))).arg(entries);
    }
    out << QStringLiteral("panes %1").arg(frame.statusBar()->findChildren<QLabel *>().size());
    out << QStringLiteral("properties %1").arg(frame.propertiesBar() ? frame.propertiesBar()->windowTitle() : "none");
    return out;
}
} // namespace

// The program's start shows the window with its menu titles first and builds the rest after
// the first paint: once built, it offers exactly what a frame built whole offers, the recent
// designs given before the build included.
TEST_F(FrameFixture, AFrameBuiltAfterItsFirstPaintEndsAsAWholeOne)
{
    const QStringList recent{dir.filePath(QStringLiteral("a.dsgf")), dir.filePath(QStringLiteral("b.dsgf"))};
    CMainFrame whole(settings);
    whole.setRecentFiles(recent);
    const QStringList expected = frameOutline(whole);
    ASSERT_GT(expected.size(), 100);

    CMainFrame staged(settings, nullptr, CMainFrame::Build::FirstPaintFirst);
    staged.setRecentFiles(recent);
    EXPECT_FALSE(staged.isBuilt());
    staged.show(); // the program shows the frame, then adds its first texts
    EXPECT_EQ(staged.findChild<QMenuBar *>(), nullptr);
    staged.addFirstFrameTexts();
    EXPECT_TRUE(staged.menuBar()->isVisible());
    EXPECT_TRUE(staged.statusBar()->isVisible());
    QStringList titles;
    for (QAction *top : staged.menuBar()->actions()) {
        titles << top->text();
        EXPECT_TRUE(top->menu()->actions().isEmpty()) << top->text().toStdString();
    }
    QStringList wholeTitles;
    for (QAction *top : whole.menuBar()->actions())
        wholeTitles << top->text();
    EXPECT_EQ(titles, wholeTitles);
    EXPECT_EQ(staged.statusBar()->currentMessage(), QStringLiteral("Ready"));
    EXPECT_EQ(staged.size(), whole.size()) << "placed before it shows";
    EXPECT_EQ(staged.action(Cmd::FileNew), nullptr);
    EXPECT_EQ(staged.toolBar(QStringLiteral("Standard")), nullptr);
    staged.updateCommandStates(); // a command update before the build finds nothing to update

    staged.completeBuild();
    staged.completeBuild(); // once only
    EXPECT_TRUE(staged.isBuilt());
    EXPECT_EQ(frameOutline(staged), expected);
    EXPECT_TRUE(staged.runCommand(Cmd::ViewStatusBar));
}

// Bars the user moved come back where they were left when the frame is built after its
// first paint, as when it is built whole.
TEST_F(FrameFixture, AFrameBuiltAfterItsFirstPaintPutsTheBarsWhereTheyWereLeft)
{
    {
        CMainFrame before(settings);
        before.show();
        before.addToolBar(Qt::RightToolBarArea, before.toolBar(QStringLiteral("Formatting")));
        settings.raw().setValue(QStringLiteral("MainFrame/Layout"), before.saveState(1));
    }
    CMainFrame staged(settings, nullptr, CMainFrame::Build::FirstPaintFirst);
    staged.show();
    staged.addFirstFrameTexts();
    QTest::qWait(20);
    staged.completeBuild();
    QToolBar *formatting = staged.toolBar(QStringLiteral("Formatting"));
    ASSERT_TRUE(formatting);
    EXPECT_EQ(staged.toolBarArea(formatting), Qt::RightToolBarArea);
    EXPECT_TRUE(formatting->isVisible());
    EXPECT_EQ(staged.toolBarArea(staged.toolBar(QStringLiteral("Standard"))), Qt::TopToolBarArea);
    EXPECT_TRUE(staged.propertiesBar()->isVisible());
}
