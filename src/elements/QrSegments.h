#pragma once
// How a QR code's text is split into segments: an ASCII text as it is, any other text as
// UTF-8 bytes after an ECI 26 designator; the segmentation with the fewest bits, and the
// version and level that hold it.
#include "elements/QrSymbol.h"

#include <QByteArray>
#include <vector>

enum class QrMode { Numeric, Alphanumeric, Byte };

struct QrSegment {
    QrMode mode = QrMode::Byte;
    int start = 0;  // in the plan's bytes
    int length = 0; // characters (bytes)
};

struct QrPlan {
    QrChoice choice;
    bool eci = false; // the segments follow an ECI 26 (UTF-8) designator
    QByteArray bytes;
    std::vector<QrSegment> segments;
};

// Whether `text` goes as UTF-8 after an ECI 26 designator: any character beyond ASCII.
bool qrNeedsEci(const QString &text);

// None when even version 40 at level L cannot hold `text`.
std::optional<QrPlan> planQr(const QString &text);

// The segmentation of `bytes` with the fewest bits at `version` (the same for every version
// of its range: 1-9, 10-26, 27-40).
std::vector<QrSegment> qrOptimalSegments(const QByteArray &bytes, int version);

// The bits of the plan's ECI designator and segments at `version`.
int qrStreamBits(const QrPlan &plan, int version);

// The length of a segment's character count at `version`.
int qrCountBits(QrMode mode, int version);

// An ECI designator's bits: the mode indicator and the 8-bit designator 26.
constexpr int kQrEciBits = 4 + 8;

// The index of an alphanumeric character (0-44), or -1.
int qrAlphanumericValue(uint8_t c);
