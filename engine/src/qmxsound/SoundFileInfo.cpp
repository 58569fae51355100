/*
 * Works out a sound's playing time from its bytes without decoding any audio. WAV divides the
 * declared data size by the byte rate; Ogg divides the last usable granule position by the sample
 * rate. ReadSoundFileLength tries WAV first, and each reader rejects foreign data by its leading
 * tag and writes seconds only on success.
 */
#include "qmxsound/SoundFileInfo.h"

#include <cstdint>
#include <cstring>

namespace qmxsound {

namespace {

uint32_t ReadU32(const unsigned char* p) {
    // Assembles little-endian bytes one at a time, so neither alignment nor the host's byte order
    // matters.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t ReadU64(const unsigned char* p) {
    return uint64_t(ReadU32(p)) | (uint64_t(ReadU32(p + 4)) << 32);
}

uint16_t ReadU16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

constexpr size_t kOggPageHeader = 27;

}  // namespace

bool ReadWavLength(const unsigned char* data, size_t size, double& seconds) {
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0) {
        return false;
    }
    uint32_t byteRate = 0;
    size_t at = 12;
    // at never passes size, as next is checked below, so the unsigned subtraction can't wrap.
    while (size - at >= 8) {
        const unsigned char* chunk = data + at;
        const uint64_t chunkSize = ReadU32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || size - at - 8 < 16) {
                return false;
            }
            byteRate = ReadU32(chunk + 8 + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk has to come before the data chunk, since it supplies the rate.
            if (byteRate == 0) {
                return false;
            }
            // A header read on its own may stop before the data: the declared size counts.
            seconds = double(chunkSize) / double(byteRate);
            return true;
        }
        // Chunks are padded to an even length: a 5-byte chunk at 12 puts the next at 12 + 8 + 5 +
        // 1 = 26. The 64-bit sum keeps a huge declared size from wrapping.
        const uint64_t next = uint64_t(at) + 8 + chunkSize + (chunkSize & 1);
        if (next > size) {
            return false;
        }
        at = size_t(next);
    }
    return false;
}

bool ReadOggLength(const unsigned char* data, size_t size, double& seconds) {
    if (data == nullptr || size < kOggPageHeader || std::memcmp(data, "OggS", 4) != 0) {
        return false;
    }
    const size_t segments = data[26];
    // The segment table, one byte per segment, lies between the fixed header and the first packet.
    const size_t packet = kOggPageHeader + segments;
    if (packet > size) {
        return false;
    }
    const unsigned char* head = data + packet;
    const size_t headSize = size - packet;
    double rate = 0.0;
    uint64_t skip = 0;
    if (headSize >= 16 && head[0] == 1 && std::memcmp(head + 1, "vorbis", 6) == 0) {
        rate = ReadU32(head + 12);
    } else if (headSize >= 12 && std::memcmp(head, "OpusHead", 8) == 0) {
        rate = 48000.0;  // Opus granules always count 48 kHz samples
        skip = ReadU16(head + 10);
    }
    if (rate <= 0.0) {
        return false;
    }
    // The last page's granule position is the sample count at the end of the stream.
    for (size_t at = size - kOggPageHeader + 1; at-- > 0;) {
        if (std::memcmp(data + at, "OggS", 4) == 0 && data[at + 4] == 0) {
            const uint64_t granule = ReadU64(data + at + 6);
            if (granule == ~uint64_t(0)) {
                continue;  // no packet ends on this page
            }
            if (granule < skip) {
                return false;
            }
            // Opus counts its pre-skip samples in the granule: 96312 with a skip of 312 leaves
            // 96000, or 2 seconds.
            seconds = double(granule - skip) / rate;
            return true;
        }
    }
    return false;
}

bool ReadSoundFileLength(const unsigned char* data, size_t size, double& seconds) {
    return ReadWavLength(data, size, seconds) || ReadOggLength(data, size, seconds);
}

}  // namespace qmxsound
