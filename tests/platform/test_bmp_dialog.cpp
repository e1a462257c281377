// The picture file dialog: where the preview is drawn, the size lines, and the "Show
// Preview" setting kept for the run.
#include "platform/ui/CBmpDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(BmpDialogPlacement, PicturesAreCentredAndScaledAlongTheirLongerSide)
{
    struct Case {
        QSize box, picture;
        QRect expected;
    };
    const Case cases[] = {
        {{170, 170}, {100, 50}, {35, 60, 100, 50}},  // fits: own size in the middle
        {{170, 170}, {170, 170}, {0, 0, 170, 170}},  // exactly the box
        {{170, 170}, {1000, 100}, {0, 76, 170, 17}}, // a panorama: a band across the width
        {{170, 170}, {300, 600}, {42, 0, 85, 170}},  // tall: full height
        {{170, 170}, {400, 400}, {0, 0, 170, 170}},  // square and larger: full height
        {{170, 170}, {171, 3}, {0, 84, 170, 2}},     // just wider than the box
        {{200, 100}, {400, 300}, {33, 0, 133, 100}}, // wide box: the height limits it
        {{100, 200}, {300, 400}, {0, 33, 100, 133}}, // tall box: the width limits it
        {{170, 170}, {0, 0}, {}},                    // nothing to draw
    };
    for (const Case &c : cases)
        EXPECT_EQ(CBmpDialog::previewPlacement(c.box, c.picture), c.expected)
            << c.box.width() << "x" << c.box.height() << " " << c.picture.width() << "x" << c.picture.height();
}

TEST(BmpDialogPlacement, PreviewedExtensionsIgnoreCase)
{
    EXPECT_TRUE(CBmpDialog::isPreviewedFile(QStringLiteral("/p/PHOTO.JPG")));
    EXPECT_TRUE(CBmpDialog::isPreviewedFile(QStringLiteral("/p/a.jpeg")));
    EXPECT_TRUE(CBmpDialog::isPreviewedFile(QStringLiteral("/p/a.Wmf")));
    EXPECT_FALSE(CBmpDialog::isPreviewedFile(QStringLiteral("/p/a.tiff")));
    EXPECT_FALSE(CBmpDialog::isPreviewedFile(QStringLiteral("/p/a.txt")));
}

namespace {
struct BmpDialogFixture : ::testing::Test {
    QTemporaryDir dir;
    void TearDown() override { CBmpDialog::setShowPreview(true); }
    QString picture(const QString &name, int w, int h)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::green);
        const QString path = dir.filePath(name);
        image.save(path, "PNG");
        return path;
    }
    QString file(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }
};
} // namespace

TEST_F(BmpDialogFixture, SelectingAPictureShowsItsSize)
{
    CBmpDialog dialog;
    const QString wide = picture(QStringLiteral("wide.png"), 640, 120);
    dialog.previewFile(wide);
    EXPECT_EQ(dialog.widthLine(), QStringLiteral("Width: 640 pixels"));
    EXPECT_EQ(dialog.heightLine(), QStringLiteral("Height: 120 pixels"));
    EXPECT_EQ(dialog.previewPicture().size(), QSize(640, 120));

    // A text file leaves the last preview on show; a broken picture empties the lines.
    dialog.previewFile(file(QStringLiteral("notes.txt"), "hello"));
    EXPECT_EQ(dialog.widthLine(), QStringLiteral("Width: 640 pixels"));
    dialog.previewFile(file(QStringLiteral("broken.png"), "not a picture"));
    EXPECT_TRUE(dialog.widthLine().isEmpty());
    EXPECT_TRUE(dialog.heightLine().isEmpty());
    EXPECT_TRUE(dialog.previewPicture().isNull());
}

TEST_F(BmpDialogFixture, ShowPreviewIsKeptForTheNextDialog)
{
    const QString small = picture(QStringLiteral("small.png"), 20, 10);
    {
        CBmpDialog first;
        EXPECT_TRUE(first.showPreviewBox()->isChecked());
        first.previewFile(small);
        first.showPreviewBox()->setChecked(false);
        EXPECT_TRUE(first.previewPicture().isNull());
        EXPECT_TRUE(first.widthLine().isEmpty());
    }
    CBmpDialog second;
    EXPECT_FALSE(second.showPreviewBox()->isChecked());
    second.previewFile(small);
    EXPECT_TRUE(second.previewPicture().isNull());
    second.showPreviewBox()->setChecked(true); // turning it on shows the selected file
    EXPECT_EQ(second.widthLine(), QStringLiteral("Width: 20 pixels"));
}

TEST_F(BmpDialogFixture, TheDialogIsQtsOwnWithThePreviewBesideTheList)
{
    CBmpDialog dialog;
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    ASSERT_TRUE(dialog.previewBox());
    EXPECT_TRUE(dialog.isAncestorOf(dialog.previewBox()));
}
