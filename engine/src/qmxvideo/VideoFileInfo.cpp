/*
 * Reads the picture size, frame rate and length of an Ogg Theora video from its bytes without
 * decoding a frame. The first page must hold the Theora identification header; a backward scan
 * then finds the stream's last usable page, whose granule gives the frame count. Ogg fields are
 * little-endian and Theora fields big-endian, hence the two sets of readers. The size and rate are
 * stored before the scan, so info may be partly filled when the result is false.
 */
#include "qmxvideo/VideoFileInfo.h"

#include <cstdint>
#include <cstring>

namespace qmxvideo {

namespace {

constexpr size_t kPageHeader = 27;
constexpr size_t kIdentSize = 42;

uint32_t Be(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | p[i];
    }
    return value;
}

uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t Le64(const unsigned char* p) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | p[i];
    }
    return value;
}

}  // namespace

bool ReadTheoraInfo(const unsigned char* data, size_t size, SVideoInfo& info) {
    if (data == nullptr || size < kPageHeader || std::memcmp(data, "OggS", 4) != 0) {
        return false;
    }
    const uint32_t serial = Le32(data + 14);
    // Byte 26 counts the one-byte segment entries after the fixed header: with one entry the
    // packet starts at 28.
    const size_t packet = kPageHeader + data[26];
    if (packet > size || size - packet < kIdentSize) {
        return false;
    }
    const unsigned char* h = data + packet;
    if (h[0] != 0x80 || std::memcmp(h + 1, "theora", 6) != 0) {
        return false;
    }
    const int revision = h[9];
    const uint32_t frn = Be(h + 22, 4);
    const uint32_t frd = Be(h + 26, 4);
    if (frn == 0 || frd == 0) {
        return false;
    }
    // The five-bit shift straddles two bytes: 0x00 and 0xC0 give 6.
    const int shift = ((h[40] & 0x03) << 3) | (h[41] >> 5);
    info.width = static_cast<int>(Be(h + 14, 3));
    info.height = static_cast<int>(Be(h + 17, 3));
    info.fps = double(frn) / double(frd);
    // The last page of this stream carries the granule of its last frame.
    for (size_t at = size - kPageHeader + 1; at-- > 0;) {
        if (std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0) {
            continue;
        }
        const uint32_t pageSerial = Le32(data + at + 14);
        const uint64_t granule = Le64(data + at + 6);
        // A granule of all ones marks a page on which no packet ends, so it carries no frame
        // number.
        if (pageSerial != serial || granule == ~uint64_t(0)) {
            continue;
        }
        // With shift 6, granule 645 splits into keyframe 10 and offset 5, so 15 frames.
        const uint64_t keyframe = granule >> shift;
        const uint64_t offset = granule & ((uint64_t(1) << shift) - 1);
        uint64_t frames = keyframe + offset;
        if (revision < 1 && frames < ~uint64_t(0)) {
            ++frames;  // before 3.2.1 granules counted frames from 0
        }
        info.length = double(frames) / info.fps;
        return info.width > 0 && info.height > 0;
    }
    return false;
}

}  // namespace qmxvideo
