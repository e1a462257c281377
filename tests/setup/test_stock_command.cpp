/*
 * Checks the stock command in two ways: its functions are called directly, and the built
 * executable is run with --list-stock. Each catalogue row becomes one line of JSON, and find looks
 * a row up by name, giving either the item with its kind or an error text ready to show.
 */
#include "setup/StockCommand.h"

#include "setup/StockCatalogue.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

TEST(StockCommand, EachRowIsOneJsonObjectWithItsFieldsInOrder)
{
    const StockCatalogue c = StockCatalogue::builtIn();
    // The first row's texts ".14" and "0.50" must come out as the numbers 0.14 and 0.5, since JSON
    // allows no number without a leading digit.
    const QString line = StockCommand::jsonLine(0, c.forKind(0).front());
    EXPECT_EQ(line,
              QStringLiteral("{\"kind\": 0, \"name\": \"Address Label: 2.62 x 1.00\\\" - Similar to Avery 5160\", "
                             "\"width\": 262, \"height\": 100, \"rows\": 10, \"columns\": 3, \"rowGap\": 0, "
                             "\"columnGap\": 0.14, \"top\": 0.5, \"left\": 0.19}"));
    // Reading the line back proves that the inch mark in the name is escaped properly.
    const QJsonObject parsed = QJsonDocument::fromJson(line.toUtf8()).object();
    EXPECT_EQ(parsed.value(QStringLiteral("name")).toString(), c.forKind(0).front().name);

    const QStringList all = StockCommand::listing();
    // 21 + 6 + 11 + 6 rows fill indexes 0 to 43, and the 8 papers 44 to 51. More may follow, hence
    // "at least".
    ASSERT_GE(all.size(), 52);
    EXPECT_EQ(all.first(), line);
    // The paper sizes come once, as kind 4, after the postcards.
    EXPECT_TRUE(all[44].startsWith(QStringLiteral("{\"kind\": 4, \"name\": \"Letter Size: 8.5 x 11\\\" \"")));
    EXPECT_TRUE(all[51].startsWith(QStringLiteral("{\"kind\": 4, \"name\": \"Executive Size(Landscape)")));
    for (const QString &l : all)
        EXPECT_FALSE(QJsonDocument::fromJson(l.toUtf8()).isNull()) << l.toStdString();
}

TEST(StockCommand, StockNameIsExactElseTheOneRowContainingIt)
{
    StockCatalogue c = StockCatalogue::builtIn();
    // Gives "5160" a second match, which the ambiguous case below needs.
    c.append(0, {QStringLiteral("Acme 5160: 2.63 x 1.00"), "263", "100", "10", "3", "0", "0.13", "0.5", "0.16", {}});

    const StockCommand::Match exact =
        StockCommand::find(c, QStringLiteral("Postcard: 6.00 x 4.00\" - Similar to Avery 8389"));
    ASSERT_NE(exact.item, nullptr);
    EXPECT_EQ(exact.kind, 3);
    EXPECT_EQ(exact.item->columnGap, QStringLiteral(".50"));

    // Part of a name is enough when just one row contains it, in any letter case.
    const StockCommand::Match one = StockCommand::find(c, QStringLiteral("avery 5395"));
    ASSERT_NE(one.item, nullptr);
    EXPECT_EQ(one.kind, 1);

    const StockCommand::Match several = StockCommand::find(c, QStringLiteral("5160"));
    EXPECT_EQ(several.item, nullptr);
    EXPECT_EQ(several.error, QStringLiteral("\"5160\" matches 2 stock names:\n  Address Label: 2.62 x 1.00\" - Similar "
                                            "to Avery 5160\n  Acme 5160: 2.63 x 1.00"));

    const StockCommand::Match none = StockCommand::find(c, QStringLiteral("Letter Size"));
    EXPECT_EQ(none.item, nullptr); // paper sizes have no sheet layout
    EXPECT_EQ(none.error, QStringLiteral("no stock is named \"Letter Size\" (label --list-stock lists them)"));
    // An empty name must find nothing, although every name contains it.
    EXPECT_EQ(StockCommand::find(c, QString()).item, nullptr);
}

TEST(StockCommand, ListStockRunsHeadless)
{
    QProcess label;
    label.start(QStringLiteral(LABEL_EXECUTABLE), {QStringLiteral("--list-stock")});
    ASSERT_TRUE(label.waitForFinished(60000));
    EXPECT_EQ(label.exitCode(), 0);
    const QList<QByteArray> lines = label.readAllStandardOutput().split('\n');
    ASSERT_GE(lines.size(), 52);
    EXPECT_EQ(QString::fromUtf8(lines.first()), StockCommand::listing().first());

    // The same QProcess can be started again because the first run has finished. An extra argument
    // is a usage error with exit code 2.
    label.start(QStringLiteral(LABEL_EXECUTABLE), {QStringLiteral("--list-stock"), QStringLiteral("extra")});
    ASSERT_TRUE(label.waitForFinished(60000));
    EXPECT_EQ(label.exitCode(), 2);
}
