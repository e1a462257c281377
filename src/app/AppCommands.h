#pragma once
// Open and Explore Samples: the file choice and the folder rules, apart from the windows.
#include <QString>
#include <functional>

class AppContext;

namespace AppCommands {
using OpenDocument = std::function<bool(const QString &path)>;

inline const QString kLabelFilesFilter = QStringLiteral("Label Files (*.dsgf)|*.dsgf; |All Files (*.*)|*.*|");
inline const QString kSamplesFilter = QStringLiteral("Label Files (*.dsgf)|*.dsgf||");

// Asks for one design starting in the working folder; the chosen path becomes the
// working folder, then the design is opened. False when cancelled or not opened.
bool open(AppContext &context, const OpenDocument &openDocument);

// Asks for any number of designs starting in the Samples folder and opens each;
// the working folder stays. Returns how many opened.
int exploreSamples(AppContext &context, const OpenDocument &openDocument);
} // namespace AppCommands
