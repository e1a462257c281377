#include "printing/PdfJob.h"

#include "platform/IPrompt.h"
#include "platform/SafeFile.h"
#include "printing/PageRoutine.h"
#include "printing/PdfJoin.h"
#include "printing/PdfOutput.h"
#include "printing/PrintChecks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace PdfJob {
int partsFor(int pages, int processors) { return std::clamp(pages / kMinPagesPerPart, 1, std::max(1, processors)); }

namespace {
// One page routine on one PdfOutput, on the calling thread.
Result printWhole(const CVellixDoc &doc, const PrintLayout &layout, const Request &request,
                  const std::function<bool(int)> &pageDone)
{
    Result result;
    PdfOutput out(request.path, request.pageLayout, request.dotsPerInch);
    QPainter painter;
    if (!out.begin(painter)) {
        result.failure = out.failure();
        return result;
    }
    PageRoutine routine(doc, layout);
    // A file that can't be written takes no more pages.
    result.pagesDrawn = routine.printPages(painter, out.writer(), request.from, request.to, request.offsetMillimetres,
                                           [&](int page) { return (!pageDone || pageDone(page)) && !out.failed(); });
    result.badDataCells = routine.badDataCells();
    result.failedPages = routine.failedPages();
    result.written = out.finish(painter);
    if (!result.written)
        result.failure = out.failure();
    return result;
}

struct Part {
    int from = 0, to = 0;
    QString path;
    int drawn = 0, badDataCells = 0, failedPages = 0;
    int error = 0; // errno of a failed write
    bool complete() const { return error == 0 && drawn == to - from + 1; }
};

// What the threads of a job share: pages drawn so far, parts finished, and the stop.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    int pagesDone = 0;
    int partsFinished = 0;
    std::atomic<bool> stop{false};

    void tell(bool partFinished)
    {
        {
            const std::lock_guard lock(mutex);
            ++(partFinished ? partsFinished : pagesDone);
        }
        changed.notify_one();
    }
};

void drawPart(const CVellixDoc &doc, const PrintLayout &layout, const Request &request, int aheadThreads, Part &part,
              Shared &shared)
{
    PdfOutput out(part.path, request.pageLayout, request.dotsPerInch);
    QPainter painter;
    if (out.begin(painter)) {
        PageRoutine routine(doc, layout);
        routine.setReportFailures(false); // no message box off the GUI thread: the job tells
        routine.setEncodeAheadThreads(aheadThreads);
        part.drawn = routine.printPages(painter, out.writer(), part.from, part.to, request.offsetMillimetres, [&](int) {
            shared.tell(false);
            return !shared.stop && !out.failed();
        });
        part.badDataCells = routine.badDataCells();
        part.failedPages = routine.failedPages();
        if (!out.finish(painter))
            part.error = out.error() ? out.error() : EIO;
    } else {
        part.error = out.error() ? out.error() : EIO;
    }
    if (part.error)
        shared.stop = true;
    shared.tell(true);
}

// The parts' own file names: hidden, beside the target, one set a process.
QString partPath(const QString &target, int index)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".part%1-%2").arg(index).arg(QCoreApplication::applicationPid());
}

Result printInParts(const CVellixDoc &doc, const PrintLayout &layout, const Request &request, int partCount,
                    const std::function<bool(int)> &pageDone)
{
    Result result;
    SafeFile file(request.path);
    if (!file.open()) {
        result.failure = PdfOutput::failure(request.path, file.error());
        return result;
    }
    const int pages = request.to - request.from + 1;
    std::vector<Part> parts(static_cast<size_t>(partCount));
    for (int i = 0; i < partCount; ++i) {
        Part &part = parts[size_t(i)];
        part.from = request.from + int(qint64(pages) * i / partCount);
        part.to = request.from + int(qint64(pages) * (i + 1) / partCount) - 1;
        part.path = partPath(request.path, i);
    }
    // The processors no part draws on encode barcodes ahead; with a part on every processor
    // each part encodes as it draws (workers beside it would only take turns with it).
    const int aheadThreads = std::max(0, QThread::idealThreadCount() - partCount) / partCount;
    Shared shared;
    std::vector<std::thread> threads;
    for (Part &part : parts)
        threads.emplace_back([&, aheadThreads] { drawPart(doc, layout, request, aheadThreads, part, shared); });
    // Progress and the stop are the calling thread's: it may repaint and hear Cancel.
    int told = 0;
    for (bool running = true; running;) {
        int done = 0;
        {
            std::unique_lock lock(shared.mutex);
            shared.changed.wait_for(lock, std::chrono::milliseconds(50));
            done = shared.pagesDone;
            running = shared.partsFinished < partCount;
        }
        for (; told < done; ++told)
            if (pageDone && !shared.stop && !pageDone(request.from + told))
                shared.stop = true;
    }
    for (std::thread &t : threads)
        t.join();

    // The file: every part, or after a stop the pages drawn in order from the first.
    QStringList joined;
    for (const Part &part : parts) {
        if (part.drawn == 0)
            break;
        joined << part.path;
        result.pagesDrawn += part.drawn;
        result.badDataCells += part.badDataCells;
        result.failedPages += part.failedPages;
        if (!part.complete())
            break;
    }
    for (const Part &part : parts)
        if (part.error && result.failure.isEmpty())
            result.failure = PdfOutput::failure(request.path, part.error);
    if (result.failure.isEmpty()) {
        QString why;
        if (!PdfJoin::join(joined, file, &why) || !file.commit())
            result.failure =
                file.failed() ? PdfOutput::failure(request.path, file.error()) : PrintChecks::kUnexpectedError;
        else
            result.written = true;
    }
    if (!result.written)
        file.discard();
    for (const Part &part : parts)
        QFile::remove(part.path);
    for (int i = 0; i < result.failedPages; ++i)
        prompt().message(PrintChecks::kUnexpectedError, PromptIcon::Error);
    return result;
}
} // namespace

Result print(const CVellixDoc &doc, const PrintLayout &layout, const Request &request,
             const std::function<bool(int)> &pageDone)
{
    const int pages = request.to - request.from + 1;
    int parts =
        request.parts > 0 ? std::min(request.parts, std::max(1, pages)) : partsFor(pages, QThread::idealThreadCount());
    // A device (a pipe, /dev/full) is written straight: there is no folder beside it for parts.
    if (SafeFile::isDevice(request.path))
        parts = 1;
    return parts <= 1 ? printWhole(doc, layout, request, pageDone)
                      : printInParts(doc, layout, request, parts, pageDone);
}
} // namespace PdfJob
