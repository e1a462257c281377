// The printer offsets kept per printer name in the settings.
#include "printing/PrinterOffsets.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Office and the second printer share one settings file, so each load also shows that saving one
// name leaves the other alone.
TEST(PrintPrinterOffsets, KeptPerPrinterLimitedAndRoundedToTenths)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    EXPECT_EQ(PrinterOffsets::load(settings, QStringLiteral("Office")), QPointF(0, 0));

    // Each coordinate is rounded to tenths and held within -10 to 10: 1.24 becomes 1.2, -0.76
    // becomes -0.8, and 12 and -30 below become 10 and -10.
    PrinterOffsets::save(settings, QStringLiteral("Office"), {1.24, -0.76});
    PrinterOffsets::save(settings, QStringLiteral("HP/Floor 2\\Room"), {12, -30});
    EXPECT_EQ(PrinterOffsets::load(settings, QStringLiteral("Office")), QPointF(1.2, -0.8));
    EXPECT_EQ(PrinterOffsets::load(settings, QStringLiteral("HP/Floor 2\\Room")), QPointF(10, -10));
    EXPECT_EQ(PrinterOffsets::load(settings, QStringLiteral("HP")), QPointF(0, 0)); // a slash makes no group
    settings.sync();
    QSettings reread(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    // childKeys lists direct keys only, so a printer name that had opened a subgroup would leave 1
    // here instead of 2.
    reread.beginGroup(QStringLiteral("PrinterOffsets"));
    EXPECT_EQ(reread.childKeys().size(), 2);
    reread.endGroup();

    // Back to zero removes the entry.
    PrinterOffsets::save(settings, QStringLiteral("Office"), {0.01, 0.02});
    // Both values round to 0.0, so only the other printer's key remains.
    settings.beginGroup(QStringLiteral("PrinterOffsets"));
    EXPECT_EQ(settings.childKeys().size(), 1);
    settings.endGroup();

    QPointF mm;
    EXPECT_TRUE(PrinterOffsets::parse(QStringLiteral("-1.5, 2"), mm));
    EXPECT_EQ(mm, QPointF(-1.5, 2));
    // The text nan needs its own refusal because Qt's number parsing accepts it as a double.
    for (const char *bad : {"1", "a,b", "1,2,3", "nan,1", ""})
        EXPECT_FALSE(PrinterOffsets::parse(QString::fromLatin1(bad), mm)) << bad;
}
