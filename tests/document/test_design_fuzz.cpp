// Damaged design files: every cut and random byte changes must end in a design or a
// format error, never a crash, a hang or a huge allocation.
#include "../elements/ElementSamples.h"
#include "document/DocTestUtil.h"
#include "platform/IPrompt.h"

#include <gtest/gtest.h>
#include <random>

namespace {
// Two elements of each registered class plus a descriptor put every kind of record into the
// stream, so damage can land in any of them.
QByteArray richDesign()
{
    CVellixDoc doc;
    for (const ElementClassInfo &info : elementClasses())
        doc.addElement(sampleElement(info, 1, info.kind == ElementKind::DBImage));
    for (const ElementClassInfo &info : elementClasses())
        doc.addElement(sampleElement(info, 2)); // second of each class: class references by index
    doc.setDescriptor(QStringLiteral("type=delimitedtext::file=a.csv"));
    return documentBytes(doc);
}

enum class Outcome { Read, FormatError, WrongTag };

// Only the archive's own exception becomes an outcome. Anything else that is thrown, such as a
// failed allocation, escapes and fails the test. Each call reads into a new document, so nothing
// carries over from the input before.
Outcome parse(const QByteArray &bytes)
{
    CVellixDoc doc;
    CArchive ar(bytes.constData(), bytes.size());
    try {
        doc.serialize(ar);
    } catch (const CArchiveException &) {
        return Outcome::FormatError;
    }
    return doc.lastReadHadWrongTag() ? Outcome::WrongTag : Outcome::Read;
}
} // namespace

TEST(DesignFuzz, EveryCutIsAFormatError)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    const QByteArray bytes = richDesign();
    // The whole stream has to read first, otherwise the errors below would say nothing about the
    // cuts.
    ASSERT_EQ(parse(bytes), Outcome::Read);
    for (qsizetype cut = 1; cut < bytes.size(); ++cut)
        ASSERT_EQ(parse(bytes.left(cut)), Outcome::FormatError) << "cut at " << cut;
}

TEST(DesignFuzz, RandomByteChangesNeverCrash)
{
    RecordingPrompt rec;
    ScopedPrompt scope(rec);
    const QByteArray bytes = richDesign();
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<qsizetype> at(0, bytes.size() - 1);
    std::uniform_int_distribution<int> value(0, 255), count(1, 6);
    int read = 0, errors = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray damaged = bytes;
        for (int n = count(random); n > 0; --n) {
            // In rounds 0, 3, 6 and so on each chosen byte becomes 0xFF, in the others a random
            // value. The same position can be drawn twice.
            const qsizetype i = at(random);
            // Lengths and counts are the interesting bytes: push some to their extremes.
            damaged[i] = char(round % 3 == 0 ? 0xFF : value(random));
        }
        const Outcome o = parse(damaged);
        // A wrong tag counts as read here, because the parse ended without an exception.
        read += o != Outcome::FormatError;
        errors += o == Outcome::FormatError;
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(errors, 0);
}

TEST(DesignFuzz, OpeningACutFileShowsOneMessageAndLeavesAnEmptyDesign)
{
    QTemporaryDir dir;
    const QByteArray bytes = richDesign();
    for (qsizetype cut : {qsizetype(1), qsizetype(40), bytes.size() / 2, bytes.size() - 1}) {
        // A new prompt for each cut, so that texts() holds the message of this one open.
        RecordingPrompt rec;
        ScopedPrompt scope(rec);
        CVellixDoc doc;
        EXPECT_FALSE(doc.onOpenDocument(writeFile(dir, QStringLiteral("cut.dsgf"), bytes.left(cut))));
        EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Unexpected file format.")});
        EXPECT_EQ(doc.elementCount(), 0);
    }
}
