// The design file: header, element list and tail, read as File > Open reads it. A design
// that was read must also write and read back, or saving it would lose it.
#include "FuzzSupport.h"

#include "document/CVellixDoc.h"
#include "platform/CArchive.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    CVellixDoc doc;
    try {
        CArchive ar(input.constData(), input.size());
        doc.serialize(ar);
    } catch (const CArchiveException &) {
        return 0;
    } catch (const std::bad_alloc &) {
        return 0;
    }
    if (doc.lastReadHadWrongTag())
        return 0;
    QByteArray written;
    {
        CArchive out(written);
        doc.serialize(out);
    }
    CVellixDoc again;
    try {
        CArchive ar(written.constData(), written.size());
        again.serialize(ar);
    } catch (const CArchiveException &) {
        std::abort(); // a design this program wrote does not read back
    }
    return 0;
}
