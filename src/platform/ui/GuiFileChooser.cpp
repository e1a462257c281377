/*
 * Turns one file request into a modal Qt dialog: it picks the dialog class, applies filters,
 * folder and mode, widens the detail view, runs the dialog and hands back the selected paths. A
 * cancelled dialog gives an empty list and leaves the caller's chosen-filter variable untouched.
 */
#include "platform/ui/GuiFileChooser.h"

#include "platform/FileFilter.h"
#include "platform/ui/CBmpDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <memory>

QStringList GuiFileChooser::choose(const FileChoice &request)
{
    // A picture choice shows a preview beside the list.
    std::unique_ptr<QFileDialog> owned;
    if (request.withPreview && request.mode != FileChoice::Mode::Save)
        owned = std::make_unique<CBmpDialog>(QApplication::activeWindow(), request.caption);
    else
        owned = std::make_unique<QFileDialog>(QApplication::activeWindow(), request.caption);
    QFileDialog &dialog = *owned;
    const QStringList filters = toQtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // An index outside the list, such as -1, leaves the dialog's own initial filter in place.
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters[request.selectedFilter]);

    QFileInfo start(request.startFolder);
    // If the start path is not an existing folder, its parent is used: for a file "/docs/a.txt"
    // the dialog opens in "/docs".
    dialog.setDirectory(start.isDir() ? start.absoluteFilePath() : start.absolutePath());

    switch (request.mode) {
    case FileChoice::Mode::OpenOne:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileChoice::Mode::OpenMany:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case FileChoice::Mode::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt's option is the negative of the request's flag, hence the inversion.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.proposedName.isEmpty())
            dialog.selectFile(request.proposedName);
        break;
    }
    // Wide enough that every column of the detail view reads whole ("1 KiB", not "1...B"):
    // the name takes what the size, type and date columns leave.
    dialog.resize(std::max(dialog.width(), 900), std::max(dialog.height(), 520));
    // The tree view is found by the object name Qt gives it inside its own dialog; where there is
    // none, the column setup is skipped.
    if (auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = tree->header();
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // Otherwise the last column would stretch as well and take spare width from the name.
        header->setStretchLastSection(false);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The caller may pass no pointer. A filter text not found in the list gives -1, which is
    // reported as index 0.
    if (request.chosenFilter)
        *request.chosenFilter = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles();
}
