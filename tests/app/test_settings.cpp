/*
 * Checks what the program keeps between runs: the view options, the main window's place and the
 * recent files. Tests that store something use an INI file in a temporary directory of their own;
 * AppSettings or RecentFileList works on it, while a plain QSettings on the same file plants
 * values beforehand or looks at what was written. The placement rules are tested first as
 * arithmetic on numbers, then through AppSettings, where a saved place passes the minimum-size and
 * edge rules and a loaded one the desktop corrections.
 */
#include "app/AppSettings.h"
#include "app/RecentFileList.h"
#include "app/WindowPlacement.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The directory and the file in it go when the test's SettingsFile does, so no test sees another's
// values. Declare it before the AppSettings that uses it, so that it is destroyed after it.
struct SettingsFile {
    QTemporaryDir dir;
    QString path() const { return dir.path() + QStringLiteral("/settings.ini"); }
    // QSettings cannot be copied; returning it by value works because the object is built directly
    // in the caller. QSettings objects open on one file in the same process share their values, so
    // a fresh one also sees changes not yet on disk.
    QSettings raw() const { return QSettings(path(), QSettings::IniFormat); }
};
} // namespace

TEST(ViewOptions, FirstRunWritesAllSevenValuesWithTheirDefaults)
{
    SettingsFile f;
    AppSettings settings(f.path());
    ViewOptions o;
    settings.loadViewOptions(o);
    EXPECT_EQ(o, ViewOptions{});
    QSettings raw = f.raw();
    EXPECT_EQ(raw.value("Options/DisplayGrid").toInt(), 0);
    EXPECT_EQ(raw.value("Options/GridColor").toUInt(), 0x00E6E6E6u);
    EXPECT_EQ(raw.value("Options/GridType").toInt(), 1);
    EXPECT_EQ(raw.value("Options/GridSize").toInt(), 40);
    EXPECT_EQ(raw.value("Options/ShowTip").toInt(), 1); // the first new design shows the tip
    EXPECT_EQ(raw.value("Options/ShadowColor").toUInt(), 0x00C0C0C0u);
    EXPECT_EQ(raw.value("Options/ShadowLength").toInt(), 6);
}

// DisplayGrid decides whether the options count as stored. Without it the 99 is not read: the grid
// size keeps its current 40, and that 40 replaces the 99 in the file.
TEST(ViewOptions, MissingDisplayGridRewritesTheOthersFromCurrentValues)
{
    SettingsFile f;
    {
        QSettings raw = f.raw();
        raw.setValue("Options/GridSize", 99); // present, but DisplayGrid is not
    }
    AppSettings settings(f.path());
    ViewOptions o;
    settings.loadViewOptions(o);
    EXPECT_EQ(o.gridSize, 40);
    EXPECT_EQ(f.raw().value("Options/GridSize").toInt(), 40);
}

// Stored colours have red in the lowest byte and no alpha; loaded ones are alpha, red, green, blue
// with alpha full. So 0x000000FF becomes 0xFFFF0000 and 0x00FF0000 becomes 0xFF0000FF.
TEST(ViewOptions, StoredValuesAreReadAndNonZeroGridReadsAsOne)
{
    SettingsFile f;
    {
        QSettings raw = f.raw();
        raw.setValue("Options/DisplayGrid", 5);
        raw.setValue("Options/GridColor", 0x000000FF); // red
        raw.setValue("Options/GridType", 0);
        raw.setValue("Options/GridSize", 25);
        raw.setValue("Options/ShadowColor", 0x00FF0000); // blue
        raw.setValue("Options/ShadowLength", "not a number");
    }
    AppSettings settings(f.path());
    ViewOptions o;
    settings.loadViewOptions(o);
    EXPECT_EQ(o.displayGrid, 1);
    EXPECT_EQ(o.gridColor, 0xFFFF0000u);
    EXPECT_EQ(o.gridType, 0);
    EXPECT_EQ(o.gridSize, 25);
    EXPECT_EQ(o.shadowColor, 0xFF0000FFu);
    EXPECT_EQ(o.shadowLength, 6); // unreadable: the default stays

    settings.saveViewOptions(o);
    EXPECT_EQ(f.raw().value("Options/DisplayGrid").toInt(), 1); // 5 is written back as 1
}

// An absent value and a stored 0 are different answers: the first gives an empty optional, the
// second an optional holding 0.
TEST(ViewOptions, ShowTipIsOnlyReadWhenPresent)
{
    SettingsFile f;
    AppSettings settings(f.path());
    EXPECT_FALSE(settings.showTip().has_value());
    settings.setShowTip(0);
    EXPECT_EQ(settings.showTip(), 0);
}

// A WindowPlacement lists width, height, left, top. Sizes are cut to whole pixels: 1024 x 14 / 15
// is 955.7 and gives 955. The window is not centred: at 1920 there are 128 pixels to spare, yet
// the left edge is at 37.
TEST(Placement, DefaultsAreFourteenFifteenthsOfTheScreen)
{
    EXPECT_EQ(Placement::defaults(1920, 1080), (WindowPlacement{1792, 1008, 37, 21}));
    EXPECT_EQ(Placement::defaults(1024, 768), (WindowPlacement{955, 716, 19, 14}));
}

// A side as long as the desktop's or longer becomes the desktop's less 10, placed at 5. Otherwise,
// a window reaching past the far edge is centred in that direction: 1500 + 800 is beyond 1920, so
// left becomes (1920 - 800) / 2 = 560. Ending exactly on the edge, as 1120 + 800 does, is allowed.
// Width and height are treated separately.
TEST(Placement, CorrectionsAgainstTheDesktopInOrder)
{
    struct Case {
        const char *what;
        WindowPlacement stored;
        int w, h;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {"fits", {800, 600, 100, 50}, 1920, 1080, {800, 600, 100, 50}},
        {"wider than the desktop", {2500, 600, 100, 50}, 1920, 1080, {1910, 600, 5, 50}},
        {"exactly as wide", {1920, 600, 100, 50}, 1920, 1080, {1910, 600, 5, 50}},
        {"taller than the desktop", {800, 1200, 100, 50}, 1920, 1080, {800, 1070, 100, 5}},
        {"off the right edge: centred", {800, 600, 1500, 50}, 1920, 1080, {800, 600, 560, 50}},
        {"off the bottom edge: centred", {800, 600, 100, 700}, 1920, 1080, {800, 600, 100, 240}},
        {"touching the right edge stays", {800, 600, 1120, 480}, 1920, 1080, {800, 600, 1120, 480}},
        {"too big both ways", {4000, 3000, -50, -50}, 1920, 1080, {1910, 1070, 5, 5}},
        {"odd sizes use integer halves", {801, 601, 1500, 900}, 1921, 1081, {801, 601, 560, 240}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Placement::corrected(c.stored, c.w, c.h), c.expected) << c.what;
}

// The arguments come as left, top, width, height, the result as width, height, left, top. A left
// or top below -10 becomes 10, while -10 itself is kept; each size is raised to its own minimum.
TEST(Placement, SavedOnCloseWithMinimumSizeAndEdgeRule)
{
    struct Case {
        int left, top, width, height;
        WindowPlacement expected;
    };
    const Case cases[] = {
        {100, 80, 1000, 700, {1000, 700, 100, 80}},
        {100, 80, 600, 400, {770, 530, 100, 80}},   // smaller than 770 x 530
        {-200, 80, 1000, 700, {1000, 700, 10, 80}}, // dragged far off the left
        {-10, -10, 1000, 700, {1000, 700, -10, -10}},
        {-11, -300, 1000, 700, {1000, 700, 10, 10}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Placement::toSave(c.left, c.top, c.width, c.height), c.expected);
}

TEST(Placement, SettingsWriteDefaultsOnFirstRunAndCorrectStoredValues)
{
    SettingsFile f;
    AppSettings settings(f.path());
    EXPECT_EQ(settings.loadPlacement(1920, 1080, 1920, 1080), (WindowPlacement{1792, 1008, 37, 21}));
    EXPECT_EQ(f.raw().value("Options/cs_cx").toInt(), 1792);
    EXPECT_EQ(f.raw().value("Options/cs_y").toInt(), 21);

    // The saving rules show here: 600 x 400 grows to 770 x 530 and left -200 becomes 10. The place
    // then fits the desktop, so loading leaves it alone.
    settings.savePlacement(-200, 40, 600, 400);
    EXPECT_EQ(settings.loadPlacement(1920, 1080, 1920, 1080), (WindowPlacement{770, 530, 10, 40}));

    // savePlacement is given no desktop size, so the width of 3000 is brought to 1910 on loading.
    // The height stays, as 100 + 900 is within 1080.
    settings.savePlacement(100, 100, 3000, 900);
    EXPECT_EQ(settings.loadPlacement(1920, 1080, 1920, 1080), (WindowPlacement{1910, 900, 5, 100}));
}

// The program's start keeps the first run's defaults until its window has painted.
TEST(Placement, DefaultsKeptForLaterAreWrittenOnce)
{
    SettingsFile f;
    AppSettings settings(f.path());
    // With false as the last argument the defaults are returned but not written;
    // writePendingDefaults writes them later. If it wrote them a second time, 1792 would replace
    // the 1000 saved in between.
    EXPECT_EQ(settings.loadPlacement(1920, 1080, 1920, 1080, false), (WindowPlacement{1792, 1008, 37, 21}));
    EXPECT_FALSE(f.raw().contains("Options/cs_cx"));
    settings.writePendingDefaults();
    EXPECT_EQ(f.raw().value("Options/cs_cx").toInt(), 1792);
    EXPECT_EQ(f.raw().value("Options/cs_y").toInt(), 21);
    settings.savePlacement(100, 100, 1000, 700);
    settings.sync();
    settings.writePendingDefaults(); // nothing kept any more: the saved place stays
    EXPECT_EQ(f.raw().value("Options/cs_cx").toInt(), 1000);
}

// The place is taken whole or not at all: with one of the four values missing, the 800 x 600 that
// is there is dropped too.
TEST(Placement, AnUnreadableValueLeavesTheDefaults)
{
    SettingsFile f;
    {
        QSettings raw = f.raw();
        raw.setValue("Options/cs_cx", 800);
        raw.setValue("Options/cs_cy", 600);
        raw.setValue("Options/cs_x", 10); // cs_y missing
    }
    AppSettings settings(f.path());
    EXPECT_EQ(settings.loadPlacement(1920, 1080, 1920, 1080), Placement::defaults(1920, 1080));
}

TEST(RecentFiles, FourEntriesNewestFirstWithoutRepeats)
{
    SettingsFile f;
    RecentFileList list;
    // The fifth path pushes out the oldest, leaving e, d, c, b. Adding c again moves it to the
    // front instead of repeating it, so nothing more drops out and b stays last.
    for (const char *p : {"/a.dsgf", "/b.dsgf", "/c.dsgf", "/d.dsgf", "/e.dsgf", "/c.dsgf"})
        list.add(QString::fromLatin1(p));
    EXPECT_EQ(list.paths(), (QStringList{"/c.dsgf", "/e.dsgf", "/d.dsgf", "/b.dsgf"}));
    QSettings raw = f.raw();
    // File1 is the newest entry, and loading must keep that order, or the list would turn round at
    // each start.
    list.save(raw);
    EXPECT_EQ(raw.value("Recent File List/File1").toString(), QStringLiteral("/c.dsgf"));
    EXPECT_EQ(raw.value("Recent File List/File4").toString(), QStringLiteral("/b.dsgf"));
    RecentFileList again;
    again.load(raw);
    EXPECT_EQ(again.paths(), list.paths());
}
