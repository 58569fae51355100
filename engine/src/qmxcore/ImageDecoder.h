#pragma once
// PNG, JPG and TGA into 0xAARRGGBB pixels (stb_image).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qmxcore {

bool DecodeImage(const uint8_t* data, size_t size, int& width, int& height,
                 std::vector<uint32_t>& argb);

}  // namespace qmxcore
