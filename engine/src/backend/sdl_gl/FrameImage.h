#pragma once
// A frame read back from the screen: 0xAARRGGBB pixels, top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace qmxsdl {

struct SFrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    // The pixel at (x, y) from the top left; 0 outside.
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

// Writes the image as a PNG; false when it cannot be written.
bool WritePng(const SFrameImage& image, const std::string& path);

}  // namespace qmxsdl
