#pragma once
// PNG files written byte by byte for the image tests: any colour type, chunks in any order,
// the image data in stored (uncompressed) deflate blocks.
#include <algorithm>
#include <cstdint>
#include <string>

namespace testing_support {

inline uint32_t PngCrc(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline void PutPngBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

inline void PutPngChunk(std::string& png, const std::string& type, const std::string& data) {
    PutPngBigEndian(png, static_cast<uint32_t>(data.size()));
    png += type + data;
    PutPngBigEndian(png, PngCrc(type + data));
}

// The zlib stream of `data` in stored blocks.
inline std::string StoredDeflate(const std::string& data) {
    std::string deflate = "\x78\x01";
    size_t at = 0;
    do {
        const size_t block = std::min<size_t>(data.size() - at, 0xFFFF);
        const bool last = at + block == data.size();
        deflate += static_cast<char>(last ? 1 : 0);
        deflate += static_cast<char>(block & 0xFF);
        deflate += static_cast<char>(block >> 8);
        deflate += static_cast<char>(~block & 0xFF);
        deflate += static_cast<char>((~block >> 8) & 0xFF);
        deflate += data.substr(at, block);
        at += block;
    } while (at < data.size());
    uint32_t a = 1;
    uint32_t b = 0;
    for (unsigned char byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutPngBigEndian(deflate, (b << 16) | a);
    return deflate;
}

// The IHDR chunk's data: 8 bits per sample, no interlace.
inline std::string PngHeader(uint32_t width, uint32_t height, int colourType) {
    std::string header;
    PutPngBigEndian(header, width);
    PutPngBigEndian(header, height);
    header += static_cast<char>(8);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0');
    return header;
}

// A whole PNG: the header, `chunks` (already framed by PutPngChunk) and the image data,
// given as raw rows (each starting with its filter byte).
inline std::string MakePng(uint32_t width, uint32_t height, int colourType,
                           const std::string& chunks, const std::string& rows) {
    std::string png = "\x89PNG\r\n\x1a\n";
    PutPngChunk(png, "IHDR", PngHeader(width, height, colourType));
    png += chunks;
    PutPngChunk(png, "IDAT", StoredDeflate(rows));
    PutPngChunk(png, "IEND", "");
    return png;
}

}  // namespace testing_support
