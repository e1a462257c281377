#pragma once
// The program's per-user settings: QSettings("Orvanite", "Tessellator"), group "Options",
// every value an integer as it would be a DWORD; colours as the colour value 0x00BBGGRR.
#include "app/WindowPlacement.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

// The seven values a design view reads and the Options dialog writes.
struct ViewOptions {
    int displayGrid = 0;
    uint32_t gridColor = 0xFFE6E6E6; // ARGB
    int gridType = 1;                // 0 dotted, anything else solid
    int gridSize = 40;               // document units
    int showTip = 1;
    uint32_t shadowColor = 0xFFC0C0C0; // ARGB
    int shadowLength = 6;              // document units
    friend bool operator==(const ViewOptions &, const ViewOptions &) = default;
};

class AppSettings {
public:
    AppSettings();                                // the user's settings
    explicit AppSettings(const QString &iniPath); // a settings file of its own (tests)
    ~AppSettings();

    // Fills `options` from the settings. When "DisplayGrid" is missing, all seven
    // values are written from `options` as they stand instead; a value that can't
    // be read keeps what `options` holds; a non-zero "DisplayGrid" reads as 1.
    void loadViewOptions(ViewOptions &options);
    void saveViewOptions(const ViewOptions &options);

    // "ShowTip", or nothing when it can't be read.
    std::optional<int> showTip();
    void setShowTip(int value);

    // The main window's placement for a screen and desktop of these sizes.
    // No Options values at all: the defaults are written. All four values readable:
    // they are taken, corrected against the desktop. Otherwise the defaults stand.
    // `writeNow` false: the defaults are kept to be written by writePendingDefaults() (the
    // program's start writes them once its window has painted: the settings file's sync
    // cost the first frame 1.3 ms).
    WindowPlacement loadPlacement(int screenWidth, int screenHeight, int desktopWidth, int desktopHeight,
                                  bool writeNow = true);
    // Writes and syncs the defaults a loadPlacement(..., false) kept, if any.
    void writePendingDefaults();
    // Stores the window rectangle after the close rule.
    void savePlacement(int left, int top, int width, int height);

    // Raw access for what has no typed accessor yet (the main window layout...).
    QSettings &raw();
    // Writes the settings out. A file that can't be written is told once (kNotSaved) and
    // false returned; the settings already there stay as they were.
    bool sync();
    static inline const QString kNotSaved = QStringLiteral("The settings could not be saved to %1.");

private:
    std::optional<int64_t> readInt(const QString &name);
    void writeInt(const QString &name, int64_t value);
    void writeDefaults(const WindowPlacement &defaults);
    std::unique_ptr<QSettings> m_settings;
    bool m_failureShown = false;
    std::optional<WindowPlacement> m_pendingDefaults;
};
