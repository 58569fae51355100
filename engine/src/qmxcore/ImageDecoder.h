#pragma once
// PNG, JPG and TGA into 0xAARRGGBB pixels (stb_image).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qmxcore {

// The image's size from its header alone; false when the bytes are no image it reads.
// hasAlpha (when given): whether its decoded pixels will carry an alpha channel, as
// DecodeImage says.
bool ReadImageSize(const uint8_t* data, size_t size, int& width, int& height,
                   bool* hasAlpha = nullptr);
// false for bytes that are no image, and for an image whose header gives a side over
// `maxSide`: that one is refused before any pixel is decoded (width and height tell why).
// hasAlpha (when given): whether the file carries an alpha channel at all.
bool DecodeImage(const uint8_t* data, size_t size, int maxSide, int& width, int& height,
                 std::vector<uint32_t>& argb, bool* hasAlpha = nullptr);

}  // namespace qmxcore
