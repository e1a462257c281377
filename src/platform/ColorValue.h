#pragma once
// Colours are 0xAARRGGBB in memory and the colour value 0x00BBGGRR in files,
// on the clipboard and in the settings. Reading always gives an opaque colour.
#include <cstdint>

namespace ColorValue {
constexpr uint32_t fromStored(uint32_t v)
{
    const uint32_t r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

constexpr uint32_t toStored(uint32_t argb)
{
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r | (g << 8) | (b << 16);
}
} // namespace ColorValue
