// Benchmarks: run build/bench/label_bench. A QApplication exists for the whole run so
// text and pictures can be drawn and the design view can be measured.
#include "data/isolation/IsolatedSourceReader.h"
#include "data/sources/SourceReaderFactory.h"
#include "elements/WmfDecoder.h"
#include "platform/HeapTuning.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    keepLargeBuffersInHeap(); // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    IsolatedSourceReader::setDefaultHelperProgram(QStringLiteral(LABEL_PROGRAM_DIR "/label-read-source"));
    // The isolation benchmarks compare reading here with reading in the helper.
    useInProcessSourceReaders();
    installInProcessMetafiles();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
