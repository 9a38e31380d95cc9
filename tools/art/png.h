#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/image.h"

namespace art {

// Truecolour 8-bit PNG, deflated with zlib.
bool writePng(const std::string& path, int width, int height, const std::vector<Pixel>& pixels);
// 8-bit truecolour with straight alpha, for pictures shown outside the game (icons).
bool writePngWithAlpha(const std::string& path, const Image& img);
// The same file's bytes (empty when zlib fails).
std::vector<uint8_t> pngWithAlpha(const Image& img);

} // namespace art
