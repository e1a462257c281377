#include "platform/ui/GuiFileChooser.h"

#include "platform/FileFilter.h"
#include "platform/ui/CBmpDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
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
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters[request.selectedFilter]);

    QFileInfo start(request.startFolder);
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
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        if (!request.defaultSuffix.isEmpty())
            dialog.setDefaultSuffix(request.defaultSuffix);
        if (!request.proposedName.isEmpty())
            dialog.selectFile(request.proposedName);
        break;
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}
