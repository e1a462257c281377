// The program's own templates, backgrounds and samples as the build puts them beside the
// executable: enough of each, all readable, and the address sample linked to its data.
#include "data/DataSourceLoader.h"
#include "document/CVellixDoc.h"
#include "platform/AppContext.h"
#include "platform/IPrompt.h"
#include "setup/StockCatalogue.h"
#include "setup/TemplateFiles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
class ShippedProgramFolder : public ::testing::Test {
protected:
    void SetUp() override { AppContext::setProgramFolder(QStringLiteral(LABEL_PROGRAM_DIR)); }
    void TearDown() override { AppContext::setProgramFolder({}); }
};
} // namespace

TEST_F(ShippedProgramFolder, EveryKindHasTemplatesThatOpenWithoutAMessage)
{
    RecordingPrompt p;
    ScopedPrompt scope(p);
    for (int kind = 0; kind < 7; ++kind) {
        const std::vector<TemplateFiles::Entry> templates = TemplateFiles::templatesOf(kind);
        EXPECT_GE(templates.size(), 3u) << kind;
        for (const TemplateFiles::Entry &t : templates) {
            CVellixDoc doc;
            EXPECT_TRUE(doc.onOpenDocument(t.path)) << t.name.toStdString();
            EXPECT_EQ(doc.publicationKind(), kind) << t.name.toStdString();
            EXPECT_GT(doc.elementCount(), 0) << t.name.toStdString();
            EXPECT_TRUE(doc.descriptor().isEmpty()) << t.name.toStdString();
        }
    }
    EXPECT_GE(TemplateFiles::backgrounds().size(), 10u);
    for (const TemplateFiles::Entry &b : TemplateFiles::backgrounds())
        EXPECT_FALSE(QImage(b.path).isNull()) << b.name.toStdString();
    EXPECT_TRUE(p.texts().isEmpty()) << p.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ShippedProgramFolder, SamplesOpenAndTheAddressLabelsFindTheirDataAndSheet)
{
    installDataSourceConnector();
    RecordingPrompt p;
    ScopedPrompt scope(p);
    const QDir samples(AppContext::programSubfolder(QStringLiteral("Samples")));
    const QStringList designs = samples.entryList({QStringLiteral("*.dsgf")}, QDir::Files);
    EXPECT_GE(designs.size(), 5);
    for (const QString &name : designs) {
        CVellixDoc doc;
        EXPECT_TRUE(doc.onOpenDocument(samples.filePath(name))) << name.toStdString();
    }
    EXPECT_TRUE(p.texts().isEmpty()) << p.texts().join(QLatin1Char('|')).toStdString();

    CVellixDoc labels;
    ASSERT_TRUE(labels.onOpenDocument(samples.filePath(QStringLiteral("Address Labels.dsgf"))));
    // The heading and twelve addresses: a line break after the last one would read as a 13th, empty record.
    ASSERT_EQ(labels.dataRowCount(), 13);
    EXPECT_EQ(labels.dataTable().rows[0], (QStringList{"Name", "Address", "City"}));
    EXPECT_EQ(labels.dataTable().rows[12], (QStringList{"Jo Template", "5 Castle Hill", "Kingsford, ST 30495"}));
    // The same list kept as a LibreOffice Calc spreadsheet gives the same table.
    CVellixDoc calc;
    ASSERT_TRUE(calc.onOpenDocument(samples.filePath(QStringLiteral("Address Labels from Calc.dsgf"))));
    EXPECT_EQ(calc.dataTable().rows, labels.dataTable().rows);
    const StockCatalogue catalogue = StockCatalogue::builtIn(); // the row points into it
    const StockItem *sheet = catalogue.findLayout(labels.publicationKind(), labels.pageWidth(), labels.pageHeight());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->rowCount() * sheet->columnCount(), 30);
}
