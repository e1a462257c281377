#pragma once
// A design moved, or shipped together with its data, keeps its link: when the data file its
// descriptor names is not where the descriptor says, a file of that name in the design's own
// folder is taken instead.
#include <QString>

namespace DataFileLookup {
// The descriptor naming the file found in `designFolder`; empty when the named file exists,
// the folder holds no file of that name, or the descriptor names no file.
QString relocated(const QString &descriptor, const QString &designFolder);
} // namespace DataFileLookup
