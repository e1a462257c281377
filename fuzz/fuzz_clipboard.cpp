// The clipboard's element stream, which another program may have put there. Elements that
// were read must copy and paste again.
#include "FuzzSupport.h"

#include "document/Clipboard.h"
#include "platform/CArchive.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<ElementPtr> elements;
    try {
        elements = ElementClipboard::read(FuzzSupport::bytes(data, size));
    } catch (const CArchiveException &) {
        return 0;
    } catch (const std::bad_alloc &) {
        return 0;
    }
    std::vector<CElement *> list;
    for (const ElementPtr &e : elements)
        list.push_back(e.get());
    try {
        const std::vector<ElementPtr> again = ElementClipboard::read(ElementClipboard::write(list));
        if (again.size() != elements.size())
            std::abort();
    } catch (const CArchiveException &) {
        std::abort(); // elements this program copied do not paste
    }
    return 0;
}
