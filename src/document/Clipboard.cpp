#include "document/Clipboard.h"

#include "elements/ElementRegistry.h"
#include "platform/CArchive.h"

QByteArray ElementClipboard::write(const std::vector<CElement *> &elements)
{
    QByteArray out;
    CArchive ar(out);
    ar.writeCount(uint32_t(elements.size()));
    for (CElement *e : elements) {
        ar.writeClassRef(e->className());
        e->Serialize(ar);
    }
    return out;
}

std::vector<ElementPtr> ElementClipboard::read(const QByteArray &bytes)
{
    // Bytes after the list are allowed: another program may hand over a padded block.
    CArchive ar(bytes.constData(), bytes.size());
    std::vector<ElementPtr> elements = readElementList(ar);
    for (const ElementPtr &e : elements)
        e->m_kind = kindFromClassName(e->className());
    return elements;
}
