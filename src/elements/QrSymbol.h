#pragma once
// QR codes (model 2) encoded by the program itself: the text split into numeric,
// alphanumeric and byte segments with the fewest bits (a text beyond ASCII as UTF-8 after an
// ECI 26 designator), the smallest version that holds them at level L, then the highest
// level that still fits that version (zint's choice for the same text, so an ASCII text
// prints at the size it always did), and the mask with the lowest penalty. QrSegments.h
// plans, QrCodewords.h writes the codewords, QrMatrix.h places them, QrPenalty.h scores the
// masks, QrEncoder.h puts them together.
#include <QString>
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

// The version and level `text` is encoded at; none when even version 40 cannot hold it.
std::optional<QrChoice> chooseQrSymbol(const QString &text);

struct QrSymbol {
    QrChoice choice;
    int mask = 0; // 0 to 7
    ModuleGrid modules;
};

// The symbol of `text`; none when it does not fit, which the caller reports through zint's
// error text.
std::optional<QrSymbol> encodeQrSymbol(const QString &text);

// The quiet zone a QR code keeps on every side, in modules.
constexpr int kQrQuietModules = 4;
