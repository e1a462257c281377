// The Barcode page: what it shows of a barcode, and each control applied as one undoable step,
// the symbology change taking the other kind's click size, the data column linking the data.
#include "PropertySheetFixture.h"

#include "elements/BarcodeSymbology.h"
#include "elements/CBarcode.h"
#include "properties/CColorPickerCombo.h"
#include "properties/CPropBarcode.h"

#include <QCheckBox>
#include <QComboBox>

namespace {
DataTable nameTable()
{
    DataTable t;
    t.columnCount = 2;
    t.rows = {{QStringLiteral("Name"), QStringLiteral("Parcel")}, {QStringLiteral("Ann"), QStringLiteral("P-1")}};
    return t;
}
} // namespace

TEST_F(PropertySheetFixture, BarcodePageEditsTheBarcodeOneStepAtATime)
{
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv::delimiter=,::hascolnames=yes"), nameTable());
    auto *b = static_cast<CBarcode *>(show(ElementKind::Barcode, {20, 30}, {220, 90}));
    b->m_text = QStringLiteral("ABC-1");
    sheet.reload();
    CPropBarcode *page = sheet.barcodePage();
    EXPECT_EQ(page->symbology()->count(), 17);
    EXPECT_EQ(page->symbology()->currentText(), QStringLiteral("Code 128"));
    EXPECT_EQ(page->data()->text(), QStringLiteral("ABC-1"));
    EXPECT_EQ(page->dataColumn()->currentText(), CPropBarcode::kNoColumn);
    EXPECT_EQ(page->dataColumn()->count(), 3);

    // A linear code at its click size becomes a matrix code at the matrix click size.
    page->symbology()->setCurrentIndex(barcodeSymbologyIndex(QStringLiteral("QR Code")));
    Q_EMIT page->symbology()->activated(page->symbology()->currentIndex());
    EXPECT_TRUE(b->isMatrix());
    EXPECT_EQ(b->GetBounds(), (DocRect{20, 30, 120, 130}));
    EXPECT_TRUE(doc.canUndo());

    type(page->data(), QStringLiteral("Order [#num#]"));
    EXPECT_EQ(b->m_text, QStringLiteral("Order [#num#]"));

    page->dataColumn()->setCurrentIndex(2);
    Q_EMIT page->dataColumn()->activated(2);
    EXPECT_EQ(b->m_columnList, QStringLiteral("1"));
    EXPECT_TRUE(b->TakesRecordValues());
    EXPECT_EQ(b->m_text, QStringLiteral("Order [#num#]")) << "the typed data stays for the design view";

    page->humanReadable()->click();
    EXPECT_EQ(b->m_humanReadable, 0);

    doc.undo();
    doc.undo();
    doc.undo();
    doc.undo();
    auto *back = static_cast<CBarcode *>(doc.elements().front().get());
    EXPECT_EQ(back->m_symbology, 0);
    EXPECT_EQ(back->GetBounds(), (DocRect{20, 30, 220, 90}));
    EXPECT_EQ(back->m_text, QStringLiteral("ABC-1"));
    EXPECT_TRUE(back->m_columnList.isEmpty());
}

TEST_F(PropertySheetFixture, BarcodePageKeepsAListOfSeveralColumns)
{
    doc.setDataSource(QStringLiteral("type=delimitedtext::file=x.csv::delimiter=,::hascolnames=yes"), nameTable());
    auto *b = static_cast<CBarcode *>(show(ElementKind::Barcode, {20, 30}, {170, 90}));
    b->m_columnList = QStringLiteral("0-1");
    sheet.reload();
    CPropBarcode *page = sheet.barcodePage();
    // The joined columns show as one last entry that names them.
    EXPECT_EQ(page->dataColumn()->currentText(), QStringLiteral("Name + Parcel"));
    EXPECT_EQ(page->dataColumn()->count(), 4);
    page->humanReadable()->click();
    EXPECT_EQ(b->m_columnList, QStringLiteral("0-1"));
    EXPECT_EQ(b->GetBounds(), (DocRect{20, 30, 170, 90})) << "not at a click size: the size stays";

    // Choosing one column replaces the list; the joined entry is gone on the next load.
    page->dataColumn()->setCurrentIndex(2);
    Q_EMIT page->dataColumn()->activated(2);
    EXPECT_EQ(b->m_columnList, QStringLiteral("1"));
    EXPECT_EQ(page->dataColumn()->currentText(), QStringLiteral("Parcel"));
    EXPECT_EQ(page->dataColumn()->count(), 3);
}
