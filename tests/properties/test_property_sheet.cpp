// The property sheet over a document: page sets, applying through each page as one step,
// the controls that enable others, texts and data fields.
#include "PropertySheetFixture.h"

#include "properties/CColorPickerCombo.h"
#include "properties/CFontPage.h"
#include "properties/CGradientPatternCbo.h"
#include "properties/CPropLine.h"
#include "properties/CPropShape.h"
#include "properties/CPropShapeGeneral.h"
#include "properties/CPropText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

namespace {
// Lists the page titles in the order the sheet gives its pages, so comparing the lists checks the
// order as well as the set.
QStringList titles(const CModelessPropSheet &sheet)
{
    QStringList t;
    for (CPropPage *p : sheet.shownPages())
        t << p->title();
    return t;
}

// Chooses an entry the way a user does (the choice is announced as "activated").
void choose(QComboBox *combo, int index)
{
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand once the index is in place.
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}
} // namespace

TEST_F(PropertySheetFixture, PageSetsFollowTheElementKind)
{
    // Before any element is shown the sheet has one page titled "Properties", and a tab bar for a
    // single page stays hidden.
    EXPECT_EQ(titles(sheet), QStringList{QStringLiteral("Properties")});
    EXPECT_FALSE(sheet.tabBar()->isVisible());
    struct Case {
        int16_t kind;
        QStringList pages;
    };
    const QStringList shape{QStringLiteral("General"), QStringLiteral("Pattern")};
    const QStringList text{QStringLiteral("Text"), QStringLiteral("Font")};
    // The elements pile up in the same document and the sheet goes straight from one to the next,
    // so this also covers the change between page sets without a blank sheet in between.
    for (const Case &c :
         {Case{ElementKind::Line, {QStringLiteral("Line")}}, Case{ElementKind::Text, text},
          Case{ElementKind::DbText, text}, Case{ElementKind::Rectangle, shape}, Case{ElementKind::ShapeSun, shape},
          Case{ElementKind::FreehandLine, shape}, Case{ElementKind::ClosedCurve, shape},
          Case{ElementKind::Barcode, {QStringLiteral("Barcode")}}}) {
        show(c.kind);
        EXPECT_EQ(titles(sheet), c.pages) << c.kind;
        EXPECT_EQ(sheet.currentIndex(), 0);
    }
    // A null element is allowed and returns the sheet to its blank page.
    sheet.showElement(&doc, nullptr);
    EXPECT_EQ(sheet.pageSet(), PropertyPages::Blank);
}

TEST_F(PropertySheetFixture, EachPageAppliesAsOneStepThatUndoTakesBack)
{
    // `change` works a control the way a user would and `changed` looks for the result. The check
    // takes the element as an argument because it runs twice, on the edited element and on the one
    // the undo brings back.
    struct Case {
        const char *what;
        int16_t kind;
        std::function<void()> change;
        std::function<bool(const CElement *)> changed;
    };
    // The colour and dash cases choose by index and expect a fixed stored value, so they depend on
    // the order of the entries in each combo. Reordering a palette breaks them even when applying
    // still works.
    const Case cases[] = {
        {"General width", ElementKind::Rectangle, [&] { type(sheet.generalPage()->width(), QStringLiteral("40")); },
         [](const CElement *e) { return e->GetBounds().width() == 40; }},
        {"Pattern fill colour", ElementKind::Circle, [&] { choose(sheet.patternPage()->fillColor(), 3); },
         [](const CElement *e) { return e->m_fillColor == 0xFFFF0000; }},
        {"Pattern dash style", ElementKind::Circle, [&] { choose(sheet.patternPage()->borderStyle(), 3); },
         [](const CElement *e) { return e->m_dashStyle == 3; }},
        {"Line direction", ElementKind::Line, [&] { sheet.linePage()->direction(2)->click(); },
         [](const CElement *e) { return e->m_lineDirection == 2; }},
        {"Line width spin", ElementKind::Line, [&] { QTest::keyClick(sheet.linePage()->lineWidth(), Qt::Key_Up); },
         [](const CElement *e) { return e->m_lineWidth == 2; }},
        {"Text text", ElementKind::Text, [&] { type(sheet.textPage()->text(), QStringLiteral("Hello")); },
         [](const CElement *e) { return e->m_text == QStringLiteral("Hello"); }},
        {"Text alignment", ElementKind::Text, [&] { sheet.textPage()->secondAlign(1)->click(); },
         [](const CElement *e) { return e->m_hAlign == 1; }},
        {"Font underline", ElementKind::Text, [&] { sheet.fontPage()->underline()->click(); },
         [](const CElement *e) { return e->m_font.underline == 1; }},
        {"Font colour", ElementKind::Text, [&] { choose(sheet.fontPage()->color(), 8); },
         [](const CElement *e) { return e->m_textColor == 0xFF0000FF; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the design and the undo history left by the previous case.
        doc.deleteContents();
        CElement *e = show(c.kind);
        const int before = doc.elementCount();
        // Adding the element through show() records no step. The history must be empty here, or
        // the check after the undo could not tell one step from several.
        ASSERT_FALSE(doc.canUndo());
        c.change();
        EXPECT_TRUE(c.changed(e));
        EXPECT_TRUE(doc.isModified());
        ASSERT_TRUE(doc.canUndo());
        doc.undo();
        // One undo used up the whole history, so the change was recorded as exactly one step.
        EXPECT_FALSE(doc.canUndo()) << "one step";
        EXPECT_EQ(doc.elementCount(), before);
        // The element is fetched from the document again because the undo took the one behind `e`
        // out of the design; that pointer must not be used from here on. The new element is the
        // last one, hence before - 1.
        EXPECT_FALSE(c.changed(doc.elementAt(before - 1)));
        EXPECT_EQ(sheet.pageSet(), PropertyPages::Blank) << "the element shown left the design";
    }
}

TEST_F(PropertySheetFixture, SheetFollowsChangesMadeElsewhere)
{
    CElement *e = show(ElementKind::Rectangle);
    // The point is the new corner and not a distance: the left edge was at 20, and an offset of 70
    // would have given 90. No reload() follows, so the sheet has to hear of the move from the
    // document.
    doc.moveElements({{e, QPoint(70, 80)}});
    EXPECT_EQ(sheet.generalPage()->left()->text(), QStringLiteral("70"));
    doc.select(e);
    doc.deleteSelection();
    // The sheet must let go of a deleted element, or its controls would go on editing something
    // that has left the design.
    EXPECT_EQ(sheet.pageSet(), PropertyPages::Blank);
}

TEST_F(PropertySheetFixture, TransparentFillDisablesFillAndShadow)
{
    CElement *e = show(ElementKind::Rectangle);
    CPropShape *page = sheet.patternPage();
    sheet.setCurrentWidget(page);
    // The controls that make no sense without a fill. The border is not among them and is checked
    // separately at the end.
    const QList<QWidget *> dependent{page->shadow(), page->fillColor(), page->patternColor(), page->fillPattern()};
    for (QWidget *w : dependent)
        EXPECT_TRUE(w->isEnabled());
    // A rectangle has no list of pictures, so this button is off whatever the fill.
    EXPECT_FALSE(page->editImageList()->isEnabled());
    page->transparent()->click();
    EXPECT_EQ(e->m_transparentFill, 1);
    for (QWidget *w : dependent)
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(page->borderColor()->isEnabled());
}

TEST_F(PropertySheetFixture, PicturesAndFreeformLinesHaveNoFillControls)
{
    // These kinds have no fill to switch off, so the same controls are disabled from the start,
    // together with the transparent box itself.
    for (int16_t kind : {ElementKind::BtImage, ElementKind::DBImage, ElementKind::FreehandLine}) {
        show(kind);
        CPropShape *page = sheet.patternPage();
        for (QWidget *w : std::initializer_list<QWidget *>{page->fillColor(), page->patternColor(), page->fillPattern(),
                                                           page->transparent(), page->shadow()})
            EXPECT_FALSE(w->isEnabled()) << kind;
        // Only the picture that takes its files from a list can have that list edited; the other
        // picture kind keeps the button disabled.
        EXPECT_EQ(page->editImageList()->isEnabled(), kind == ElementKind::DBImage);
        EXPECT_TRUE(page->borderColor()->isEnabled());
    }
}

TEST_F(PropertySheetFixture, LockDisablesThePositionFieldsWithoutAStep)
{
    CElement *e = show(ElementKind::Rectangle);
    CPropShapeGeneral *page = sheet.generalPage();
    page->lock()->click();
    EXPECT_EQ(e->m_locked, 1);
    // The lock is stored in the element at once but leaves nothing to undo, unlike the other
    // controls of the page.
    EXPECT_FALSE(doc.canUndo());
    for (QWidget *w :
         std::initializer_list<QWidget *>{page->left(), page->top(), page->width(), page->height(), page->rotation()})
        EXPECT_FALSE(w->isEnabled());

    // The Text and Line pages have lock boxes of their own. One field stands for the rest on each.
    CElement *t = show(ElementKind::Text);
    sheet.textPage()->lock()->click();
    EXPECT_EQ(t->m_locked, 1);
    EXPECT_FALSE(sheet.textPage()->rotation()->isEnabled());
    CElement *l = show(ElementKind::Line);
    sheet.linePage()->lock()->click();
    EXPECT_EQ(l->m_locked, 1);
    EXPECT_FALSE(sheet.linePage()->bound(2)->isEnabled());
}

TEST_F(PropertySheetFixture, SpinsKeepTheirRanges)
{
    CElement *shape = show(ElementKind::Rectangle);
    QSpinBox *border = sheet.patternPage()->borderWidth();
    EXPECT_EQ(border->minimum(), 0);
    EXPECT_EQ(border->maximum(), 20);
    // The spin is at its maximum, so Up has no step left and 20 is stored, not 21.
    border->setValue(20);
    QTest::keyClick(border, Qt::Key_Up);
    EXPECT_EQ(shape->m_lineWidth, 20);
    // The range belongs to the control and not to the element, so it can be read while a rectangle
    // is shown. A line needs a width of at least 1, whereas a border may be 0.
    QSpinBox *line = sheet.linePage()->lineWidth();
    EXPECT_EQ(line->minimum(), 1);
    EXPECT_EQ(line->maximum(), 30);
    EXPECT_EQ(sheet.patternPage()->borderStyle()->count(), 5);
    EXPECT_EQ(sheet.patternPage()->borderStyle()->itemText(4), QStringLiteral("Dash Dot Dot"));
}

TEST_F(PropertySheetFixture, AWidthOutsideTheSpinIsKeptUntilChanged)
{
    CElement *e = show(ElementKind::Line);
    e->m_lineWidth = 0; // from a file: not a width the spin offers
    // The width was written straight into the element, past the document, so the sheet has to be
    // told to read it again.
    sheet.reload();
    // The spin starts at 1 and cannot show the stored 0. If applying the direction wrote every
    // control back, the width would silently become 1.
    sheet.linePage()->direction(1)->click();
    EXPECT_EQ(e->m_lineDirection, 1);
    EXPECT_EQ(e->m_lineWidth, 0);
}

TEST_F(PropertySheetFixture, ALongTextIsCutWithTheMessage)
{
    CElement *e = show(ElementKind::Text);
    CTextBox *edit = sheet.textPage()->text();
    // The clipboard holds 300 characters, 45 more than the limit. They are pasted because one
    // paste brings the whole text in at once and gives one message.
    QGuiApplication::clipboard()->setText(QString(300, QLatin1Char('w')));
    edit->setFocus();
    edit->selectAll();
    edit->paste();
    // The message comes with the paste, before Enter is pressed, and the box already holds the
    // shortened text; Enter then stores those 255 characters.
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].text, QStringLiteral("Text is too long, it will be truncated to 255 characters."));
    EXPECT_EQ(edit->text().size(), 255);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(e->m_text, QString(255, QLatin1Char('w')));
}

// Enter applies and the caret stays where it was (it jumped to the start, so typing went in
// front); Shift+Enter starts a new line, stored as the element's line break.
TEST_F(PropertySheetFixture, TheTextBoxTakesSeveralLinesAndKeepsTheCaret)
{
    CElement *e = show(ElementKind::Text);
    CTextBox *box = sheet.textPage()->text();
    type(box, QStringLiteral("Ann"));
    EXPECT_EQ(e->m_text, QStringLiteral("Ann"));
    // The caret stands after the third letter, so text typed next is added at the end.
    EXPECT_EQ(box->textCursor().position(), 3);
    EXPECT_TRUE(box->hasFocus());
    // Return with Shift only breaks the line in the box; the element keeps "Ann" until a plain
    // Return.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(box, QStringLiteral("Oslo"));
    EXPECT_EQ(e->m_text, QStringLiteral("Ann")) << "a line break is no Enter";
    QTest::keyClick(box, Qt::Key_Return);
    // The element stores the break as two characters, carriage return and line feed, while the box
    // uses a single line feed. The text is converted on the way in and out.
    EXPECT_EQ(e->m_text, QStringLiteral("Ann\r\nOslo"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Ann\nOslo"));
    // The caret counts the box's text, where the break is one character: 3 + 1 + 4 = 8. Counting
    // the stored form would give 9.
    EXPECT_EQ(box->textCursor().position(), 8);
    QTest::keyClicks(box, QStringLiteral("!"));
    // Key_Enter is the keypad key and Key_Return the main one; both must apply.
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(e->m_text, QStringLiteral("Ann\r\nOslo!"));

    // A text read from a file comes back as it was when only something else changes.
    doc.deleteContents();
    // The element is taken anew because deleteContents() removed the previous one.
    e = show(ElementKind::Text);
    // A bare line feed is not the form the box stores. It must survive a change of alignment,
    // which means that text nobody edited is not written back in converted form.
    e->m_text = QStringLiteral("a\nb");
    sheet.reload();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a\nb"));
    sheet.textPage()->secondAlign(2)->click();
    EXPECT_EQ(e->m_hAlign, 2);
    EXPECT_EQ(e->m_text, QStringLiteral("a\nb"));
}

TEST_F(PropertySheetFixture, TextAndDatabaseTextShowTheirOwnControls)
{
    DataTable table;
    table.rows = {{QStringLiteral("Name"), QStringLiteral("City")}, {QStringLiteral("Ann"), QStringLiteral("Oslo")}};
    table.columnCount = 2;
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv"), table);
    CPropText *page = sheet.textPage();

    show(ElementKind::Text);
    EXPECT_EQ(page->caption()->text(), QStringLiteral("Enter Text: (Use [#num#] for counter)"));
    // isVisible() is true only if the sheet and the page are on screen too. That holds because the
    // fixture shows the sheet and a newly shown element opens on its first page, here Text.
    EXPECT_TRUE(page->text()->isVisible());
    EXPECT_FALSE(page->dataField()->isVisible());
    page->help()->click();
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(
        messages.entries()[0].text.startsWith(QStringLiteral("You can use [#num#] in your normal text element \n")));
    EXPECT_EQ(messages.entries()[0].icon, PromptIcon::Information);

    CElement *merged = show(ElementKind::DbText);
    merged->m_columnList = QStringLiteral("0-1");
    merged->m_text = QStringLiteral("<<Name>>+<<City>>");
    // The columns were set after show() had already loaded the page, so the element is shown again
    // to bring them into the controls.
    sheet.showElement(&doc, merged);
    EXPECT_EQ(page->caption()->text(), QStringLiteral("Select Data Field:"));
    EXPECT_FALSE(page->text()->isVisible());
    EXPECT_FALSE(page->help()->isVisible());
    EXPECT_TRUE(page->dataField()->isVisible());
    EXPECT_TRUE(page->addDataSource()->isVisible());
    // One entry for each of the table's two columns.
    EXPECT_EQ(page->dataField()->count(), 2);
    EXPECT_EQ(page->dataField()->currentIndex(), -1) << "a merged element names no single field";
    // A change on the Font page must not write the empty field choice back, or the joined columns
    // "0-1" would be lost.
    sheet.fontPage()->strikeOut()->click();
    EXPECT_EQ(merged->m_font.strikeOut, 1);
    EXPECT_EQ(merged->m_columnList, QStringLiteral("0-1"));

    // A real choice does replace the joined list: entry 1 becomes the column list "1", and the
    // placeholder text is rebuilt from that column's name.
    choose(page->dataField(), 1);
    EXPECT_EQ(merged->m_columnList, QStringLiteral("1"));
    EXPECT_EQ(merged->m_text, QStringLiteral("<<City>>"));
}

TEST_F(PropertySheetFixture, PlaceVerticallySwapsTheGroupTitlesNotTheValues)
{
    CElement *e = show(ElementKind::Text);
    CPropText *page = sheet.textPage();
    EXPECT_EQ(page->firstGroup()->title(), QStringLiteral("Vertical Align"));
    EXPECT_EQ(page->firstAlign(1)->text(), QStringLiteral("Middle"));
    // Turning the text exchanges the captions of both groups and their buttons, while each group
    // goes on editing the same member.
    page->vertical()->click();
    EXPECT_EQ(e->m_verticalText, 1);
    EXPECT_EQ(page->firstGroup()->title(), QStringLiteral("Horizontal Align"));
    EXPECT_EQ(page->secondGroup()->title(), QStringLiteral("Vertical Align"));
    EXPECT_EQ(page->firstAlign(2)->text(), QStringLiteral("Right"));
    EXPECT_EQ(page->secondAlign(0)->text(), QStringLiteral("Top"));
    // The button now reads "Right" but still writes 2 to m_vAlign. Anyone moving the captions must
    // leave this link between group and member alone.
    page->firstAlign(2)->click();
    EXPECT_EQ(e->m_vAlign, 2) << "the first group edits the vertical alignment member";
    page->vertical()->click();
    EXPECT_EQ(page->firstGroup()->title(), QStringLiteral("Vertical Align"));
}

TEST_F(PropertySheetFixture, FontPageShowsAndRebuildsTheLogicalFont)
{
    CElement *e = show(ElementKind::Text);
    CFontPage *page = sheet.fontPage();
    // Set directly in the element, so nothing shows until reload(). Weight and italic are separate
    // members that the page joins into one style name: 700 with italic reads "Bold Italic".
    e->m_font.height = 16;
    e->m_font.weight = 700;
    e->m_font.italic = 1;
    sheet.reload();
    EXPECT_EQ(page->size()->currentText(), QStringLiteral("16")) << "a stored height shows as the size it prints at";
    EXPECT_EQ(page->style()->currentText(), QStringLiteral("Bold Italic"));
    EXPECT_EQ(page->face()->currentText(), QStringLiteral("Arial Narrow")) << "a face not installed is kept";
    // Entry 1 is bold without italic, so the weight stays 700 and only the italic flag is cleared.
    // The sample text has to follow at once.
    choose(page->style(), 1);
    EXPECT_EQ(e->m_font.weight, 700);
    EXPECT_EQ(e->m_font.italic, 0);
    EXPECT_TRUE(page->sample()->font().bold());
    EXPECT_EQ(page->sample()->text(), QStringLiteral("Ab"));
    const int dejavu = page->face()->findText(QStringLiteral("DejaVu Sans"));
    // findText() returns -1 for a missing entry. The test needs this font installed and stops here
    // rather than choosing an index that does not exist.
    ASSERT_GE(dejavu, 0);
    choose(page->face(), dejavu);
    EXPECT_EQ(e->m_font.faceName, QStringLiteral("DejaVu Sans"));
}

TEST(FontPage, ListsEveryInstalledFamilyOnce)
{
    const QStringList families = CFontPage::installedFamilies();
    // A set drops duplicates, so equal sizes mean that no family is listed twice.
    EXPECT_EQ(families.size(), QSet<QString>(families.begin(), families.end()).size());
    EXPECT_TRUE(families.contains(QStringLiteral("Liberation Sans Narrow")));
    // Qt adds the foundry in square brackets when several foundries offer the same family; such
    // names must not reach the list.
    for (const QString &f : families)
        EXPECT_FALSE(f.contains(QLatin1Char('['))) << f.toStdString();
}

TEST_F(PropertySheetFixture, TabFollowsTheLayoutAndLeavingAFieldApplies)
{
    CElement *e = show(ElementKind::Rectangle);
    // Keyboard focus exists only in the active window. Without it QApplication::focusWidget() may
    // return null and the Tab presses below would have no target.
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    CPropShapeGeneral *page = sheet.generalPage();
    const QList<QWidget *> order{page->left(),     page->top(),  page->width(), page->height(),
                                 page->rotation(), page->lock(), page->apply()};
    page->left()->setFocus();
    page->left()->selectAll();
    QTest::keyClicks(page->left(), QStringLiteral("55"));
    // Starts at 1 because the left field already has the focus. Each Tab goes to whichever widget
    // holds the focus at that moment, so one wrong stop shows up in the steps after it too.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
    // Enter was not pressed, so 55 can only have been stored by the focus leaving the field.
    EXPECT_EQ(e->GetBounds().left, 55) << "Tab out of the field applied it";
}

TEST_F(PropertySheetFixture, ShowingTheSameElementAgainKeepsThePage)
{
    CElement *e = show(ElementKind::Rectangle);
    sheet.setCurrentWidget(sheet.patternPage());
    // Showing the same element again must refresh the pages without throwing the user back to the
    // first tab.
    sheet.showElement(&doc, e);
    EXPECT_EQ(sheet.currentWidget(), sheet.patternPage());
    show(ElementKind::Circle);
    EXPECT_EQ(sheet.currentWidget(), sheet.generalPage()) << "another element starts on its first page";
}
