#pragma once
// PNG, JPG and TGA into 0xAARRGGBB pixels (stb_image).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qmxcore {

// hasAlpha (when given): whether the file carries an alpha channel at all.
bool DecodeImage(const uint8_t* data, size_t size, int& width, int& height,
                 std::vector<uint32_t>& argb, bool* hasAlpha = nullptr);

}  // namespace qmxcore
