/*
 * Checks the path from the choices in the new publication dialog to a finished document.
 * NewPublication::accept turns Choices and the stock catalogue into a Result or refuses them with
 * a message, and apply then fills a document from that Result and returns the zoom to start with.
 * The helpers for enabling controls, captions and preview size are checked on their own. The last
 * test also follows the chosen stock into the document and back out through DesignStock.
 */
#include "setup/NewPublication.h"

#include "SetupTestSupport.h"
#include "elements/LineElements.h"
#include "elements/PictureElements.h"
#include "platform/IPrompt.h"
#include "setup/DesignStock.h"
#include "setup/StockCatalogue.h"

#include <gtest/gtest.h>

using namespace NewPublication;

namespace {
// Choices for a typed size: stock entry 0 means a size of one's own, while entries from 1 on are
// the catalogue rows of the kind. The texts stay as typed, so accept does the parsing.
Choices custom(const char *width, const char *height, bool cm = false)
{
    Choices c;
    c.keepTemplateSize = false;
    c.stockEntry = 0;
    c.widthText = QString::fromLatin1(width);
    c.heightText = QString::fromLatin1(height);
    c.centimetres = cm;
    return c;
}
} // namespace

TEST(NewPublication, OkRulesGiveTheSizeOrRefuseItWithTheMessage)
{
    // Accepting these untouched defaults has to give the 400 x 200 page, although no template
    // supplies a size.
    Choices atOnce; // as the dialog opens: Keep Template's size checked, no template
    Choices envelope10;
    envelope10.kind = 2;
    envelope10.keepTemplateSize = false;
    // The name puts the short edge first, but the result lies on its long edge: 9 1/2 inches
    // become the width 950, and 4 1/8 = 4.125 rounds to the height 413.
    envelope10.stockEntry = 2; // "#10 Envelope: 4 1/8 x 9 1/2" "
    Choices keptTemplate = custom("1", "1");
    keptTemplate.keepTemplateSize = true;
    keptTemplate.templateSize = QSize(600, 400);
    // The stock entry is left at its default, which has to select the first row of the kind.
    Choices firstBadge;
    firstBadge.kind = 1;
    firstBadge.keepTemplateSize = false;

    // Typed sizes are cut to whole hundredths of an inch, not rounded. 10 cm is 3.937 inches and
    // gives 393; 2.62 has no exact single precision value and lies just below, so it gives 261.
    // Stock rows bring their own whole numbers and do not go through this.
    struct Case {
        const char *what;
        Choices choices;
        int width, height; // 0: refused
    } cases[] = {
        {"OK at once", atOnce, 400, 200},
        {"8.5 x 11 inches", custom("8.5", "11"), 850, 1100},
        {"10 x 10 cm", custom("10", "10", true), 393, 393},
        {"2.62 truncated in single precision", custom("2.62", "1"), 261, 100},
        {"0.29 truncated", custom("0.29", "1"), 28, 100},
        {"0.05 is the least", custom("0.05", "0.05"), 5, 5},
        {"25 is the most", custom("25", "25"), 2500, 2500},
        {"0.04 too small", custom("0.04", "1"), 0, 0},
        {"25.01 too large", custom("1", "25.01"), 0, 0},
        {"not a number reads 0", custom("abc", "1"), 0, 0},
        {"#10 envelope", envelope10, 950, 413},
        {"first badge row", firstBadge, 338, 233},
        {"template size wins", keptTemplate, 600, 400},
    };
    const StockCatalogue catalogue = StockCatalogue::builtIn();
    for (const Case &k : cases) {
        // A new prompt for each case keeps the texts of one from being counted in the next. It is
        // declared before its scope, so it is destroyed after it.
        RecordingPrompt p;
        ScopedPrompt scope(p);
        const std::optional<Result> r = accept(k.choices, catalogue);
        if (k.width == 0) {
            EXPECT_FALSE(r) << k.what;
            EXPECT_EQ(p.texts(), QStringList{kSizeRangeMessage}) << k.what;
        } else {
            ASSERT_TRUE(r) << k.what;
            EXPECT_EQ(r->width, k.width) << k.what;
            EXPECT_EQ(r->height, k.height) << k.what;
            EXPECT_EQ(r->kind, k.choices.kind) << k.what;
            EXPECT_TRUE(p.texts().isEmpty()) << k.what;
        }
    }
    // The cases above compare with the constant itself, so the wording is pinned here.
    EXPECT_EQ(kSizeRangeMessage,
              QStringLiteral("Please enter a width between 0.05 inch(0.13 cm) and 25 inch(63.5 cm)."));
}

TEST(NewPublication, EnablingFollowsTheCheckBoxesAndTheStockEntry)
{
    // The arguments are the blank design box, the keep size box and the stock entry. A blank
    // design has no template whose size could be kept, so the second box is cleared although it
    // was passed as checked.
    const Enabling blank = enabling(true, true, 3);
    EXPECT_FALSE(blank.keepTemplateSize);
    EXPECT_FALSE(blank.keepTemplateSizeChecked);
    EXPECT_TRUE(blank.stockList);
    EXPECT_FALSE(blank.templateList);
    EXPECT_FALSE(blank.backgroundList);
    EXPECT_FALSE(blank.customSize);
    EXPECT_TRUE(blank.sheetPreview);

    const Enabling keep = enabling(false, true, 0);
    EXPECT_TRUE(keep.keepTemplateSize && keep.keepTemplateSizeChecked && keep.templateList && keep.backgroundList);
    EXPECT_FALSE(keep.stockList);
    EXPECT_TRUE(keep.customSize); // follows the stock entry alone
    // The template's size is kept: the preview shows the template even with a stock row chosen.
    EXPECT_FALSE(enabling(false, true, 1).sheetPreview);

    // With the size no longer kept, the stock list opens; entry 1 is a catalogue row, so the size
    // fields are closed and its sheet can be shown.
    const Enabling own = enabling(false, false, 1);
    EXPECT_TRUE(own.stockList);
    EXPECT_FALSE(own.customSize);
    EXPECT_TRUE(own.sheetPreview);
    EXPECT_FALSE(enabling(false, false, 0).sheetPreview); // a size of one's own has no sheet
}

TEST(NewPublication, CaptionPreviewSizeAndStartingZoom)
{
    EXPECT_EQ(keepSizeCaption(QSize(400, 200)), QStringLiteral("Keep Template's Size: 4.0 X 2.0 Inch"));
    EXPECT_EQ(keepSizeCaption(QSize(850, 1100)), QStringLiteral("Keep Template's Size: 8.5 X 11.0 Inch"));

    // The results fit repeated steps to four fifths with fractions dropped. One step takes 400 x
    // 200 to 320 x 160. For 850 x 1100 the sixth step gives 222 x 288, still taller than the
    // frame, and the seventh gives 177 x 230. A page that already fits is not enlarged.
    EXPECT_EQ(previewDrawnSize(QSize(400, 200), QSize(330, 250)), QSize(320, 160));
    EXPECT_EQ(previewDrawnSize(QSize(850, 1100), QSize(330, 250)), QSize(177, 230)); // seven steps
    EXPECT_EQ(previewDrawnSize(QSize(100, 50), QSize(330, 250)), QSize(100, 50));
    // A frame too small for anything ends the reduction instead of looping for ever.
    EXPECT_EQ(previewDrawnSize(QSize(400, 200), QSize(5, 5)), QSize(0, 0));

    // The longer side decides: up to 500 the zoom is 1, from 501 to 800 it is 0.75 and above that
    // 0.5. These values are exact in binary, so they can be compared for equality.
    struct Case {
        int w, h;
        float zoom;
    } cases[] = {{600, 400, 0.75f}, {850, 1100, 0.5f}, {400, 200, 1.0f}, {500, 500, 1.0f},
                 {501, 10, 0.75f},  {10, 801, 0.5f},   {800, 800, 0.75f}};
    for (const Case &k : cases)
        EXPECT_EQ(startingZoom(k.w, k.h), k.zoom) << k.w << " x " << k.h;
}

TEST(NewPublication, TemplateIsReadScaledAndTakesTheSettingsShadow)
{
    ProgramFolderFixture folder;
    const QString tmpl = folder.writeTemplate(QStringLiteral("a.lbft"), QSize(400, 200), {10, 20, 110, 120});
    CVellixDoc doc;
    doc.onNewDocument();
    Result r;
    r.width = 262;
    r.height = 100;
    r.templatePath = tmpl;
    // Width and height scale separately, by 262 / 400 = 0.655 and 100 / 200 = 0.5, and fractions
    // are dropped. The left edge 10 becomes 6.55 and then 6, the right edge 110 becomes 72.05 and
    // then 72, and top and bottom 20 and 120 become 10 and 60.
    const float zoom = apply(doc, r, ShadowDefaults{0xFF112233, 9});

    EXPECT_EQ(zoom, 1.0f);
    EXPECT_EQ(doc.pageWidth(), 262);
    EXPECT_EQ(doc.pageHeight(), 100);
    EXPECT_EQ(doc.publicationKind(), 0);
    ASSERT_EQ(doc.elementCount(), 1);
    EXPECT_EQ(boundsOf(*doc.elementAt(0)), std::make_tuple(6, 10, 72, 60));
    EXPECT_EQ(doc.shadowColor(), 0xFF112233u);
    // The shadow settings reach the elements that came from the template as well as the document's
    // own default.
    EXPECT_EQ(doc.elementAt(0)->m_shadowOffset, 9);
    EXPECT_EQ(doc.elementAt(0)->m_shadowColor, 0xFF112233u);
    EXPECT_TRUE(doc.isModified());
    // Still a new design: no path, the usual title.
    EXPECT_TRUE(doc.pathName().isEmpty());
    EXPECT_EQ(doc.title(), QStringLiteral("Untitled"));
}

TEST(NewPublication, FreeformFigureMovesWithItsCornerInsteadOfScaling)
{
    ProgramFolderFixture folder;
    CVellixDoc source;
    source.setPageSize(400, 200);
    auto line = std::make_unique<CFreehandLine>(QPoint(100, 100), QPoint(200, 150));
    line->setPoints({{100, 100}, {200, 150}});
    source.addElement(std::move(line));
    const QString tmpl = folder.path(QStringLiteral("Templates/f.post"));
    ASSERT_TRUE(source.onSaveDocument(tmpl));

    CVellixDoc doc;
    Result r;
    r.width = 200;
    r.height = 100;
    r.templatePath = tmpl;
    // Both factors are 0.5 here. The bounds are scaled to 50, 50, 100, 75, but the points are only
    // shifted by the movement of the top left corner, 50 to the left and 50 up, so the second goes
    // from 200, 150 to 150, 100 and lies outside the bounds.
    apply(doc, r, std::nullopt);
    const auto *moved = dynamic_cast<const CPointElement *>(doc.elementAt(0));
    // A cast that fails would leave nothing to examine, so the test stops here instead of
    // dereferencing null.
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(boundsOf(*moved), std::make_tuple(50, 50, 100, 75));
    ASSERT_EQ(moved->points().size(), 2u);
    EXPECT_EQ(moved->points()[0].x, 50.0f);
    EXPECT_EQ(moved->points()[1].x, 150.0f); // the figure keeps its size
    EXPECT_EQ(moved->points()[1].y, 100.0f);
}

TEST(NewPublication, BackgroundGoesBeneathTheTemplateAndBlankDesignIgnoresBoth)
{
    ProgramFolderFixture folder;
    const QString tmpl = folder.writeTemplate(QStringLiteral("a.lbft"), QSize(400, 200), {10, 20, 110, 120});
    const QString picture = folder.writeBackground(QStringLiteral("blue.png"), Qt::blue);

    CVellixDoc doc;
    Result r;
    r.width = 850;
    r.height = 1100;
    r.templatePath = tmpl;
    r.backgroundPath = picture;
    EXPECT_EQ(apply(doc, r, std::nullopt), 0.5f);
    ASSERT_EQ(doc.elementCount(), 2);
    const auto *background = dynamic_cast<const CBkgImage *>(doc.elementAt(0));
    ASSERT_NE(background, nullptr);
    // The picture file is 40 x 20, yet the background spans the whole page.
    EXPECT_EQ(boundsOf(*background), std::make_tuple(0, 0, 850, 1100));
    EXPECT_EQ(background->m_side, 1);
    ASSERT_TRUE(background->picture());
    EXPECT_EQ(background->picture()->pixelColor(0, 0), QColor(Qt::blue));

    CVellixDoc blank;
    // The template and background paths stay set in r on purpose: the blank design flag has to
    // override both, and the new document must not count as changed.
    r.blankDesign = true;
    r.width = 600;
    r.height = 400;
    EXPECT_EQ(apply(blank, r, std::nullopt), 0.75f);
    EXPECT_EQ(blank.elementCount(), 0);
    EXPECT_EQ(blank.pageWidth(), 600);
    EXPECT_FALSE(blank.isModified());
}

TEST(NewPublication, UnreadableTemplateIsReportedAndTheDesignStartsEmptyAtTheChosenSize)
{
    ProgramFolderFixture folder;
    RecordingPrompt p;
    ScopedPrompt scope(p);
    CVellixDoc doc;
    Result r;
    r.kind = 3;
    r.width = 600;
    r.height = 400;
    r.templatePath = folder.path(QStringLiteral("Templates/missing.post"));
    r.backgroundPath = folder.path(QStringLiteral("Backgrounds/missing.png"));
    apply(doc, r, std::nullopt);
    // Two files are missing but one message is expected: the template is reported, the background
    // is not.
    ASSERT_EQ(p.texts().size(), 1);
    EXPECT_TRUE(p.texts().first().contains(QStringLiteral("missing.post")));
    EXPECT_EQ(doc.pageWidth(), 600);
    EXPECT_EQ(doc.publicationKind(), 3);
    // The background whose file is missing is still there, showing nothing.
    ASSERT_EQ(doc.elementCount(), 1);
    // The static cast relies on the count checked just before: the template added nothing, so the
    // sole element is the background.
    EXPECT_FALSE(static_cast<const CBkgImage *>(doc.elementAt(0))->picture());
}

// The chosen stock's paper becomes the design's sheet, and the design finds that product
// again: by the name it remembers, or, read back from a file, by its design and sheet sizes.
TEST(NewPublication, TheChosenStocksPaperIsTheSheet)
{
    StockCatalogue catalogue = StockCatalogue::builtIn();
    // An A4 product of the size of the first built-in (US letter) address label.
    StockItem a4;
    a4.name = QStringLiteral("Maker A4-262: 2.62 x 1.00");
    a4.width = QStringLiteral("262");
    a4.height = QStringLiteral("100");
    a4.exact.labelWidth = 2.62;
    a4.exact.labelHeight = 1.0;
    a4.exact.grids = {{3, 10, 0.3, 0.4, 2.7, 1.0}};
    a4.exact.paperInches = QSizeF(210 / 25.4, 297 / 25.4);
    catalogue.append(0, a4);
    // Entries count from 1, so the size of the list after the append is the entry of the product
    // just added.
    const int a4Entry = int(catalogue.forKind(0).size());

    // Sheets are in hundredths of an inch, rounded: A4 is 210 / 25.4 = 8.268 by 297 / 25.4 =
    // 11.693 inches, so 827 x 1169. Envelopes and paper sizes are printed on themselves, so no
    // product name is remembered for them.
    struct Case {
        const char *what;
        int kind, stockEntry;
        QSize sheet;
        QString stock;
    } cases[] = {
        {"an A4 product", 0, a4Entry, {827, 1169}, a4.name},
        {"a built-in label row", 0, 1, {850, 1100}, catalogue.forKind(0).front().name},
        {"an envelope is its own sheet", 2, 2, {950, 413}, QString()},
        {"a paper size is its own sheet", 4, 2, {827, 1169}, QString()},
    };
    for (const Case &c : cases) {
        Choices choices;
        choices.kind = c.kind;
        choices.keepTemplateSize = false;
        choices.stockEntry = c.stockEntry;
        // accept has to carry the sheet and product name in its Result, because apply is not given
        // the catalogue.
        const std::optional<Result> r = accept(choices, catalogue);
        ASSERT_TRUE(r) << c.what;
        CVellixDoc doc;
        apply(doc, *r, std::nullopt);
        EXPECT_EQ(QSize(doc.sheetWidth(), doc.sheetHeight()), c.sheet) << c.what;
        EXPECT_EQ(doc.stockName(), c.stock) << c.what;
    }

    // Read back (no name remembered): the design and sheet sizes find the A4 product, a
    // letter sheet the built-in row.
    CVellixDoc reopened;
    // Both products measure 262 x 100, so the sheet size alone decides between them.
    reopened.setPageSize(262, 100);
    reopened.setSheetSize(827, 1169);
    ASSERT_TRUE(DesignStock::find(catalogue, reopened));
    EXPECT_EQ(DesignStock::find(catalogue, reopened)->name, a4.name);
    reopened.setSheetSize(850, 1100);
    // Comparing addresses shows that find returns the catalogue's own row and not a copy, so the
    // catalogue has to outlive the pointer.
    EXPECT_EQ(DesignStock::find(catalogue, reopened), &catalogue.forKind(0).front());
    // A new size no product has keeps the sheet and forgets the product.
    reopened.setStockName(a4.name);
    reopened.setPageSize(300, 100);
    // The name is set again first, since otherwise an empty name afterwards would prove nothing;
    // the width 850 is still that of the letter sheet set above.
    DesignStock::followSize(reopened, catalogue);
    EXPECT_TRUE(reopened.stockName().isEmpty());
    EXPECT_EQ(reopened.sheetWidth(), 850);
}
