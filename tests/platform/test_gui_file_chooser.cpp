// The open and save dialogs behind the file-choice seam: at their first size every column of
// the detail view reads whole, the size column ("1.63 MiB") included, and the name column
// keeps room for a design's name.
#include "platform/ui/GuiFileChooser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
struct ColumnWidths {
    bool listed = false;                   // the design showed in the list
    int nameRoom = 0, nameText = 0;        // the name column and the design's name in it
    std::vector<std::pair<int, int>> rest; // each other column: its width, its widest text
};

// Opens the dialog for `mode` on `folder`, waits for the folder to be listed, measures and
// cancels it.
ColumnWidths measure(FileChoice::Mode mode, const QString &folder, const QString &name)
{
    ColumnWidths widths;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *model = dialog->findChild<QFileSystemModel *>();
        if (tree && model) {
            QElapsedTimer waited;
            waited.start();
            QModelIndex row;
            while (waited.elapsed() < 5000 && !row.isValid()) {
                QApplication::processEvents(QEventLoop::AllEvents, 50);
                row = model->index(QDir(folder).filePath(name));
                if (row.isValid() && model->data(row.siblingAtColumn(1)).toString().isEmpty())
                    row = QModelIndex(); // listed, its size not yet read
            }
            widths.listed = row.isValid();
            QApplication::processEvents();
            const QFontMetrics metrics = tree->fontMetrics();
            const QHeaderView *header = tree->header();
            // Beside the text a cell has its margins and, in the name column, the icon.
            const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            widths.nameRoom = header->sectionSize(0);
            widths.nameText = metrics.horizontalAdvance(name) + tree->iconSize().width() + margins;
            for (int column = 1; column < header->count(); ++column)
                if (!header->isSectionHidden(column) && row.isValid()) {
                    const int text =
                        std::max(metrics.horizontalAdvance(model->data(row.siblingAtColumn(column)).toString()),
                                 metrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()));
                    widths.rest.emplace_back(header->sectionSize(column), text + margins);
                }
        }
        dialog->reject();
    });
    FileChoice request;
    request.mode = mode;
    request.caption = QStringLiteral("Open");
    request.filter = QStringLiteral("Design Files (*.dsgf)|*.dsgf|");
    request.startFolder = folder;
    EXPECT_TRUE(GuiFileChooser().choose(request).isEmpty()) << "cancelled";
    return widths;
}
} // namespace

TEST(GuiFileChooser, EveryColumnReadsWholeAtTheFirstSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("Shipping Labels for the Spring Fair 2026.dsgf");
    QFile design(dir.filePath(name));
    ASSERT_TRUE(design.open(QIODevice::WriteOnly));
    design.write(QByteArray(1710000, 'x')); // "1.63 MiB"
    design.close();
    for (const auto mode : {FileChoice::Mode::OpenOne, FileChoice::Mode::Save}) {
        SCOPED_TRACE(mode == FileChoice::Mode::Save ? "save" : "open");
        const ColumnWidths widths = measure(mode, dir.path(), name);
        ASSERT_TRUE(widths.listed);
        EXPECT_GE(widths.nameRoom, widths.nameText);
        ASSERT_FALSE(widths.rest.empty());
        for (const auto &[room, text] : widths.rest)
            EXPECT_GE(room, text);
    }
}
