#include "platform/ui/GuiFileChooser.h"

#include "platform/FileFilter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

QStringList GuiFileChooser::choose(const FileChoice &request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.caption);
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
