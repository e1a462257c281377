// The element list on the clipboard: the design file's encoding, read back whole or refused.
#include "document/Clipboard.h"
#include "elements/ElementSamples.h"
#include "platform/CArchive.h"

#include <gtest/gtest.h>

TEST(ClipboardStream, EveryClassRoundTripsInSelectionOrder)
{
    // The clipboard takes plain pointers, so owned has to keep the samples alive until the
    // comparison is done.
    std::vector<ElementPtr> owned;
    std::vector<CElement *> elements;
    for (const ElementClassInfo &info : elementClasses()) {
        owned.push_back(sampleElement(info, 3));
        elements.push_back(owned.back().get());
    }
    // Reversing makes the order differ from the class table, so a stream written in table order
    // would fail the comparison.
    std::reverse(elements.begin(), elements.end());
    const std::vector<ElementPtr> read = ElementClipboard::read(ElementClipboard::write(elements));
    ASSERT_EQ(read.size(), elements.size());
    for (size_t i = 0; i < read.size(); ++i) {
        expectSameStoredFields(*elements[i], *read[i]);
        // The kind is checked against the class table's entry for the written element's class.
        EXPECT_EQ(read[i]->m_kind, findElementClass(elements[i]->className())->kind);
    }
}

TEST(ClipboardStream, TheStreamIsTheDesignFilesElementList)
{
    std::vector<ElementPtr> owned;
    owned.push_back(createElement(ElementKind::Rectangle, {1, 2}, {30, 40}));
    owned.push_back(createElement(ElementKind::Text, {5, 6}, {70, 80}));
    // A second rectangle makes the stream refer back to a class it has already named, so that form
    // is compared as well.
    owned.push_back(createElement(ElementKind::Rectangle, {9, 9}, {20, 20}));
    QByteArray fileForm;
    CArchive ar(fileForm);
    writeElementList(ar, owned);
    EXPECT_EQ(ElementClipboard::write({owned[0].get(), owned[1].get(), owned[2].get()}), fileForm);
}

TEST(ClipboardStream, MalformedOrCutShortStreamsAreRefused)
{
    std::vector<ElementPtr> owned;
    owned.push_back(createElement(ElementKind::Rectangle, {1, 2}, {30, 40}));
    owned.push_back(createElement(ElementKind::Text, {5, 6}, {70, 80}));
    const QByteArray good = ElementClipboard::write({owned[0].get(), owned[1].get()});

    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The new name has the same length, so the stream keeps its layout and just the class lookup
    // can fail.
    QByteArray badClass = good;
    badClass.replace("CRectangle", "CRectangXe");
    QByteArray hugeCount = good;
    // The first two bytes are the count, low byte first. This makes it 0xFFFE, or 65534, with two
    // records present.
    hugeCount[0] = char(0xFE);
    hugeCount[1] = char(0xFF);
    // Eight bytes hold the count, the new-class marker, the schema and the name's length. In the
    // last case "He" reads as the count 0x6548 and "ll" as the reference 0x6C6C, which lacks the
    // class bit 0x8000.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"count only", good.left(2)},
        {"cut inside the class name", good.left(8)},
        {"cut inside the second record", good.left(good.size() - 5)},
        {"a class that is no element", badClass},
        {"a count larger than the stream", hugeCount},
        {"text from another program", QByteArray("Hello, world")},
    };
    for (const Case &c : cases)
        EXPECT_THROW(ElementClipboard::read(c.bytes), CArchiveException) << c.name;
}

TEST(ClipboardStream, TextOutsideWindows1252IsCopiedWhole)
{
    // A check mark, Cyrillic letters and a surrogate pair have no place in Windows-1252, so the
    // text depends on the archive's UTF-16 form.
    const QString text = QString::fromUtf8("\u2713 \u0417\u0434\u0440\u0430\u0432\u043e \U0001F600");
    ElementPtr t = createElement(ElementKind::Text, {1, 2}, {30, 40});
    t->m_text = text;
    const std::vector<ElementPtr> read = ElementClipboard::read(ElementClipboard::write({t.get()}));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->m_text, text);
}
