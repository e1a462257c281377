// The New Publication Options and Change Publication Size dialogs, driven offscreen as a user
// would set their controls, and New in the running program.
#include "setup/ui/CNewCardWizard.h"
#include "setup/ui/CPubSizeDlg.h"

#include "SetupTestSupport.h"
#include "StockFixture.h"
#include "app/ui/CVellixApp.h"
#include "elements/PictureElements.h"
#include "platform/IFileChooser.h"
#include "platform/IPrompt.h"
#include "setup/StockCatalogue.h"
#include "setup/StockFinder.h"
#include "view/CChildFrame.h"
#include "view/CMainFrame.h"
#include "view/CVellixView.h"
#include "view/Commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Built on first use and kept until the program ends, so references into it stay valid for every
// test that uses it.
const StockCatalogue &catalogue()
{
    static const StockCatalogue c = StockCatalogue::builtIn();
    return c;
}
} // namespace

TEST(NewCardWizard, OpensOnLabelsWithTheDefaultsAndOkGivesTheDefaultLabel)
{
    ProgramFolderFixture folder;
    CNewCardWizard wizard(catalogue());
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("New Publication Options"));
    ASSERT_EQ(wizard.categoryCombo()->count(), 7);
    EXPECT_EQ(wizard.categoryCombo()->itemText(6), QStringLiteral("Sign/Placard"));
    EXPECT_EQ(wizard.templateList()->count(), 1);
    EXPECT_EQ(wizard.templateList()->item(0)->text(), QStringLiteral(" -None-"));
    EXPECT_EQ(wizard.backgroundList()->currentRow(), 0);
    // The 21 built-in label rows plus the "Other" entry, which takes index 0. A row's place in the
    // unfiltered built-in list is therefore its catalogue index plus one, and the initial index 1
    // is the first real product.
    EXPECT_EQ(wizard.stockCombo()->count(), 22);
    EXPECT_EQ(wizard.stockCombo()->itemText(0), QStringLiteral("Other - Specify your own design size"));
    EXPECT_EQ(wizard.stockCombo()->currentIndex(), 1);
    EXPECT_TRUE(wizard.keepSizeCheck()->isChecked());
    EXPECT_EQ(wizard.keepSizeCheck()->text(), QStringLiteral("Keep Template's Size: 4.0 X 2.0 Inch"));
    EXPECT_FALSE(wizard.stockCombo()->isEnabled());
    EXPECT_FALSE(wizard.widthEdit()->isEnabled());
    // The edits already hold a Letter-sized default, but while the template's size is kept they
    // have no say: OK below returns 400 x 200.
    EXPECT_EQ(wizard.widthEdit()->text(), QStringLiteral("8.5"));
    EXPECT_EQ(wizard.heightEdit()->text(), QStringLiteral("11"));
    EXPECT_EQ(wizard.unitCombo()->currentText(), QStringLiteral("Inch"));

    wizard.accept();
    ASSERT_TRUE(wizard.result());
    EXPECT_EQ(wizard.result()->kind, 0);
    EXPECT_EQ(wizard.result()->width, 400);
    EXPECT_EQ(wizard.result()->height, 200);
    // The wizard's own result() hides the one of QDialog, so the dialog code needs the qualified
    // call.
    EXPECT_EQ(wizard.QDialog::result(), QDialog::Accepted);
}

// One wizard is carried through the whole test, so each step starts from the search text, filters
// and selection the previous one left. The expected counts depend on that order.
TEST(NewCardWizard, StockFoundBySearchAndFiltersIsTheSizeChosenAndThePreviewsSheet)
{
    ProgramFolderFixture folder;
    const StockCatalogue stock = StockFixture::catalogue();
    CNewCardWizard wizard(stock);
    QComboBox *list = wizard.stockCombo();
    // 21 built-in rows, 10 library rows and the "Other" entry. The count label leaves "Other" out
    // and so says 31.
    EXPECT_EQ(list->count(), 32);
    EXPECT_EQ(wizard.stockCountLabel()->text(), QStringLiteral("31 of 31"));
    EXPECT_FALSE(wizard.stockSearchEdit()->isEnabled()); // with the list, while the template's size is kept
    EXPECT_FALSE(wizard.previewSheet());
    wizard.keepSizeCheck()->setChecked(false);
    EXPECT_TRUE(wizard.stockSearchEdit()->isEnabled());
    EXPECT_TRUE(wizard.shapeFilterCombo()->isEnabled());
    ASSERT_TRUE(wizard.previewSheet()); // the first row's sheet: 30 labels on Letter
    EXPECT_EQ(wizard.previewSheet()->cellCount(), 30);

    // Typing finds the part and chooses it; OK gives exactly that product's size.
    wizard.stockSearchEdit()->setText(QStringLiteral("l7160"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), QStringLiteral("Avery L7160: 2.50 x 1.50"));
    EXPECT_EQ(wizard.stockCountLabel()->text(), QStringLiteral("1 of 31"));
    ASSERT_TRUE(wizard.previewSheet());
    // The sheet is 210.4 mm wide, not the nominal 210 of A4, and the geometry is in inches; the
    // preview must use the product's own paper.
    EXPECT_NEAR(wizard.previewSheet()->paperInches.width(), 210.4 / 25.4, 1e-9);
    wizard.accept();
    ASSERT_TRUE(wizard.result());
    EXPECT_EQ(wizard.result()->width, 250);
    EXPECT_EQ(wizard.result()->height, 150);

    // Up and Down in the search field step through what was found.
    wizard.stockSearchEdit()->setText(QStringLiteral("acme"));
    // Five Acme rows and "Other". The L7160 chosen before is no longer listed, so the selection
    // moves to the first row found rather than to "Other".
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->currentText(), QStringLiteral("Acme BC: 3.35 x 2.13")); // L7160 is not found
    QTest::keyClick(wizard.stockSearchEdit(), Qt::Key_Down);
    EXPECT_EQ(list->currentText(), QStringLiteral("acme CD1: 4.50 x 4.50"));
    // Two steps lead from index 2 to index 0; the third would go past the start and must change
    // nothing.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(wizard.stockSearchEdit(), Qt::Key_Up); // stops at the first entry
    EXPECT_EQ(list->currentIndex(), 0);
    // Only five steps are possible from index 0 to the last of the six entries, so the remaining
    // three must neither wrap round nor clear the selection.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(wizard.stockSearchEdit(), Qt::Key_Down); // and at the last
    EXPECT_EQ(list->currentText(), QStringLiteral("Acme Roll: 2.40 x 1.10"));
    EXPECT_EQ(wizard.stockSearchEdit()->text(), QStringLiteral("acme"));

    // Listed first of the library but last in the catalogue: still that row's size.
    wizard.stockSearchEdit()->clear();
    list->setCurrentIndex(list->findText(QStringLiteral("Zeta 10: 3.00 x 2.00")));
    // Library rows are listed in the finder's order, not the catalogue's, so the size has to come
    // from the catalogue row behind the entry and not from the entry's position.
    EXPECT_EQ(list->currentIndex(), 31);
    wizard.accept();
    EXPECT_EQ(wizard.result()->width, 300);
    EXPECT_EQ(wizard.result()->height, 200);

    // The chosen row stays chosen while a filter still finds it.
    wizard.paperFilterCombo()->setCurrentIndex(int(StockFinder::Paper::A4));
    EXPECT_EQ(list->currentText(), QStringLiteral("Zeta 10: 3.00 x 2.00"));
    // Three rows of the library are on A4, and "Other" is listed under any filter.
    EXPECT_EQ(list->count(), 4);
    // The filters add up: A4 is still set, and Zeta 10 is not round, so the choice falls to the
    // one round label on A4.
    wizard.shapeFilterCombo()->setCurrentIndex(int(StockFinder::Shape::Round));
    EXPECT_EQ(list->currentText(), QStringLiteral("Acme R2: 2.00 x 2.00"));
    ASSERT_TRUE(wizard.previewSheet());
    EXPECT_EQ(wizard.previewSheet()->shape, LabelShape::Round);

    // Nothing found: only the size of one's own remains, and no sheet is shown.
    wizard.stockSearchEdit()->setText(QStringLiteral("L7160"));
    // L7160 exists but is rectangular, and the Round filter is still on.
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(wizard.widthEdit()->isEnabled());
    EXPECT_FALSE(wizard.previewSheet());
    wizard.accept();
    // With only "Other" left, the size comes from the width edit, whose untouched 8.5 inch gives
    // 850.
    EXPECT_EQ(wizard.result()->width, 850);

    // Another kind lists its own rows under the same filters.
    wizard.stockSearchEdit()->clear();
    wizard.shapeFilterCombo()->setCurrentIndex(0);
    wizard.categoryCombo()->setCurrentIndex(4); // Letterhead: the papers
    // The A4 filter was not reset, so of the eight papers only the upright and the landscape A4
    // remain, next to "Other".
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), QStringLiteral("A4 Size: 210 x 297 mm "));
    wizard.accept();
    // Sizes are hundredths of an inch for metric papers too: 210 mm is 8.27 inch and 297 mm is
    // 11.69.
    EXPECT_EQ(wizard.result()->width, 827);
    EXPECT_EQ(wizard.result()->height, 1169);
}

TEST(NewCardWizard, TemplateAndBackgroundChosenArePreviewedAndReturned)
{
    ProgramFolderFixture folder;
    // Both files are written before the wizard is constructed, since its lists are read right
    // after that. Row 0 of each list stands for no choice, which makes the new file row 1.
    const QString tmpl = folder.writeTemplate(QStringLiteral("return.lbft"), QSize(262, 100), {10, 10, 100, 50});
    const QString picture = folder.writeBackground(QStringLiteral("sky.png"), Qt::cyan);
    CNewCardWizard wizard(catalogue());
    ASSERT_EQ(wizard.templateList()->count(), 2);
    ASSERT_EQ(wizard.backgroundList()->count(), 2);
    wizard.templateList()->setCurrentRow(1);
    wizard.backgroundList()->setCurrentRow(1);
    EXPECT_EQ(wizard.templateSize(), QSize(262, 100));
    // The caption shows one decimal, so 262 reads as 2.6; the size returned on OK is still the
    // exact 262.
    EXPECT_EQ(wizard.keepSizeCheck()->text(), QStringLiteral("Keep Template's Size: 2.6 X 1.0 Inch"));
    EXPECT_EQ(wizard.previewDrawnSize(), QSize(262, 100));

    wizard.accept();
    ASSERT_TRUE(wizard.result());
    EXPECT_EQ(wizard.result()->templatePath, tmpl);
    EXPECT_EQ(wizard.result()->backgroundPath, picture);
    EXPECT_EQ(wizard.result()->width, 262);
    EXPECT_FALSE(wizard.result()->blankDesign);
}

TEST(NewCardWizard, BlankDesignStockAndCustomSizes)
{
    ProgramFolderFixture folder;
    folder.writeTemplate(QStringLiteral("a.enft"), QSize(950, 413), {0, 0, 10, 10});
    CNewCardWizard wizard(catalogue());

    wizard.categoryCombo()->setCurrentIndex(2); // Envelope
    // Eleven envelope rows plus "Other". The template list changes with the kind as well and now
    // offers the .enft file.
    EXPECT_EQ(wizard.stockCombo()->count(), 12);
    EXPECT_EQ(wizard.templateList()->count(), 2);
    wizard.templateList()->setCurrentRow(1);
    // A blank design overrules the template selected just before: there is no template size left
    // to keep, so the check box is cleared and locked, and the stock list opens in its place.
    wizard.blankDesignCheck()->setChecked(true);
    EXPECT_FALSE(wizard.keepSizeCheck()->isChecked());
    EXPECT_FALSE(wizard.keepSizeCheck()->isEnabled());
    EXPECT_FALSE(wizard.templateList()->isEnabled());
    EXPECT_FALSE(wizard.backgroundList()->isEnabled());
    EXPECT_TRUE(wizard.stockCombo()->isEnabled());
    // Index 2 is the second envelope row, because "Other" comes first.
    wizard.stockCombo()->setCurrentIndex(2); // #10
    wizard.accept();
    ASSERT_TRUE(wizard.result());
    EXPECT_EQ(wizard.result()->kind, 2);
    EXPECT_EQ(wizard.result()->width, 950);
    EXPECT_EQ(wizard.result()->height, 413);
    EXPECT_TRUE(wizard.result()->blankDesign);

    // A second wizard starts again from the defaults, untouched by the choices made in the first.
    CNewCardWizard custom(catalogue());
    custom.keepSizeCheck()->setChecked(false);
    EXPECT_TRUE(custom.stockCombo()->isEnabled());
    custom.stockCombo()->setCurrentIndex(0);
    EXPECT_TRUE(custom.widthEdit()->isEnabled());
    EXPECT_TRUE(custom.unitCombo()->isEnabled());
    custom.widthEdit()->setText(QStringLiteral("10"));
    custom.heightEdit()->setText(QStringLiteral("10"));
    custom.unitCombo()->setCurrentIndex(1);
    RecordingPrompt p;
    ScopedPrompt scope(p);
    // The unit is cm by now, so 0.04 is about 0.016 inch, below the smallest size of 0.05 inch.
    custom.widthEdit()->setText(QStringLiteral("0.04"));
    custom.accept();
    // A refused OK leaves the result empty and the wizard usable: the same object is corrected and
    // accepted below.
    EXPECT_FALSE(custom.result());
    EXPECT_EQ(p.texts(), QStringList{NewPublication::kSizeRangeMessage});
    custom.widthEdit()->setText(QStringLiteral("10"));
    custom.accept();
    ASSERT_TRUE(custom.result());
    // 10 cm is 3.937 inch, cut off to 393 and not rounded to 394.
    EXPECT_EQ(custom.result()->width, 393);
    EXPECT_EQ(custom.result()->height, 393);
}

TEST(PubSizeDlg, OpensOnInterchangeAndAppliesANewSizeWithinRange)
{
    CPubSizeDlg dialog(QSize(400, 200));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Publication Size"));
    EXPECT_TRUE(dialog.interchangeButton()->isChecked());
    EXPECT_EQ(dialog.widthEdit()->text(), QStringLiteral("4.00"));
    EXPECT_EQ(dialog.heightEdit()->text(), QStringLiteral("2.00"));
    EXPECT_FALSE(dialog.widthEdit()->isEnabled());
    EXPECT_FALSE(dialog.unitCombo()->isEnabled());
    EXPECT_EQ(dialog.unitCombo()->itemText(1), QStringLiteral("cm"));

    dialog.newSizeButton()->setChecked(true);
    EXPECT_TRUE(dialog.widthEdit()->isEnabled());
    // Just over the limit of 25 inches, so OK must show the range message and leave the dialog
    // unaccepted.
    dialog.widthEdit()->setText(QStringLiteral("25.5"));
    RecordingPrompt p;
    ScopedPrompt scope(p);
    dialog.accept();
    EXPECT_EQ(p.texts(), QStringList{NewPublication::kSizeRangeMessage});
    EXPECT_NE(dialog.QDialog::result(), QDialog::Accepted);
    dialog.unitCombo()->setCurrentIndex(1);
    dialog.widthEdit()->setText(QStringLiteral("10"));
    dialog.heightEdit()->setText(QStringLiteral("10"));
    dialog.accept();
    EXPECT_EQ(dialog.newSize(), QSize(393, 393));

    // Interchange is the initial choice, so OK without touching a control swaps width and height.
    CPubSizeDlg swap(QSize(400, 200));
    swap.accept();
    EXPECT_EQ(swap.newSize(), QSize(200, 400));
}

TEST(NewDesign, NewAppliesTheChosenPublicationAndItsStartingZoom)
{
    ProgramFolderFixture folder;
    CVellixApp::setApplicationNames();
    CVellixApp app;
    NewPublication::Result letter;
    letter.kind = 4;
    letter.width = 850;
    letter.height = 1100;
    // Stands in for the modal wizard, which would wait for a user. The lambda captures letter by
    // reference, so letter has to live until the last call.
    app.setNewPublicationDialog([&] { return std::optional(letter); });
    // Starting the program already runs New once, which is why a first window exists without a
    // call to newDocument.
    ASSERT_TRUE(app.initInstance(QString()));
    auto frameAt = [&](int i) {
        return qobject_cast<CChildFrame *>(app.mainFrame()->mdiArea()->subWindowList().at(i)->widget());
    };
    CChildFrame *first = frameAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->document().pageWidth(), 850);
    EXPECT_EQ(first->document().publicationKind(), 4);
    // 0.5 is exact in binary, so comparing the floats with == is reliable here.
    EXPECT_EQ(first->view()->zoom(), 0.5f);

    app.setNewPublicationDialog([] { return std::nullopt; }); // Cancel
    // Cancel still opens a design: the default 400 x 200 label, unmodified, instead of no window.
    ASSERT_TRUE(app.newDocument());
    CChildFrame *second = frameAt(1);
    EXPECT_EQ(second->document().pageWidth(), 400);
    EXPECT_EQ(second->document().pageHeight(), 200);
    EXPECT_EQ(second->document().publicationKind(), 0);
    EXPECT_FALSE(second->document().isModified());
    // Clears the modified flag on both designs, so that neither goes into the exit with unsaved
    // changes.
    for (int i = 0; i < 2; ++i)
        frameAt(i)->document().setModified(false);
    app.onAppExit();
}

TEST(DesignWindow, BackgroundAndTemplateCommandsWithTheirMenuStates)
{
    ProgramFolderFixture folder;
    QTemporaryDir dir;
    // The settings live in a temporary folder, apart from the user's own. dir is declared first so
    // that it is destroyed last, after the settings and the frame using them.
    AppSettings settings(dir.filePath(QStringLiteral("s.ini")));
    CChildFrame frame(std::make_unique<CVellixDoc>(), settings);
    CVellixDoc &doc = frame.document();
    EXPECT_EQ(frame.commandText(Cmd::SelectBackgroundImage), QStringLiteral("Select Background..."));
    EXPECT_TRUE(frame.commandState(Cmd::SelectBackgroundImage).enabled);
    EXPECT_FALSE(frame.commandState(Cmd::RemoveBackground).enabled);

    ScriptedFileChooser chooser;
    ScopedFileChooser scope(chooser);
    // The answer has to be scripted before the command runs, because the command asks for the file
    // while it executes.
    chooser.scriptAnswer(folder.writeBackground(QStringLiteral("red.png"), Qt::red));
    frame.onCommand(Cmd::InsertBackground);
    ASSERT_EQ(doc.elementCount(), 1);
    EXPECT_EQ(frame.commandText(Cmd::SelectBackgroundImage), QStringLiteral("Change Background..."));
    EXPECT_TRUE(frame.commandState(Cmd::RemoveBackground).enabled);

    // The name is given without an extension; saving a label design has to add .lbft, which the
    // reopening below relies on.
    const QString mine = ProgramFolderFixture::userTemplates() + QStringLiteral("/red label");
    chooser.scriptAnswer(mine);
    frame.onCommand(Cmd::SaveAsTemplate);
    CVellixDoc saved;
    ASSERT_TRUE(saved.onOpenDocument(mine + QStringLiteral(".lbft")));
    EXPECT_EQ(saved.elementCount(), 0); // the background stays out of the template
    EXPECT_EQ(doc.elementCount(), 1);

    frame.onCommand(Cmd::RemoveBackground);
    // The background counts as an element of the design, so removing it brings the count back to 0
    // and the menu state with it.
    EXPECT_EQ(doc.elementCount(), 0);
    EXPECT_FALSE(frame.commandState(Cmd::RemoveBackground).enabled);
    doc.setModified(false);
}
