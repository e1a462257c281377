/*
 * Draws one metafile per child process: the bytes go out, the input is closed, and a single reply
 * brings the picture back. Each failure is logged and gives a null image. The helper object is
 * local, so its destructor ends the child on every return.
 */
#include "data/isolation/IsolatedMetafile.h"

#include "data/isolation/HelperProcess.h"
#include "data/isolation/IsolatedSourceReader.h"
#include "data/isolation/SourceFrames.h"
#include "platform/Logging.h"

QImage decodeMetafileInChild(const QByteArray &bytes)
{
    const IsolationLimits limits = IsolationLimits::defaults();
    const QString program = IsolatedSourceReader::defaultHelperProgram();
    HelperProcess helper;
    if (!helper.start(program, {QStringLiteral("metafile")}, limits.timeLimitMs(bytes.size()),
                      limits.addressSpaceBytes)) {
        qCInfo(lcData) << "the helper" << program << "can't be started:" << helper.errorString();
        return {};
    }
    helper.send(bytes);
    // The bytes carry no length of their own, so closing the input marks their end. The exchange
    // below therefore has an empty request: it only waits.
    helper.closeInput();
    SourceFrames::Message reply;
    const char *why = nullptr;
    if (!helper.exchange({}, reply, why)) {
        qCInfo(lcData) << "drawing a metafile of" << bytes.size() << "bytes in a child process failed:" << why;
        return {};
    }
    if (reply.kind != SourceFrames::Kind::Picture) {
        qCInfo(lcData) << "drawing a metafile in a child process failed: the reply is no picture";
        return {};
    }
    return std::move(reply.picture);
}
