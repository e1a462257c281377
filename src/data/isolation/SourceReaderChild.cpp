/*
 * Runs the child process: one entry point serves table requests for a single file until its input
 * ends, the other decodes one metafile and finishes. Both call takeFrameOutput before any reader
 * or decoder runs, then send their answers with writeAll on the descriptor it returns. An error
 * frame that was delivered counts as an answer, so a file that can't be opened still ends with
 * status 0.
 */
#include "data/isolation/SourceReaderChild.h"

#include "data/isolation/SourceFrames.h"

#include <cerrno>
#include <unistd.h>

namespace {
// A write to a pipe may take only part of the bytes, so the rest is offered again from where it
// stopped. EINTR means a signal came before anything was written, and the same write is repeated.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// The next request from standard input; false at its end or on a malformed frame.
bool readRequest(QByteArray &buffer, SourceFrames::Message &request)
{
    for (;;) {
        QByteArrayView body;
        switch (SourceFrames::peekFrame(buffer, body)) {
        case SourceFrames::FrameStatus::Malformed: return false;
        case SourceFrames::FrameStatus::Complete: {
            // Decoding comes first because `body` points into `buffer`, whose bytes move when the
            // frame is removed. What follows the frame stays for the next call.
            const bool ok = SourceFrames::decode(body, request);
            buffer.remove(0, SourceFrames::kLengthBytes + body.size());
            return ok;
        }
        case SourceFrames::FrameStatus::Incomplete: break;
        }
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer.append(chunk, n);
    }
}

// The descriptor the frames go out on: standard output, moved aside, with standard output
// pointed at standard error so that whatever a library prints can't land in a frame.
int takeFrameOutput()
{
    const int frames = ::dup(STDOUT_FILENO);
    if (frames < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return -1;
    return frames;
}
} // namespace

int runSourceReaderChild(const QString &kind, const QString &path, const SourceReaderMaker &make)
{
    const int frames = takeFrameOutput();
    if (frames < 0)
        return 1;
    std::unique_ptr<ISourceReader> reader = make(kind);
    if (!reader) {
        writeAll(frames, SourceFrames::encodeError(
                             {SourceErrorCode::NotSupported, QStringLiteral("No reader of the kind '%1'.").arg(kind)}));
        return 2;
    }
    SourceError error;
    if (!reader->open(path, error))
        return writeAll(frames, SourceFrames::encodeError(error)) ? 0 : 1;
    if (!writeAll(frames, SourceFrames::encodeTables(reader->tables())))
        return 1;

    QByteArray buffer;
    SourceFrames::Message request;
    while (readRequest(buffer, request)) {
        if (request.kind != SourceFrames::Kind::ReadTable)
            return 2;
        SourceTable table;
        error = {};
        const QByteArray reply = reader->readTable(request.tableName, table, error) ? SourceFrames::encodeTable(table)
                                                                                    : SourceFrames::encodeError(error);
        // Frees the rows before a write that may block for long, so that only the encoded copy is
        // held meanwhile.
        table = {};
        if (!writeAll(frames, reply))
            return 1;
    }
    return 0;
}

int runMetafileChild(const MetafileDecoder &decode)
{
    const int frames = takeFrameOutput();
    if (frames < 0)
        return 1;
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return 1;
        // The end of the input marks the metafile as complete, so nothing is decoded before it. A
        // read error returns above without a picture.
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    // A null picture from the decoder still goes out, as 0 x 0, and ends with status 0.
    return writeAll(frames, SourceFrames::encodePicture(decode(bytes))) ? 0 : 1;
}
