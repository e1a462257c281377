/*
 * Tests the general options from the rules up to the whole program. The first tests pass values
 * through load and apply, which translate between the stored settings and the dialog's list
 * indexes. The next checks that the page widget shows and returns those values, and the last opens
 * the dialog from a running application and looks at what reaches QSettings.
 */
#include "app/OptionsGeneral.h"
#include "app/ui/COptionsGeneral.h"
#include "app/ui/CVellixApp.h"
#include "document/CVellixDoc.h"
#include "elements/Shapes.h"
#include "properties/CColorPickerCombo.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

// Each case makes a full round trip. The index is the stored length divided by 3 and held within 0
// to 3, so 7 shows as step 2 and is written back as 6, while 40 ends at 9 and -5 at 0.
TEST(OptionsGeneral, ShadowLengthIsShownAsAStepAndWrittenBackAsThreeTimesIt)
{
    const struct {
        int stored, index, written;
    } cases[] = {{0, 0, 0}, {3, 1, 3}, {7, 2, 6}, {9, 3, 9}, {40, 3, 9}, {-5, 0, 0}};
    for (const auto &c : cases) {
        CVellixDoc doc;
        doc.setShadowLength(c.stored);
        ViewOptions view;
        bool inner = false;
        const OptionsGeneral::Values v = OptionsGeneral::load(doc, view, inner);
        EXPECT_EQ(v.shadowLengthIndex, c.index) << c.stored;
        OptionsGeneral::apply(v, doc, view, inner);
        EXPECT_EQ(doc.shadowLength(), c.written) << c.stored;
        EXPECT_EQ(view.shadowLength, c.written) << c.stored;
    }
}

// Matching is by leading text, not by number: 10 selects "100" at index 4, and 1 selects "12"
// because that entry comes first. A size without a match gives -1 and is kept, as 30 shows, but 0
// is replaced by 40.
TEST(OptionsGeneral, GridSizeSelectsTheFirstEntryBeginningWithIt)
{
    const struct {
        int stored, index, afterOk;
    } cases[] = {{12, 0, 12}, {40, 2, 40}, {100, 4, 100}, {10, 4, 100}, {1, 0, 12}, {30, -1, 30}, {0, -1, 40}};
    for (const auto &c : cases) {
        CVellixDoc doc;
        ViewOptions view;
        view.gridSize = c.stored;
        bool inner = false;
        const OptionsGeneral::Values v = OptionsGeneral::load(doc, view, inner);
        EXPECT_EQ(v.gridSizeIndex, c.index) << c.stored;
        OptionsGeneral::apply(v, doc, view, inner);
        EXPECT_EQ(view.gridSize, c.afterOk) << c.stored;
    }
}

TEST(OptionsGeneral, OkWritesTheSideShownTheShadowOfEveryElementAndTurnsTheTipOn)
{
    CVellixDoc doc;
    doc.setFrontColor(0xFFFFFFFF);
    doc.setBackColor(0xFF00FF00);
    // With side 2 current, the background colour is loaded from and written to the back; the front
    // is given another colour so that a mix-up would show.
    doc.setCurrentSide(2);
    // The document owns the element; the plain pointer is good only while doc lives.
    CElement *e = doc.addElement(std::make_unique<CRectangle>(QPoint(0, 0), QPoint(50, 50)));
    ViewOptions view;
    // The tip is stored as off, yet load is expected to offer it ticked, so OK turns it on unless
    // the user clears it.
    view.showTip = 0;
    bool inner = false;
    OptionsGeneral::Values v = OptionsGeneral::load(doc, view, inner);
    EXPECT_EQ(v.backgroundColor, 0xFF00FF00u);
    EXPECT_TRUE(v.showTip);
    v.backgroundColor = 0xFF0000FF;
    v.shadowColor = 0xFF112233;
    v.shadowLengthIndex = 1;
    v.displayGrid = true;
    v.gridType = 0;
    v.innerBorder = true;
    OptionsGeneral::apply(v, doc, view, inner);
    EXPECT_EQ(doc.backColor(), 0xFF0000FFu);
    EXPECT_EQ(doc.frontColor(), 0xFFFFFFFFu);
    EXPECT_EQ(e->m_shadowColor, 0xFF112233u);
    // Step 1 is written to the existing element as an offset of 3.
    EXPECT_EQ(e->m_shadowOffset, 3);
    EXPECT_EQ(view.shadowColor, 0xFF112233u);
    EXPECT_EQ(view.showTip, 1);
    EXPECT_EQ(view.displayGrid, 1);
    EXPECT_EQ(view.gridType, 0);
    EXPECT_TRUE(inner);
    EXPECT_TRUE(doc.isModified());
}

TEST(COptionsGeneral, PageShowsAndReturnsItsValuesAndTheGridControlsFollowTheCheckBox)
{
    COptionsGeneral page;
    OptionsGeneral::Values in;
    in.shadowColor = 0xFFFF0000;
    in.shadowLengthIndex = 2;
    in.backgroundColor = 0xFF123456; // none of the named colours: "More..." holds it
    in.displayGrid = false;
    in.gridColor = 0xFF000000;
    in.gridSizeIndex = 3;
    in.gridType = 0;
    in.innerBorder = true;
    in.showTip = true;
    page.load(in);
    EXPECT_EQ(page.shadowLength()->currentText(), QStringLiteral("Medium"));
    EXPECT_EQ(page.gridSize()->currentText(), QStringLiteral("60"));
    EXPECT_FALSE(page.gridColor()->isEnabled());
    EXPECT_FALSE(page.gridSize()->isEnabled());
    // The grid starts switched off with its controls disabled. Clicking works as it does for a
    // user, so the enabled state must follow, and values() must later report the grid as on.
    page.displayGrid()->click();
    EXPECT_TRUE(page.gridColor()->isEnabled());
    EXPECT_TRUE(page.gridSize()->isEnabled());
    const OptionsGeneral::Values out = page.values();
    EXPECT_EQ(out.backgroundColor, 0xFF123456u);
    EXPECT_EQ(out.shadowColor, 0xFFFF0000u);
    EXPECT_EQ(out.shadowLengthIndex, 2);
    EXPECT_TRUE(out.displayGrid);
    EXPECT_EQ(out.gridSizeIndex, 3);
    EXPECT_EQ(out.gridType, 0);
    EXPECT_TRUE(out.innerBorder);
}

// A double click on an empty part of the design opens Options; OK stores the seven values.
TEST(OptionsCommand, DoubleClickOnTheEmptyDesignOpensOptionsAndOkStoresTheSettings)
{
    CVellixApp::setApplicationNames();
    CVellixApp app;
    // Returning no choice stands in for the dialog, so the test does not wait for someone to
    // answer it.
    app.setNewPublicationDialog([] { return std::nullopt; });
    ASSERT_TRUE(app.initInstance(QString()));
    QSettings settings(QStringLiteral("Orvanite"), QStringLiteral("Tessellator"));
    // Set to 0 first, so the 1 read back later can only come from OK.
    settings.setValue(QStringLiteral("Options/ShowTip"), 0);
    int opened = 0;
    // The runner takes the place of showing the dialog: it gets the sheet, changes it and returns
    // the result. Both returns are cast to int so that the lambda has one return type.
    app.setDialogRunner([&](QDialog &dialog) {
        auto *sheet = qobject_cast<COptionsSheet *>(&dialog);
        // An ASSERT cannot be used in a lambda that returns a value, so the null case is left by
        // hand.
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return int(QDialog::Rejected);
        ++opened;
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Options"));
        EXPECT_TRUE(sheet->page()->showTip()->isChecked());
        // Index 0 is the entry 12, the grid size expected in the settings and in the view below.
        sheet->page()->gridSize()->setCurrentIndex(0);
        return int(QDialog::Accepted);
    });
    CChildFrame *frame = qobject_cast<CChildFrame *>(app.mainFrame()->mdiArea()->currentSubWindow()->widget());
    ASSERT_NE(frame, nullptr);
    CVellixView *view = frame->view();
    // The position is given in document units and converted, so it stays right whatever the zoom
    // and scroll are.
    const QPoint empty = view->toPixel(QPoint(200, 100));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, empty);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    settings.sync();
    EXPECT_EQ(settings.value(QStringLiteral("Options/ShowTip")).toInt(), 1);
    EXPECT_EQ(settings.value(QStringLiteral("Options/GridSize")).toInt(), 12);
    EXPECT_EQ(view->options().gridSize, 12);
    EXPECT_TRUE(frame->document().isModified());

    // The Tools command does the same; Cancel changes nothing.
    app.setDialogRunner([&](QDialog &) {
        ++opened;
        return int(QDialog::Rejected);
    });
    // OK has marked the document as modified; the flag is cleared so that a change made by the
    // cancelled dialog would be seen.
    frame->document().setModified(false);
    EXPECT_TRUE(app.mainFrame()->runCommand(Cmd::Options));
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(frame->document().isModified());
    app.onAppExit();
}
