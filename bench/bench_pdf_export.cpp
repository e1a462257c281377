// Export As PDF of the front of a letter-size flyer holding 200 mixed elements: page images at quality 3
// through the PDF kit, and the vector form. Each reports the file's size in bytes.
#include "BenchDesigns.h"
#include "export/PdfExport.h"
#include "export/PdfKit.h"
#include "platform/IPrompt.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
class SilentPrompt : public IPrompt {
public:
    void message(const QString &, PromptIcon) override {}
    PromptAnswer ask(const QString &, PromptButtons, PromptIcon) override { return PromptAnswer::No; }
};

// range(0): 0 page images at quality 3, 1 vector.
void BM_PdfExportFlyer(benchmark::State &state)
{
    auto doc = BenchDesigns::makeDesign(200, 850, 1100);
    doc->setPublicationKind(5);
    PdfKit::setLibraryPath(QStringLiteral(LABEL_PROGRAM_DIR "/libPDFGen.so"));
    QTemporaryDir dir;
    SilentPrompt silent;
    ScopedPrompt scoped(silent);
    // The front, where all 200 elements lie: one page.
    PdfExportRequest request{dir.filePath(QStringLiteral("flyer.pdf")), 3, ElementSide::Front, state.range(0) == 1};
    for (auto _ : state) {
        if (!PdfExport::exportPdf(*doc, request)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(request.fileName).size());
    PdfKit::setLibraryPath(QString());
}
BENCHMARK(BM_PdfExportFlyer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
