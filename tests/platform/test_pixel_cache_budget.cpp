// The one budget of the pixel caches: least recently used eviction across owners, and the
// three caches (decoded picture files, premultiplied pictures, the spare page) charging it.
#include "elements/PictureLoader.h"
#include "export/SideRenderer.h"
#include "platform/CGraphics.h"
#include "platform/PixelCacheBudget.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {
// A budget whose entries are names; records the order they are evicted in.
struct Ledger {
    PixelCacheBudget budget{100};
    std::map<std::string, PixelCacheBudget::Handle> handles;
    std::vector<std::string> evicted;

    bool charge(const std::string &name, qint64 bytes)
    {
        const auto handle = budget.charge(bytes, [this, name] { evicted.push_back(name); });
        if (handle)
            handles[name] = handle;
        return handle != 0;
    }
};

constexpr qint64 kMB = 1024 * 1024;

// The global budget at `limit` and empty, back to its default afterwards.
struct ScopedLimit {
    explicit ScopedLimit(qint64 limit)
    {
        PixelCacheBudget::instance().setLimit(0);
        PixelCacheBudget::instance().setLimit(limit);
    }
    ~ScopedLimit() { PixelCacheBudget::instance().setLimit(PixelCacheBudget::kDefaultLimit); }
};

// A 512 x 512 ARGB picture (1 MB of pixels) whose pixels depend on `seed`.
QImage patterned(int seed)
{
    QImage image(512, 512, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba((x + seed) & 0xFF, (y * 3) & 0xFF, seed & 0xFF, 0x80 + (x & 0x7F)));
    return image;
}

void drawPicture(const QImage &picture)
{
    QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    CGraphics g(painter);
    g.drawImage(picture, QRectF(0, 0, 64, 64));
}
} // namespace

TEST(PixelCacheBudget, EvictsTheLeastRecentlyUsedEntriesFirst)
{
    Ledger l;
    ASSERT_TRUE(l.charge("a", 40));
    ASSERT_TRUE(l.charge("b", 40));
    l.budget.touch(l.handles["a"]);
    ASSERT_TRUE(l.charge("c", 40)); // needs room: b is the least recently used
    EXPECT_EQ(l.evicted, std::vector<std::string>{"b"});
    EXPECT_EQ(l.budget.used(), 80);

    ASSERT_TRUE(l.charge("d", 100)); // the whole budget: everything else goes, oldest first
    EXPECT_EQ(l.evicted, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(l.budget.used(), 100);
}

TEST(PixelCacheBudget, KeepsNothingAboveTheLimit)
{
    Ledger l;
    ASSERT_TRUE(l.charge("a", 60));
    EXPECT_FALSE(l.charge("huge", 101)) << "larger than the whole budget: not kept";
    EXPECT_TRUE(l.evicted.empty()) << "and nothing was dropped for it";
    EXPECT_EQ(l.budget.used(), 60);

    ASSERT_TRUE(l.charge("b", 30));
    l.budget.setLimit(50); // a lower limit evicts at once
    EXPECT_EQ(l.evicted, std::vector<std::string>{"a"});
    EXPECT_EQ(l.budget.used(), 30);

    l.budget.release(l.handles["b"]); // dropped by its owner: no call back
    EXPECT_EQ(l.evicted, std::vector<std::string>{"a"});
    EXPECT_EQ(l.budget.used(), 0);
    l.budget.touch(l.handles["b"]); // a released handle is ignored
    l.budget.release(l.handles["b"]);
    EXPECT_EQ(l.budget.used(), 0);
}

// A decoded picture file is dropped when drawing other pictures fills the budget through
// the premultiplied copies, and is read again, the same pixels, at its next use.
TEST(PixelCaches, FillingOneCacheEvictsTheLeastRecentlyUsedEntryOfAnother)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linked.png"));
    const QImage source = patterned(0);
    ASSERT_TRUE(source.save(path));

    const ScopedLimit limit(4 * kMB);
    PixelCacheBudget &budget = PixelCacheBudget::instance();
    const PicturePtr first = loadPictureCached(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(budget.used(), kMB);
    EXPECT_EQ(loadPictureCached(path), first);

    std::vector<QImage> pictures;
    for (int i = 1; i <= 3; ++i)
        pictures.push_back(patterned(i));
    drawPicture(pictures[0]);
    drawPicture(pictures[1]);
    drawPicture(pictures[2]); // the budget is full now: the file and three copies
    EXPECT_EQ(budget.used(), 4 * kMB);
    EXPECT_EQ(loadPictureCached(path), first) << "kept while it fits, and most recently used now";

    drawPicture(pictures[0]);  // taken from the cache, nothing added
    drawPicture(patterned(4)); // one more copy: the least recently used, pictures[1]'s, goes
    EXPECT_EQ(budget.used(), 4 * kMB);
    EXPECT_EQ(loadPictureCached(path), first);

    for (int i = 5; i <= 7; ++i)
        drawPicture(patterned(i)); // three more copies: the file is the least recently used
    EXPECT_EQ(budget.used(), 4 * kMB);
    drawPicture(patterned(8)); // and goes
    EXPECT_EQ(budget.used(), 4 * kMB);
    const PicturePtr reloaded = loadPictureCached(path);
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, first) << "dropped, read again";
    EXPECT_TRUE(*reloaded == *first);
    EXPECT_EQ(loadPictureCached(path), reloaded) << "and kept again";
    EXPECT_EQ(budget.used(), 4 * kMB);

    // A picture larger than the whole budget is drawn but never kept.
    const QString hugePath = dir.filePath(QStringLiteral("huge.png"));
    QImage hugeImage(1100, 1000, QImage::Format_ARGB32); // 4.4 MB of pixels
    hugeImage.fill(Qt::darkGreen);
    ASSERT_TRUE(hugeImage.save(hugePath));
    const PicturePtr huge = loadPictureCached(hugePath);
    ASSERT_TRUE(huge);
    EXPECT_NE(loadPictureCached(hugePath), huge);
    EXPECT_EQ(budget.used(), 4 * kMB) << "and the entries that fit stay";
}

// The spare page of image export counts against the same budget while it is kept.
TEST(PixelCaches, SparePageIsChargedWhileKept)
{
    const ScopedLimit limit(4 * kMB);
    PixelCacheBudget &budget = PixelCacheBudget::instance();
    const qint64 pageBytes = 400 * 300 * 4; // 200 x 150 units at 2 pixels per unit
    {
        SideRenderer side(200, 150, 2.0f);
        const QImage page = side.takeBitmap();
        ASSERT_EQ(page.size(), QSize(400, 300));
        EXPECT_EQ(budget.used(), 0) << "a page in use is not cache";
    }
    EXPECT_EQ(budget.used(), pageBytes) << "kept as the spare";
    {
        SideRenderer side(200, 150, 2.0f); // takes the spare
        EXPECT_EQ(budget.used(), 0);
    }
    EXPECT_EQ(budget.used(), pageBytes);

    for (int i = 0; i < 4; ++i)
        drawPicture(patterned(i)); // four 1 MB copies push the spare out
    EXPECT_EQ(budget.used(), 4 * kMB);

    {
        SideRenderer side(1000, 600, 2.0f); // 2000 x 1200: above half the budget, never kept
        EXPECT_FALSE(side.takeBitmap().isNull());
    }
    EXPECT_EQ(budget.used(), 4 * kMB);
}
