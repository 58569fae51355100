// The one translation unit that holds stb_image's implementation.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "qmxcore/ImageDecoder.h"

namespace qmxcore {

bool DecodeImage(const uint8_t* data, size_t size, int& width, int& height,
                 std::vector<uint32_t>& argb, bool* hasAlpha) {
    if (!data || size == 0 || size > 0x7FFFFFFF) {
        return false;
    }
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) {
        return false;
    }
    if (hasAlpha) {
        *hasAlpha = channels == 2 || channels == 4;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    argb.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const stbi_uc* p = pixels + i * 4;
        argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(pixels);
    return true;
}

}  // namespace qmxcore
