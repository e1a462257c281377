/*
 * Keeps one table of the element classes and uses it to make elements from a class name, a kind or
 * a tool command. The info template fills each entry at compile time from the constants and
 * constructors the class has. Reading a list depends on the table: each class name is looked up,
 * an empty element is created and its Serialize reads the record. A class not in the table cannot
 * be read back.
 */
#include "elements/ElementRegistry.h"

#include "elements/CBarcode.h"
#include "elements/CDBImage.h"
#include "elements/LineElements.h"
#include "elements/PictureElements.h"
#include "elements/Shapes.h"
#include "elements/TextElements.h"
#include "platform/CArchive.h"

#include <type_traits>

namespace {
template <class T> ElementClassInfo info()
{
    ElementClassInfo c{};
    c.name = T::kClassName;
    c.kind = T::kKind;
    c.create = [] { return ElementPtr(std::make_unique<T>()); };
    // Left unset for a class such as CDBImage, which cannot be made from two corners;
    // createElement tests for this.
    if constexpr (std::is_constructible_v<T, QPoint, QPoint>)
        c.createFromCorners = [](QPoint a, QPoint b) { return ElementPtr(std::make_unique<T>(a, b)); };
    if constexpr (requires { T::kToolCommand; }) {
        c.toolCommand = T::kToolCommand;
        // Points is tested first, so a point class that can also be made from two corners still
        // gets Points.
        if constexpr (std::is_base_of_v<CPointElement, T>)
            c.insertMode = InsertMode::Points;
        else if constexpr (std::is_constructible_v<T, QPoint, QPoint>)
            c.insertMode = InsertMode::Corners;
        else
            c.insertMode = InsertMode::Picture;
    }
    if constexpr (requires { T::kClickSize; })
        c.clickSize = T::kClickSize;
    return c;
}

// The smallest record: a class reference (2 bytes) and the common block (60 bytes).
constexpr uint32_t kMinObjectSize = 62;
} // namespace

const std::vector<ElementClassInfo> &elementClasses()
{
    // Built once and not changed afterwards, so the pointers the find functions return stay valid.
    // They return the first match, so names, kinds and tool commands must be unique.
    static const std::vector<ElementClassInfo> classes = {
        info<CLine>(),      info<CRectangle>(),      info<CCircle>(),         info<CRhombus>(),
        info<CRectRound>(), info<CTriangle>(),       info<CFreehandLine>(),   info<CText>(),
        info<CBtImage>(),   info<CDBImage>(),        info<CClosedCurve>(),    info<CBkgImage>(),
        info<CCalloutBL>(), info<CCalloutBR>(),      info<CShapeParallelo>(), info<CShapeArrowL>(),
        info<CShapeStar>(), info<CShapeExplosion>(), info<CShapeMoon>(),      info<CShapeArrowR>(),
        info<CShapeSun>(),  info<CDbText>(),         info<CBarcode>(),
    };
    return classes;
}

const ElementClassInfo *findElementClass(QByteArrayView name)
{
    for (const ElementClassInfo &c : elementClasses())
        if (name == QByteArrayView(c.name))
            return &c;
    return nullptr;
}

const ElementClassInfo *findElementKind(int kind)
{
    for (const ElementClassInfo &c : elementClasses())
        if (c.kind == kind)
            return &c;
    return nullptr;
}

const ElementClassInfo *findElementTool(int commandId)
{
    // A class without kToolCommand has no command set, so 0 is turned away before it could match
    // one.
    if (commandId == 0)
        return nullptr;
    for (const ElementClassInfo &c : elementClasses())
        if (c.toolCommand == commandId)
            return &c;
    return nullptr;
}

int16_t kindFromClassName(QByteArrayView name)
{
    const ElementClassInfo *c = findElementClass(name);
    return c ? c->kind : ElementKind::Unknown;
}

// Gives null for an unknown kind as well as for a class without a two-corner constructor, so the
// caller must check.
ElementPtr createElement(int16_t kind, QPoint a, QPoint b)
{
    const ElementClassInfo *c = findElementKind(kind);
    return c && c->createFromCorners ? c->createFromCorners(a, b) : nullptr;
}

void writeElementList(CArchive &ar, const std::vector<ElementPtr> &elements)
{
    ar.writeCount(uint32_t(elements.size()));
    for (const ElementPtr &e : elements) {
        ar.writeClassRef(e->className());
        e->Serialize(ar);
    }
}

std::vector<ElementPtr> readElementList(CArchive &ar)
{
    const uint32_t count = ar.readCount();
    std::vector<ElementPtr> elements;
    // The count comes from the file and may be far too large, so the bytes left limit the
    // reservation: a count of 1000000 with 620 bytes left reserves 10 places.
    elements.reserve(std::min<quint64>(count, quint64(ar.bytesLeft()) / kMinObjectSize));
    for (uint32_t i = 0; i < count; ++i) {
        const QByteArray name = ar.readClassRef(0);
        const ElementClassInfo *c = findElementClass(name);
        // Without the class the record's length is unknown, so the reader cannot skip to the next
        // one. The elements read so far are freed as the exception leaves.
        if (!c)
            throw CArchiveException(CArchiveException::BadClass, "not an element class");
        ElementPtr e = c->create();
        e->Serialize(ar);
        elements.push_back(std::move(e));
    }
    return elements;
}
