/*
 * Reads a small Theora clip from the fixtures and checks the size, frame rate and length reported,
 * then checks that truncated or altered bytes are refused.
 */
#include "qmxvideo/VideoFileInfo.h"

#include <gtest/gtest.h>

#include "platform/Paths.h"

namespace {

TEST(VideoFileInfo, TheoraSizeRateAndLength) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(LW_FIXTURES_DIR L"/two_second_theora_clip.ogv", bytes));
    qmxvideo::SVideoInfo info;
    ASSERT_TRUE(qmxvideo::ReadTheoraInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_DOUBLE_EQ(info.fps, 10.0);
    EXPECT_NEAR(info.length, 2.0, 1e-9);
}

TEST(VideoFileInfo, CutFilesFail) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(LW_FIXTURES_DIR L"/two_second_theora_clip.ogv", bytes));
    qmxvideo::SVideoInfo info;
    // Cut inside the first page: no identification header, nothing to report.
    for (size_t cut : {size_t(0), size_t(4), size_t(27), size_t(40), size_t(60)}) {
        EXPECT_FALSE(qmxvideo::ReadTheoraInfo(bytes.data(), cut, info)) << cut;
    }
    // An Ogg page header is 27 bytes plus one byte per segment, with the segment count at byte 26,
    // so the first packet starts at their sum. Bytes 22 to 25 of that Theora header hold the frame
    // rate's numerator; zeroing them leaves no usable rate.
    std::vector<unsigned char> zeroRate = bytes;
    const size_t ident = 27 + zeroRate[26];
    std::fill(zeroRate.begin() + long(ident) + 22, zeroRate.begin() + long(ident) + 26, 0);
    EXPECT_FALSE(qmxvideo::ReadTheoraInfo(zeroRate.data(), zeroRate.size(), info));
}

}  // namespace
