#include "backend/sdl_gl/FfmpegVideoClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "backend/sdl_gl/FfmpegInput.h"
#include "backend/sdl_gl/FfmpegVideoBackend.h"
#include "engine/platform/TempFolder.h"
#include "qmxcore/DebugLog.h"
#include "qmxvideo/VideoClip.h"
#include "qmxvideo/VideoPlayer.h"

namespace {

using qmxvideo::CFfmpegVideoBackend;
using qmxvideo::CFfmpegVideoClip;

// The tests' copies of the demo clips: 160 x 120, 12 frames a second, 48 frames, a keyframe
// every 12. Each frame shows its own number as six boxes along the top, bit 0 on the left
// (the demo's own clips, which players see, carry no marks).
constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFrames = 48;
constexpr double kFps = 12.0;
const std::string kOgv = LW_FIXTURES_DIR "/numbered/demo_lantern.ogv";
const std::string kWebm = LW_FIXTURES_DIR "/numbered/demo_lantern.webm";
const std::string kDemoOgv = LW_SOURCE_DIR "/Data/Video/demo_lantern.ogv";
const std::string kDemoWebm = LW_SOURCE_DIR "/Data/Video/demo_lantern.webm";

std::wstring Wide(const std::string& path) {
    return std::wstring(path.begin(), path.end());
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The number a picture shows, or -1 when a box is neither dark nor light.
int FrameNumber(const std::vector<uint8_t>& rgba) {
    if (rgba.size() != size_t(kWidth) * kHeight * 4) {
        return -1;
    }
    int number = 0;
    for (int bit = 0; bit < 6; ++bit) {
        const int x = 4 + bit * 26 + 11;
        const int y = 9;
        const uint8_t red = rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        if (red > 200) {
            number |= 1 << bit;
        } else if (red > 56) {
            return -1;
        }
    }
    return number;
}

class FfmpegClipTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        qmxvideo::VideoLog().ClearEntries();
        clip = backend.OpenFfmpegClip(Wide(GetParam()));
        ASSERT_NE(clip, nullptr);
    }

    // Shows the clip at `time` and returns the number the picture carries.
    int ShownAt(double time) {
        std::vector<uint8_t> rgba;
        if (!clip->DecodeFrame(time, rgba)) {
            return -2;
        }
        return FrameNumber(rgba);
    }

    CFfmpegVideoBackend backend;
    std::unique_ptr<CFfmpegVideoClip> clip;
};

TEST_P(FfmpegClipTest, FrameCountSizeAndLengthMatchTheFile) {
    EXPECT_EQ(clip->GetFrameCount(), kFrames);
    EXPECT_EQ(clip->GetInfo().width, kWidth);
    EXPECT_EQ(clip->GetInfo().height, kHeight);
    EXPECT_NEAR(clip->GetInfo().length, kFrames / kFps, 0.002);
    EXPECT_NEAR(clip->GetInfo().fps, kFps, 1e-6);
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_NEAR(clip->GetFrameTime(i), i / kFps, 0.001) << "frame " << i;
    }
}

TEST_P(FfmpegClipTest, ShowsTheFrameDueAtEachTimeDecodingOneAtATime) {
    // A 60 Hz game: the clip's clock moves a sixtieth of a second per frame.
    int decodes = clip->GetDecodeCount();
    for (int step = 0; step < 240; ++step) {
        const double time = step / 60.0 + 0.004;
        const int due = static_cast<int>(std::floor(time * kFps));
        ASSERT_EQ(clip->FrameAt(time), due) << "at " << time;
        ASSERT_EQ(ShownAt(time), due) << "at " << time;
        EXPECT_EQ(clip->GetShownFrame(), due);
        EXPECT_LE(clip->GetDecodeCount() - decodes, 1) << "one decode per shown frame";
        decodes = clip->GetDecodeCount();
    }
    EXPECT_FALSE(qmxvideo::VideoLog().Contains(L"does not decode"));
}

TEST_P(FfmpegClipTest, LoopingBackToTheStartShowsTheFirstFrames) {
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(ShownAt((i + 0.5) / kFps), i);
    }
    EXPECT_EQ(ShownAt(0.01), 0);
    EXPECT_EQ(ShownAt(0.09), 1);
    EXPECT_EQ(ShownAt(1.01), 12);  // the next keyframe: reached in one decode
}

TEST_P(FfmpegClipTest, ALateClipCatchesUpWithoutBlockingAFrame) {
    ASSERT_EQ(ShownAt(0.0), 0);
    // The clock jumps to frame 30 (a hitch, or a start part-way in): the keyframe before
    // it (24) is shown at once, then one frame per call until the clip is on time.
    const double late = 30.5 / kFps;
    int decodes = clip->GetDecodeCount();
    EXPECT_EQ(ShownAt(late), 24);
    EXPECT_EQ(clip->GetDecodeCount() - decodes, 1);
    for (int expected = 25; expected <= 30; ++expected) {
        EXPECT_EQ(ShownAt(late), expected);
    }
    decodes = clip->GetDecodeCount();
    EXPECT_EQ(ShownAt(late), 30);
    EXPECT_EQ(clip->GetDecodeCount(), decodes) << "a frame on screen is not decoded again";
}

INSTANTIATE_TEST_SUITE_P(DemoClips, FfmpegClipTest, ::testing::Values(kOgv, kWebm),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param == kOgv ? std::string("Theora") : std::string("VP8");
                         });

// The clip's clock is the player's: a looping clip and a second clip, on the engine's
// frames, each show the picture due on its own clock.
TEST(FfmpegVideoPlayerTest, TwoClipsPlayAtOnceAndALoopStartsOver) {
    qmxvideo::CVideoPlayer player(std::make_unique<CFfmpegVideoBackend>());
    ASSERT_EQ(player.Init(), 0);
    qmxvideo::CVideoClip looped(&player);
    qmxvideo::CVideoClip once(&player);
    ASSERT_TRUE(looped.Open(L"lantern_ogv", Wide(kOgv)));
    ASSERT_TRUE(once.Open(L"lantern_webm", Wide(kWebm)));
    looped.Play(0.0f, true);
    once.Play(1.0f, false);
    std::vector<uint8_t> rgba;
    const float dt = 1.0f / 60.0f;
    for (int step = 0; step < 330; ++step) {  // 5.5 s
        player.Update(dt);
        ASSERT_TRUE(looped.GetFrame(rgba));
        const double loopTime = looped.GetTimeToDisplay();
        ASSERT_EQ(FrameNumber(rgba), static_cast<int>(std::floor(loopTime * kFps + 1e-6)))
            << "looped clip at " << loopTime;
        if (!once.IsStopped()) {
            ASSERT_TRUE(once.GetFrame(rgba));
            const double onceTime = once.GetTimeToDisplay();
            const int due = static_cast<int>(std::floor(onceTime * kFps + 1e-6));
            // The webm clip states times in milliseconds, so frame starts may be a hair late.
            EXPECT_NEAR(FrameNumber(rgba), due, 1) << "second clip at " << onceTime;
        }
    }
    EXPECT_EQ(looped.GetLoopCount(), 1);
    EXPECT_FALSE(looped.IsStopped());
    EXPECT_TRUE(once.IsStopped());
    EXPECT_FLOAT_EQ(once.GetTimeToDisplay(), 4.0f);
}

// Bad clips: each is refused with a reason in the video log, so the player treats it as
// a clip that ended at once.
TEST(FfmpegBadClipTest, BrokenOrMissingClipsEndAtOnceWithALoggedError) {
    testing_support::TempFolder folder;
    const std::string ogv = ReadBytes(kOgv);
    const std::string webm = ReadBytes(kWebm);
    std::mt19937 random(20240611);
    std::string noise(16 * 1024, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);
    }
    struct Case {
        const char* file;
        std::string bytes;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"cut_theora.ogv", ogv.substr(0, ogv.size() * 6 / 10), L"cut short"},
        {"cut_in_headers.ogv", ogv.substr(0, 1000), L"Open video"},
        {"cut_vp8.webm", webm.substr(0, webm.size() * 6 / 10), L"cut short"},
        {"random_bytes.ogv", noise, L"not an Ogg or WebM clip"},
        {"ogg_magic_then_noise.ogv", "OggS" + noise, L"Open video"},
        {"empty.webm", "", L"Open video"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        qmxvideo::VideoLog().ClearEntries();
        folder.Write(c.file, c.bytes);
        qmxvideo::CVideoPlayer player(std::make_unique<CFfmpegVideoBackend>());
        qmxvideo::CVideoClip clip(&player);
        EXPECT_FALSE(clip.Open(L"bad", folder.Wide(qmxcore::FromUtf8(c.file))));
        EXPECT_TRUE(qmxvideo::VideoLog().Contains(c.reason));
        clip.Play(0.0f, true);
        player.Update(0.1f);
        EXPECT_TRUE(clip.IsStopped());
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(clip.GetFrame(rgba));
    }

    qmxvideo::VideoLog().ClearEntries();
    CFfmpegVideoBackend backend;
    EXPECT_EQ(backend.OpenClip(folder.Wide(L"no_such_clip.ogv")), nullptr);
    EXPECT_TRUE(qmxvideo::VideoLog().Contains(L"cannot be read"));
}

// The fuzz target's road: the same clip from memory decodes as from its file.
TEST(FfmpegMemoryInputTest, ClipFromMemoryMatchesTheFile) {
    const std::string bytes = ReadBytes(kWebm);
    std::wstring error;
    auto clip =
        CFfmpegVideoClip::Open(qmxvideo::CFfmpegInput::FromMemory(
                                   reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                               error);
    ASSERT_NE(clip, nullptr) << qmxcore::ToUtf8(error);
    EXPECT_EQ(clip->GetFrameCount(), kFrames);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(clip->DecodeFrame(2.0 + 0.5 / kFps, rgba));
    EXPECT_EQ(FrameNumber(rgba), 24);
}

// The demo's own clips, unlike the tests' copies: the dusk clip and the wharf's lit window, with
// no frame-number marks along their tops.
TEST(FfmpegDemoClip, ThePlayersClipsShowNoMarks) {
    struct SClip {
        std::string path;
        bool window;
    };
    const SClip clips[] = {{kDemoOgv, false},
                           {kDemoWebm, false},
                           {LW_SOURCE_DIR "/Data/Video/wharf_window.ogv", true},
                           {LW_SOURCE_DIR "/Data/Video/wharf_window.webm", true}};
    for (const SClip& c : clips) {
        SCOPED_TRACE(c.path);
        CFfmpegVideoBackend backend;
        std::unique_ptr<CFfmpegVideoClip> clip = backend.OpenFfmpegClip(Wide(c.path));
        ASSERT_NE(clip, nullptr);
        for (const double time : {0.0, 1.29, 3.9}) {
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(clip->DecodeFrame(time, rgba));
            ASSERT_EQ(rgba.size(), size_t(kWidth) * kHeight * 4);
            // Where the marks would be, the row is dark all along (the window's upright bar
            // aside).
            for (int x = 8; x < kWidth - 8; x += 4) {
                if (c.window && x >= 72 && x < 88)
                    continue;
                EXPECT_LT(rgba[(size_t(9) * kWidth + size_t(x)) * 4], 72) << x << " at " << time;
            }
            const uint8_t* inside = &rgba[(size_t(30) * kWidth + 120) * 4];
            if (c.window)
                EXPECT_GT(int(inside[0]), int(inside[2]) + 10) << "a lamplit room";
            else
                EXPECT_GT(int(inside[2]), int(inside[0]) + 20) << "the dusk sky";
        }
    }
}

// A picture whose width is no multiple of the converter's block of pixels (the lift's gauge,
// 120 x 280 in a 128 x 288 coded frame) decodes frame after frame into exactly its own size,
// its last column and row as drawn: the deep navy ground right up to the corner.
TEST(FfmpegDemoClip, APictureOfAnOddWidthDecodesWithinItsOwnSize) {
    CFfmpegVideoBackend backend;
    std::unique_ptr<CFfmpegVideoClip> clip =
        backend.OpenFfmpegClip(Wide(LW_SOURCE_DIR "/Data/Video/lift_up_mini.ogv"));
    ASSERT_NE(clip, nullptr);
    const int width = clip->GetInfo().width;
    const int height = clip->GetInfo().height;
    ASSERT_EQ(width, 120);
    ASSERT_EQ(height, 280);
    for (int frame = 0; frame < clip->GetFrameCount(); ++frame) {
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(clip->DecodeFrame(clip->GetFrameTime(frame) + 0.001, rgba)) << frame;
        ASSERT_EQ(rgba.size(), size_t(width) * size_t(height) * 4);
        const uint8_t* corner = &rgba[(size_t(height - 1) * size_t(width) + size_t(width - 1)) * 4];
        EXPECT_LT(corner[0], 40) << frame;
        EXPECT_GT(int(corner[2]), int(corner[0]) + 15) << frame;
        EXPECT_EQ(corner[3], 255) << frame;
    }
}

// The cut-scenes' films as the game's decoder reads them: 16:9, 12 frames a second, every
// frame decoded in turn, and a picture that moves all along (no second of a film stands
// still: the camera, the light or the weather changes).
TEST(FfmpegDemoClip, TheCutScenesFilmsDecodeFrameByFrameAndKeepMoving) {
    for (const char* name : {"film_intro.ogv", "film_wharf_end.ogv", "film_bonus_end.ogv"}) {
        SCOPED_TRACE(name);
        CFfmpegVideoBackend backend;
        std::unique_ptr<CFfmpegVideoClip> clip =
            backend.OpenFfmpegClip(Wide(std::string(LW_SOURCE_DIR "/Data/Video/") + name));
        ASSERT_NE(clip, nullptr);
        const qmxvideo::SVideoInfo& info = clip->GetInfo();
        EXPECT_EQ(info.width, 480);
        EXPECT_EQ(info.height, 270);
        EXPECT_NEAR(info.fps, kFps, 1e-3);
        ASSERT_EQ(clip->GetFrameCount(), static_cast<int>(std::lround(info.length * kFps)));
        std::vector<uint8_t> second;
        for (int frame = 0; frame < clip->GetFrameCount(); ++frame) {
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(clip->DecodeFrame(clip->GetFrameTime(frame) + 0.001, rgba)) << frame;
            ASSERT_EQ(clip->GetShownFrame(), frame);
            ASSERT_EQ(rgba.size(), size_t(info.width) * size_t(info.height) * 4);
            if (frame % 12 != 0)
                continue;
            if (!second.empty()) {
                double change = 0.0;
                for (size_t at = 0; at < rgba.size(); at += 4)
                    change += std::abs(int(rgba[at]) - int(second[at])) +
                              std::abs(int(rgba[at + 1]) - int(second[at + 1])) +
                              std::abs(int(rgba[at + 2]) - int(second[at + 2]));
                EXPECT_GT(change / (rgba.size() / 4 * 3), 2.0) << "still before frame " << frame;
            }
            second = rgba;
        }
    }
}

}  // namespace
