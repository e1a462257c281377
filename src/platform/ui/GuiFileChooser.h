#pragma once
#include "platform/IFileChooser.h"

// QFileDialog behind the file-choice seam.
class GuiFileChooser : public IFileChooser {
public:
    QStringList choose(const FileChoice &request) override;
};
