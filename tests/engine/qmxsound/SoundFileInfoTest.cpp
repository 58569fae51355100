#include "qmxsound/SoundFileInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

void Put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

void PutTag(std::vector<unsigned char>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A WAV header with a byte rate and a data chunk of the given size (its bytes left out, as a
// header read on its own would be).
std::vector<unsigned char> WavHeader(uint32_t byteRate, uint32_t dataSize, bool withFmt = true) {
    std::vector<unsigned char> b;
    PutTag(b, "RIFF");
    Put32(b, 36 + dataSize);
    PutTag(b, "WAVE");
    if (withFmt) {
        PutTag(b, "fmt ");
        Put32(b, 16);
        Put32(b, 0x00010001);  // PCM, mono
        Put32(b, byteRate);    // sample rate (8-bit mono: same as the byte rate)
        Put32(b, byteRate);
        Put32(b, 0x00080001);
    }
    PutTag(b, "data");
    Put32(b, dataSize);
    return b;
}

TEST(SoundFileInfo, WavLengthFromHeader) {
    auto wav = WavHeader(8000, 16000);
    double seconds = 0.0;
    ASSERT_TRUE(qmxsound::ReadSoundFileLength(wav.data(), wav.size(), seconds));
    EXPECT_DOUBLE_EQ(seconds, 2.0);
}

TEST(SoundFileInfo, BrokenHeadersFail) {
    double seconds = 0.0;
    auto noFmt = WavHeader(8000, 16000, false);
    EXPECT_FALSE(qmxsound::ReadWavLength(noFmt.data(), noFmt.size(), seconds));
    auto zeroRate = WavHeader(0, 16000);
    EXPECT_FALSE(qmxsound::ReadWavLength(zeroRate.data(), zeroRate.size(), seconds));
    auto wav = WavHeader(8000, 16000);
    for (size_t cut = 0; cut < 44; ++cut) {
        EXPECT_FALSE(qmxsound::ReadSoundFileLength(wav.data(), cut, seconds)) << cut;
    }
    const unsigned char ogg[] = "OggS\0\0\0\0";
    EXPECT_FALSE(qmxsound::ReadSoundFileLength(ogg, sizeof ogg, seconds));
    EXPECT_FALSE(qmxsound::ReadSoundFileLength(nullptr, 0, seconds));
}

TEST(SoundFileInfo, WavChunkPastTheEndFails) {
    auto wav = WavHeader(8000, 16000);
    wav[16] = 0xff;  // fmt chunk size far past the end
    wav[17] = 0xff;
    double seconds = 0.0;
    EXPECT_FALSE(qmxsound::ReadWavLength(wav.data(), wav.size(), seconds));
}

}  // namespace
