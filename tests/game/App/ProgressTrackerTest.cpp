// Loading-bar pacing by the previous start-up's step times ("progressInfo").
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>

#include "AppGlobals.h"
#include "AppHarness.h"
#include "ProgressTracker.h"
#include "qmxcore/DebugLog.h"

namespace {

// Gives each test its own save and install folders through the global paths, and a manual clock,
// so a tracker's time moves only when a test calls StepAfter.
class ProgressTracker : public ::testing::Test {
protected:
    void SetUp() override {
        // wcsncpy adds no terminator when the path fills the whole limit, so the closing zero must
        // then already stand in the array.
        std::wcsncpy(SaveFolder, (home.root / "save").wstring().c_str(), kAppPathChars - 1);
        std::wcsncpy(StartDirectory, (home.root / "install").wstring().c_str(), kAppPathChars - 1);
        // Both folders must exist before a test writes a reference into them, since opening an
        // output stream creates a file but no folders.
        std::filesystem::create_directories(home.root / "save");
        std::filesystem::create_directories(home.root / "install" / "Data");
        // The log is shared by the whole process; without this, lines from an earlier test would
        // be counted here.
        qmxcore::CoreLog().ClearEntries();
    }
    void TearDown() override {
        SaveFolder[0] = 0;
        StartDirectory[0] = 0;
    }
    // Writes the times as raw four-byte floats with no header or count. An empty list still
    // creates a file of zero bytes, which the tracker treats differently from having no file.
    void WriteReference(const std::filesystem::path& path, const std::vector<float>& times) {
        std::ofstream out(path, std::ios::binary);
        for (float t : times) {
            out.write(reinterpret_cast<const char*>(&t), 4);
        }
    }
    std::filesystem::path Saved() const { return home.root / "save" / "progressInfo"; }
    // A step `seconds` after the previous one.
    float StepAfter(CProgressTracker& tracker, double seconds) {
        clock.Advance(seconds);
        return tracker.NextPoint();
    }

    apptest::CScratchHome home;
    // Starting at 100 rather than 0 shows that step times are measured from Start: a first step
    // after 5 seconds is saved as 5, not 105.
    qmxcore::CManualClock clock{100.0};
};

TEST_F(ProgressTracker, FirstStartPacesByFormulaAndWritesOneTimePerStep) {
    CProgressTracker tracker(clock);
    tracker.Start();
    EXPECT_FALSE(tracker.HasReference());
    EXPECT_NEAR(StepAfter(tracker, 5.0), 50.0f, 1e-3f);  // 1 - 1 / (5 / 5 + 1)
    // 15 seconds have passed since Start: 1 - 1 / (15 / 5 + 1) = 0.75. The next step, at 20
    // seconds, gives 1 - 1 / 5 = 0.8.
    EXPECT_NEAR(StepAfter(tracker, 10.0), 75.0f, 1e-3f);
    EXPECT_NEAR(StepAfter(tracker, 5.0), 80.0f, 1e-3f);
    tracker.Save();
    // Three steps make three floats, 12 bytes. Each is the time since Start, so they add up (5,
    // 15, 20) instead of holding the gaps 5, 10, 5.
    const std::string bytes = apptest::ReadFile(Saved());
    ASSERT_EQ(bytes.size(), 12u);
    float times[3];
    std::memcpy(times, bytes.data(), 12);
    EXPECT_FLOAT_EQ(times[0], 5.0f);
    EXPECT_FLOAT_EQ(times[1], 15.0f);
    EXPECT_FLOAT_EQ(times[2], 20.0f);
}

TEST_F(ProgressTracker, NextStartFollowsThePreviousTimes) {
    WriteReference(Saved(), {1.0f, 2.0f, 4.0f, 8.0f});
    CProgressTracker tracker(clock);
    tracker.Start();
    ASSERT_TRUE(tracker.HasReference());
    // The total is the last reference time, and step n shows its own time divided by it: 1 / 8, 2
    // / 8, 4 / 8 and 8 / 8.
    EXPECT_FLOAT_EQ(tracker.GetTotal(), 8.0f);
    // The bar shows where the previous run was at this step, whatever the time now.
    EXPECT_FLOAT_EQ(StepAfter(tracker, 0.5), 12.5f);
    EXPECT_FLOAT_EQ(StepAfter(tracker, 0.5), 25.0f);
    EXPECT_FLOAT_EQ(StepAfter(tracker, 0.5), 50.0f);
    EXPECT_FLOAT_EQ(StepAfter(tracker, 0.5), 100.0f);
}

TEST_F(ProgressTracker, InstalledDefaultIsUsedWhenTheSaveFolderHasNone) {
    WriteReference(home.root / "install" / "Data" / "progressInfo", {2.0f, 4.0f});
    CProgressTracker tracker(clock);
    tracker.Start();
    EXPECT_TRUE(tracker.HasReference());
    EXPECT_FLOAT_EQ(StepAfter(tracker, 1.0), 50.0f);
}

TEST_F(ProgressTracker, EmptyFileCountsEveryStepPastTheReference) {
    // A file with no times still counts as a reference, with a total of 5, but the first step
    // already lies past its end and shows 99.
    WriteReference(Saved(), {});
    CProgressTracker tracker(clock);
    tracker.Start();
    EXPECT_TRUE(tracker.HasReference());
    EXPECT_FLOAT_EQ(tracker.GetTotal(), 5.0f);
    EXPECT_FLOAT_EQ(StepAfter(tracker, 1.0), 99.0f);
    EXPECT_FLOAT_EQ(StepAfter(tracker, 1.0), 99.0f);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"more load progress points detected!"), 1);
}

TEST_F(ProgressTracker, UnusableLastTimePacesByFormula) {
    // The last time is the divisor for every percentage, so a zero, negative or non-finite one
    // rejects the whole reference.
    const float cases[] = {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (float last : cases) {
        WriteReference(Saved(), {1.0f, 2.0f, last});
        CProgressTracker tracker(clock);
        tracker.Start();
        EXPECT_FALSE(tracker.HasReference()) << last;
        const float percent = StepAfter(tracker, 5.0);
        EXPECT_TRUE(std::isfinite(percent)) << last;
        EXPECT_NEAR(percent, 50.0f, 1e-3f) << last;
    }
}

TEST_F(ProgressTracker, UnusableTimeBeforeTheLastLeavesTheBarWhereItIs) {
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::max(), -1e37f};
    for (float middle : cases) {
        // The tiny last time is a valid divisor, so the reference is kept, while each bad middle
        // value divided by it is NaN or beyond a float's range. That step answers -100, which
        // moves nothing, and the next gives 100 again.
        WriteReference(Saved(), {1.0f, middle, 1e-30f});
        CProgressTracker tracker(clock);
        tracker.Start();
        ASSERT_TRUE(tracker.HasReference()) << middle;
        EXPECT_TRUE(std::isfinite(StepAfter(tracker, 1.0))) << middle;
        EXPECT_FLOAT_EQ(StepAfter(tracker, 1.0), -100.0f) << middle;
        EXPECT_FLOAT_EQ(StepAfter(tracker, 1.0), 100.0f) << middle;
    }
}

TEST_F(ProgressTracker, StepsWithinTenMillisecondsDoNotMoveTheBar) {
    CProgressTracker tracker(clock);
    tracker.Start();
    EXPECT_GT(StepAfter(tracker, 1.0), 0.0f);
    // A negative answer means the bar stays put: 5 ms after the previous step is too soon, 20 ms
    // is not.
    EXPECT_LT(StepAfter(tracker, 0.005), 0.0f);
    EXPECT_GT(StepAfter(tracker, 0.02), 0.0f);
}

TEST_F(ProgressTracker, StepsBeyondAHundredShowNinetyNineAndLogOnce) {
    std::vector<float> times;
    for (int i = 1; i <= 100; ++i) {
        times.push_back(0.1f * static_cast<float>(i));
    }
    WriteReference(Saved(), times);
    CProgressTracker tracker(clock);
    tracker.Start();
    for (int i = 0; i < 100; ++i) {
        StepAfter(tracker, 0.1);
    }
    // The hundredth step still uses the last of the hundred times, so nothing is logged yet; the
    // hundred and first is the first without one.
    EXPECT_EQ(qmxcore::CoreLog().Count(L"more load progress points detected!"), 0);
    EXPECT_FLOAT_EQ(StepAfter(tracker, 0.1), 99.0f);
    EXPECT_FLOAT_EQ(StepAfter(tracker, 0.1), 99.0f);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"more load progress points detected!"), 1);
}

TEST_F(ProgressTracker, TruncatedFileKeepsWholeTimesOnly) {
    {
        // The inner block closes the stream, so all six bytes are in the file before Start reads
        // it. The two left over after the first float are dropped.
        std::ofstream out(Saved(), std::ios::binary);
        const float t = 3.0f;
        out.write(reinterpret_cast<const char*>(&t), 4);
        out.write("\x01\x02", 2);
    }
    CProgressTracker tracker(clock);
    tracker.Start();
    ASSERT_EQ(tracker.GetReferenceTimes().size(), 1u);
    EXPECT_FLOAT_EQ(tracker.GetTotal(), 3.0f);
}

TEST_F(ProgressTracker, NothingIsWrittenWithoutSteps) {
    CProgressTracker tracker(clock);
    tracker.Start();
    tracker.Save();
    // An empty file left here would count as a reference at the next start and hold the bar at 99
    // from the first step.
    EXPECT_FALSE(std::filesystem::exists(Saved()));
}

}  // namespace
