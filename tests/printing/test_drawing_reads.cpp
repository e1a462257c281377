// Printing and exporting read the design and never write it: after a print job and both
// exports, a design holding every element class (with record-linked texts, barcodes and
// pictures, a freeform figure whose bounds were read apart from its points, a picture whose
// fill style is not 1, everything turned) is byte for byte what it was.
#include "PrintTestSupport.h"
#include "document/DocTestUtil.h"
#include "elements/ElementSamples.h"
#include "export/RenderSide.h"
#include "export/VectorPdf.h"

#include <gtest/gtest.h>

TEST(DrawingReads, PrintingAndExportingLeaveTheDesignAsItWas)
{
    QTemporaryDir dir;
    CVellixDoc doc;
    PrintTest::makeLabel(doc, 3);
    for (const ElementClassInfo &info : elementClasses()) {
        ElementPtr e = sampleElement(info);
        e->m_side = ElementSide::Front;
        e->m_angle = 30;
        e->m_transparentFill = 0;
        if (dynamic_cast<CPointElement *>(e.get()))
            e->m_bounds = {10, 10, 60, 40}; // as a file may hold them
        doc.addElement(std::move(e));
    }
    const QByteArray before = documentBytes(doc);

    PrintLayout layout = PrintTest::gridLayout(1);
    layout.rows = 2;
    layout.columns = 2;
    PrintTest::printPdf(doc, layout, dir.filePath(QStringLiteral("job.pdf")));
    EXPECT_EQ(documentBytes(doc), before) << "printing";
    renderSide(doc, ElementSide::Front, 1.0f);
    ASSERT_EQ(writeVectorPdf(doc, dir.filePath(QStringLiteral("design.pdf")), {ElementSide::Front}, QSize(666, 254)),
              0);
    EXPECT_EQ(documentBytes(doc), before) << "exporting";
}
