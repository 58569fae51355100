// The one translation unit that holds stb_image's implementation. Only the formats the
// game's art comes in: every other decoder is code a hostile file could reach.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb/stb_image.h>

#include "qmxcore/ImageDecoder.h"

#include <algorithm>

namespace qmxcore {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool FitsImageDecoder(const uint8_t* data, size_t size) {
    return data && size > 0 && size <= 0x7FFFFFFF;
}

// stb_image builds a JPEG Huffman table from the code counts of its header without
// checking their sum: more than 256 codes write past the table. The markers are walked as
// stb reads them (its entropy-coded data skipped) and such a table refused.
bool JpegHuffmanTablesFit(const uint8_t* data, size_t size) {
    // stb takes any run of 0xFF before a marker as one, the start marker included.
    size_t at = 0;
    while (at < size && data[at] == 0xFF) {
        ++at;
    }
    if (at == 0 || at >= size || data[at] != 0xD8) {
        return true;  // no JPEG
    }
    ++at;
    while (at + 1 < size) {
        const uint8_t marker = data[at + 1];
        if (data[at] != 0xFF || marker == 0xFF) {
            ++at;  // entropy-coded data, or a fill byte
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {
            at += 2;  // no length
            continue;
        }
        if (at + 4 > size) {
            break;
        }
        const size_t length = (size_t(data[at + 2]) << 8) | data[at + 3];
        if (marker == 0xC4) {
            // stb reads the missing end of a cut table as zeros after the bytes that are
            // there, which can add up past 256 too: such a table is refused whole.
            if (at + 2 + length > size) {
                return false;
            }
            long left = long(length) - 2;
            size_t table = at + 4;
            while (left > 0) {
                if (table + 17 > size) {
                    return false;  // counts past the end, which stb reads as zeros
                }
                size_t codes = 0;
                for (size_t i = 1; i <= 16; ++i) {
                    codes += data[table + i];
                }
                if (codes > 256) {
                    return false;
                }
                table += 17 + codes;
                left -= long(17 + codes);
            }
        }
        at += 2 + length;
    }
    return true;
}

// stb_image copies a PNG's image data into a buffer it grows on the first data chunk; an
// empty data chunk ahead of that one copies into no buffer at all. No encoder writes one:
// such a file is refused.
bool PngStartsWithData(const uint8_t* data, size_t size) {
    if (size < 8 || !std::equal(kPngSignature, kPngSignature + 8, data)) {
        return true;  // no PNG
    }
    size_t at = 8;
    while (at + 8 <= size) {
        const size_t length = (size_t(data[at]) << 24) | (size_t(data[at + 1]) << 16) |
                              (size_t(data[at + 2]) << 8) | data[at + 3];
        if (std::equal(data + at + 4, data + at + 8, "IDAT")) {
            return length > 0;
        }
        at += 12 + length;
    }
    return true;
}

// A PNG's transparency chunk (ahead of its data) gives a grey or RGB picture an alpha
// channel when decoded, which the header alone does not tell.
bool PngHasTransparency(const uint8_t* data, size_t size) {
    if (size < 8 || !std::equal(kPngSignature, kPngSignature + 8, data)) {
        return false;
    }
    size_t at = 8;
    while (at + 8 <= size) {
        const size_t length = (size_t(data[at]) << 24) | (size_t(data[at + 1]) << 16) |
                              (size_t(data[at + 2]) << 8) | data[at + 3];
        if (std::equal(data + at + 4, data + at + 8, "IDAT")) {
            return false;
        }
        if (std::equal(data + at + 4, data + at + 8, "tRNS")) {
            return true;
        }
        at += 12 + length;
    }
    return false;
}

}  // namespace

bool ReadImageSize(const uint8_t* data, size_t size, int& width, int& height, bool* hasAlpha) {
    width = 0;
    height = 0;
    int channels = 0;
    if (!FitsImageDecoder(data, size) || !JpegHuffmanTablesFit(data, size) ||
        !PngStartsWithData(data, size) ||
        stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) == 0) {
        return false;
    }
    if (hasAlpha) {
        *hasAlpha = channels == 2 || channels == 4 || PngHasTransparency(data, size);
    }
    return true;
}

bool DecodeImage(const uint8_t* data, size_t size, int maxSide, int& width, int& height,
                 std::vector<uint32_t>& argb, bool* hasAlpha) {
    // A small file can claim a huge image: the decoder would take its memory and time
    // before finding out.
    if (!ReadImageSize(data, size, width, height) || width <= 0 || height <= 0 || width > maxSide ||
        height > maxSide) {
        return false;
    }
    int channels = 0;
    int decodedWidth = 0;
    int decodedHeight = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &decodedWidth,
                                            &decodedHeight, &channels, 4);
    if (!pixels) {
        return false;
    }
    if (decodedWidth != width || decodedHeight != height) {
        stbi_image_free(pixels);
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
