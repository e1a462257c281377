#pragma once
// A QR code's codewords: the segments' bit stream (mode indicators, character counts, data,
// the terminator and the pad codewords) cut into the version's blocks, each block's
// Reed-Solomon error correction codewords, and all of them interleaved in the order they are
// placed in the matrix.
#include "elements/QrSegments.h"

#include <cstdint>
#include <vector>

// The data codewords a version holds at a level.
int qrDataCodewords(int version, QrLevel level);

// All codewords (data and error correction) of a version.
int qrTotalCodewords(int version);

// The data codewords of `plan` at its version and level, padded to the capacity.
std::vector<uint8_t> qrDataStream(const QrPlan &plan);

// The Reed-Solomon error correction codewords of one block of `data`.
std::vector<uint8_t> qrErrorCorrection(const uint8_t *data, int length, int ecCodewords);

// The data and error correction codewords of `plan`, interleaved.
std::vector<uint8_t> qrCodewords(const QrPlan &plan);
