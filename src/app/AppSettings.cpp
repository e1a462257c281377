/*
 * Stores the view options and the window placement as integers in one QSettings group and reads
 * them back. Reads go through readInt, which gives nothing for a missing or unreadable value, so
 * the caller's value or a default stands in. Saving writes a whole batch through writeInt and then
 * syncs once. Both loaders can write defaults on first use, and they share the group: once
 * loadViewOptions has filled it, loadPlacement no longer sees an empty one and returns its
 * defaults without storing them.
 */
#include "app/AppSettings.h"

#include "platform/ColorValue.h"
#include "platform/IPrompt.h"

#include <QSettings>

namespace {
// The slash is QSettings' group separator, so these keys are the ones loadPlacement lists with
// beginGroup.
const QString kOptions = QStringLiteral("Options/");
}

AppSettings::AppSettings()
    : m_settings(std::make_unique<QSettings>(QStringLiteral("Orvanite"), QStringLiteral("Tessellator")))
{
}

AppSettings::AppSettings(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

// Defined here because the header only declares QSettings, and the unique_ptr needs the full type
// to delete it.
AppSettings::~AppSettings() = default;

QSettings &AppSettings::raw() { return *m_settings; }

bool AppSettings::sync()
{
    m_settings->sync();
    // QSettings writes its file beside the old one and renames it, so a failed write
    // leaves the old settings; it is told once, not at every change after it.
    if (m_settings->status() != QSettings::AccessError)
        return true;
    // The flag is never reset, so the message appears once in the life of this object, while each
    // failed sync still returns false.
    if (!m_failureShown)
        prompt().message(kNotSaved.arg(m_settings->fileName()), PromptIcon::Warning);
    m_failureShown = true;
    return false;
}

std::optional<int64_t> AppSettings::readInt(const QString &name)
{
    const QVariant v = m_settings->value(kOptions + name);
    if (!v.isValid())
        return std::nullopt;
    // An INI file gives its values back as text: "40" converts, while "abc" counts as unreadable.
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

void AppSettings::writeInt(const QString &name, int64_t value)
{
    m_settings->setValue(kOptions + name, qlonglong(value));
}

void AppSettings::loadViewOptions(ViewOptions &o)
{
    const std::optional<int64_t> grid = readInt(QStringLiteral("DisplayGrid"));
    if (!grid) {
        saveViewOptions(o);
        return;
    }
    // Any other number is brought to 1, so a stored 5 reads as 1.
    o.displayGrid = *grid != 0 ? 1 : 0;
    if (auto v = readInt(QStringLiteral("GridColor")))
        o.gridColor = ColorValue::fromStored(uint32_t(*v));
    if (auto v = readInt(QStringLiteral("GridType")))
        o.gridType = int(*v);
    if (auto v = readInt(QStringLiteral("GridSize")))
        o.gridSize = int(*v);
    if (auto v = readInt(QStringLiteral("ShadowColor")))
        o.shadowColor = ColorValue::fromStored(uint32_t(*v));
    if (auto v = readInt(QStringLiteral("ShadowLength")))
        o.shadowLength = int(*v);
}

// Writes showTip too, replacing what setShowTip stored, although loadViewOptions doesn't read that
// value.
void AppSettings::saveViewOptions(const ViewOptions &o)
{
    writeInt(QStringLiteral("DisplayGrid"), o.displayGrid);
    writeInt(QStringLiteral("GridColor"), ColorValue::toStored(o.gridColor));
    writeInt(QStringLiteral("GridType"), o.gridType);
    writeInt(QStringLiteral("GridSize"), o.gridSize);
    writeInt(QStringLiteral("ShowTip"), o.showTip);
    writeInt(QStringLiteral("ShadowColor"), ColorValue::toStored(o.shadowColor));
    writeInt(QStringLiteral("ShadowLength"), o.shadowLength);
    sync();
}

std::optional<int> AppSettings::showTip()
{
    if (auto v = readInt(QStringLiteral("ShowTip")))
        return int(*v);
    return std::nullopt;
}

void AppSettings::setShowTip(int value)
{
    writeInt(QStringLiteral("ShowTip"), value);
    sync();
}

WindowPlacement AppSettings::loadPlacement(int screenWidth, int screenHeight, int desktopWidth, int desktopHeight,
                                           bool writeNow)
{
    const WindowPlacement defaults = Placement::defaults(screenWidth, screenHeight);
    m_settings->beginGroup(QStringLiteral("Options"));
    // Any key in the group counts, not just the four of the placement: a lone "ShowTip" is enough
    // to keep the defaults from being written.
    const bool keyExists = !m_settings->childKeys().isEmpty();
    m_settings->endGroup();
    if (!keyExists) {
        if (writeNow)
            writeDefaults(defaults);
        else
            m_pendingDefaults = defaults;
        return defaults;
    }
    const auto cx = readInt(QStringLiteral("cs_cx"));
    const auto cy = readInt(QStringLiteral("cs_cy"));
    const auto x = readInt(QStringLiteral("cs_x"));
    const auto y = readInt(QStringLiteral("cs_y"));
    // Size and position are taken together or not at all; one missing value drops the other three.
    if (!cx || !cy || !x || !y)
        return defaults;
    return Placement::corrected({int(*cx), int(*cy), int(*x), int(*y)}, desktopWidth, desktopHeight);
}

void AppSettings::writeDefaults(const WindowPlacement &defaults)
{
    writeInt(QStringLiteral("cs_cx"), defaults.cx);
    writeInt(QStringLiteral("cs_cy"), defaults.cy);
    writeInt(QStringLiteral("cs_x"), defaults.x);
    writeInt(QStringLiteral("cs_y"), defaults.y);
    sync();
}

void AppSettings::writePendingDefaults()
{
    // The exchange empties the member first, so a second call does nothing. Call this before
    // savePlacement, whose values it would overwrite.
    if (const std::optional<WindowPlacement> pending = std::exchange(m_pendingDefaults, std::nullopt))
        writeDefaults(*pending);
}

void AppSettings::savePlacement(int left, int top, int width, int height)
{
    // The stored values are what Placement::toSave makes of the rectangle, not necessarily the
    // arguments themselves.
    const WindowPlacement p = Placement::toSave(left, top, width, height);
    writeInt(QStringLiteral("cs_cx"), p.cx);
    writeInt(QStringLiteral("cs_cy"), p.cy);
    writeInt(QStringLiteral("cs_x"), p.x);
    writeInt(QStringLiteral("cs_y"), p.y);
    sync();
}
