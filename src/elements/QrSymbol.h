#pragma once
// QR codes through libqrencode: the data split into numeric, alphanumeric and byte
// segments with the fewest bits, the smallest version that holds them at level L, then the
// highest level that still fits that version (zint's choice of size and level, so a design
// prints the same symbol size it always did). libqrencode picks the mask by the standard's
// penalty, as zint does.
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

// The modules of a symbol, row by row, without the quiet zone: true for dark.
struct ModuleGrid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> dark; // width * height

    bool at(int x, int y) const { return dark[size_t(y) * size_t(width) + size_t(x)] != 0; }
};

enum class QrLevel { L, M, Q, H };

struct QrChoice {
    int version = 0; // 1 to 40
    QrLevel level = QrLevel::L;
};

// The version and level `latin1` (ISO 8859-1 bytes) is encoded at; none when even
// version 40 cannot hold it.
std::optional<QrChoice> chooseQrSymbol(const QByteArray &latin1);

struct QrSymbol {
    QrChoice choice;
    ModuleGrid modules;
};

// The symbol of `latin1`; none when it does not fit (or libqrencode fails), which the
// caller reports through zint's error text.
std::optional<QrSymbol> encodeQrSymbol(const QByteArray &latin1);

// The quiet zone a QR code keeps on every side, in modules.
constexpr int kQrQuietModules = 4;
