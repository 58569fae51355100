// The loading screen and the logos on the null core, with the demo's own files.
#include <vector>

#include "AppGlobals.h"
#include "AppHarness.h"
#include "AppSetting.h"
#include "EngineGlobals.h"
#include "LoadProgress.h"
#include "Logo.h"
#include "ProgressTracker.h"
#include "StaticObjects.h"
#include "backend/null/NullRenderDevice.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WindowSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/StaticObject3D.h"

namespace {

// The engine objects the loading screen reaches through the globals, with no application.
class LoadScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigApp.Clear();
        ConfigApp.Load(L"DataLoc\\config.xml");
        core.SetClock(&clock);
        mGameCore = &core;
        mRenderSys = core.GetRenderSystem();
        mInputSys = core.GetInputSystem();
        mFileSystem = core.GetFileSystem();
        mWindowSys = core.GetWindowSystem();
        ConfigApp.InitFileSystem(mFileSystem, nullptr);
        mWindowSys->Init(L"t", L"t", 104, 1280, 960, &fullScreen, nullptr, nullptr);
        ASSERT_GE(mRenderSys->Init(mWindowSys, qmxcore::SDeviceParams()), 0);
        ASSERT_GE(mRenderSys->LoadSetingsFromXml(L"BaseSetings.xml", 1), 0);
        mInputSys->Init(mWindowSys);
        device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
        device->SetRecording(true);
        std::wcsncpy(SaveFolder, (home.root / "save").wstring().c_str(), kAppPathChars - 1);
        std::filesystem::create_directories(home.root / "save");
    }
    void TearDown() override {
        mGameCore = nullptr;
        mRenderSys = nullptr;
        mInputSys = nullptr;
        mFileSystem = nullptr;
        mWindowSys = nullptr;
        SaveFolder[0] = 0;
        ConfigApp.Clear();
    }

    apptest::CScratchHome home;
    qmxcore::CManualClock clock;
    qmxgame::CGameCore core;
    int fullScreen = 0;
    qmxnull::CNullRenderDevice* device = nullptr;
};

TEST_F(LoadScreen, InitReadsTheLogosAndTheModelsWithTheBar) {
    CLoadProgress progress(&core);
    ASSERT_TRUE(progress.Init());
    ASSERT_NE(progress.GetLogo(), nullptr);
    // Logo001.jpg and Logo002.tga; no Logo003.
    EXPECT_EQ(progress.GetLogo()->GetFrameCount(), 2);
    EXPECT_EQ(progress.GetModelCount(), 6);
    EXPECT_EQ(progress.GetBarIndex(), 1);
    for (int i = 0; i < progress.GetModelCount(); ++i) {
        ASSERT_NE(progress.GetModel(i), nullptr) << i;
        EXPECT_TRUE(progress.GetModel(i)->IsLoaded()) << i;
    }
}

TEST_F(LoadScreen, MissingDescriptionFailsAndMissingLogosAreDropped) {
    std::filesystem::current_path(home.root);
    CLoadProgress progress(&core);
    EXPECT_FALSE(progress.Init());
    // A logo with no image goes at the first step.
    progress.Update(0);
    EXPECT_EQ(progress.GetLogo(), nullptr);
}

TEST_F(LoadScreen, LogosFadeHoldAndFadeOutThenTheBarFollowsTheSteps) {
    CLoadProgress progress(&core);
    ASSERT_TRUE(progress.Init());
    CLogo* logo = progress.GetLogo();
    ASSERT_NE(logo, nullptr);
    // 0.5 s in, 2 s held, 0.5 s out per logo (config.xml); the render path advances them.
    EXPECT_EQ(progress.Update(1), 1);
    clock.Advance(0.05);
    progress.Update(1);
    EXPECT_EQ(logo->GetPhase(), 1);
    EXPECT_NEAR(logo->GetAlpha(), 0.01f, 1e-4f);  // (0.05 / 0.5) squared
    for (int i = 0; i < 60 && progress.GetLogo(); ++i) {
        clock.Advance(0.1);
        progress.Update(1);
    }
    EXPECT_EQ(progress.GetLogo(), nullptr) << "two logos take 6 s";
    EXPECT_NE(progress.GetState(), 0);
}

TEST_F(LoadScreen, AClickSkipsALogoOnlyWhenAllowed) {
    for (int skip : {0, 1}) {
        CLogo logo(0.5f, 0.5f, 2.0f, skip);
        ASSERT_TRUE(logo.Load(L"DataLoc\\Logo", mRenderSys, mInputSys));
        logo.Update(0.6f, 1);  // faded in, holding
        ASSERT_EQ(logo.GetPhase(), 0);
        qmxnull::GetScriptedInput(mInputSys)->PressButton(0);
        logo.Update(0.01f, 1);
        EXPECT_EQ(logo.GetPhase(), skip ? -1 : 0) << "Skip " << skip;
        qmxnull::GetScriptedInput(mInputSys)->ReleaseButton(0);
        logo.Update(0.0f, 1);
    }
}

TEST_F(LoadScreen, LogosNeedTheirRenderSetting) {
    qmxcore::CRenderSystem bare(std::make_unique<qmxnull::CNullRenderDevice>());
    bare.SetFileSystem(mFileSystem);
    CLogo logo(0.5f, 0.5f, 2.0f, 1);
    EXPECT_FALSE(logo.Load(L"DataLoc\\Logo", &bare, mInputSys));
}

TEST_F(LoadScreen, FinishSavesTheStepTimesAndFillsTheBar) {
    CLoadProgress progress(&core);
    ASSERT_TRUE(progress.Init());
    for (int i = 0; i < 4; ++i) {
        clock.Advance(0.5);
        EXPECT_EQ(progress.Update(0), 1);
    }
    progress.Finish();
    EXPECT_FLOAT_EQ(progress.GetShown(), 100.0f);
    EXPECT_EQ(apptest::ReadFile(home.root / "save" / "progressInfo").size(), 16u);
}

TEST_F(LoadScreen, AbortStopsTheNextStep) {
    CLoadProgress progress(&core);
    ASSERT_TRUE(progress.Init());
    EXPECT_EQ(progress.Update(0), 1);
    progress.SetAbort();
    EXPECT_EQ(progress.Update(0), 0);
}

TEST_F(LoadScreen, WithoutLogosTheBarDrawsWhenItMovedAPercent) {
    CLoadProgress progress(&core);
    ASSERT_TRUE(progress.Init());
    for (int i = 0; i < 100 && progress.GetLogo(); ++i) {
        clock.Advance(0.1);
        progress.Update(1);
    }
    ASSERT_EQ(progress.GetLogo(), nullptr);
    // The first step after the logos fixes the start; then each step that moves the bar
    // by a percent or more, 40 ms after the previous one, draws a frame of its own.
    clock.Advance(0.5);
    progress.Update(0);
    const float start = progress.GetStartPercent();
    device->ClearDraws();
    clock.Advance(0.5);
    progress.Update(0);
    EXPECT_GT(progress.GetShown(), start);
    EXPECT_FALSE(device->GetDraws().empty());
    const float scale = progress.GetModel(progress.GetBarIndex())->GetScale().x;
    EXPECT_NEAR(scale, 1.0f - (progress.GetShown() - start) / (100.0f - start), 1e-4f);

    device->ClearDraws();
    clock.Advance(0.005);  // within 10 ms: the bar stays
    const float before = progress.GetShown();
    progress.Update(0);
    EXPECT_FLOAT_EQ(progress.GetShown(), before);
    EXPECT_TRUE(device->GetDraws().empty());
}

// Loading steps come far oftener than the loading screen changes: a step draws only when the
// bar it shows moved, and never sooner than 40 ms after the end of its previous frame.
TEST_F(LoadScreen, AStepDrawsOnlyAMovedBarAtMostOnceADisplayFrame) {
    CLoadProgress progress(&core);
    ASSERT_TRUE(progress.Init());
    for (int i = 0; i < 100 && progress.GetLogo(); ++i) {
        clock.Advance(0.1);
        progress.Update(1);
    }
    ASSERT_EQ(progress.GetLogo(), nullptr);
    clock.Advance(0.05);
    progress.Update(0);
    // Steps 2 ms to 60 ms apart, as the loaders give them.
    const double gaps[] = {0.002, 0.002, 0.003, 0.015, 0.002, 0.06, 0.001, 0.03, 0.002, 0.045};
    std::vector<float> drawnBars;
    std::vector<double> drawnAt;
    std::vector<float> positions;
    for (int step = 0; step < 300; ++step) {
        clock.Advance(gaps[step % 10]);
        const int before = device->GetFrames();
        progress.Update(0);
        const float bar = progress.GetShown();
        if (positions.empty() || positions.back() != bar) {
            positions.push_back(bar);
        }
        if (device->GetFrames() != before) {
            ASSERT_EQ(device->GetFrames(), before + 1);
            drawnBars.push_back(bar);
            drawnAt.push_back(clock.Now());
        }
    }
    ASSERT_GT(positions.size(), 10u);
    EXPECT_FALSE(drawnBars.empty());
    EXPECT_LE(drawnBars.size(), positions.size()) << "a bar that had not moved was drawn";
    for (size_t i = 1; i < drawnBars.size(); ++i) {
        EXPECT_NE(drawnBars[i], drawnBars[i - 1]) << "frame " << i << " showed the same bar";
        EXPECT_GE(drawnAt[i] - drawnAt[i - 1], 0.04 - 1e-9) << "frame " << i;
    }
}

// A logo held at full strength looks the same from step to step: loading steps during the
// hold draw it once; its fades draw at most once every 40 ms.
TEST_F(LoadScreen, StepsDuringALogoDrawOnlyItsChanges) {
    CLoadProgress progress(&core);
    ASSERT_TRUE(progress.Init());
    CLogo* logo = progress.GetLogo();
    ASSERT_NE(logo, nullptr);
    // 0.5 s in, 2 s held, 0.5 s out (config.xml); steps every 5 ms.
    int framesIn = 0;
    int framesHeld = 0;
    for (int step = 0; step < 500 && progress.GetLogo() && logo->GetIndex() == 0; ++step) {
        const int phase = logo->GetPhase();
        const int before = device->GetFrames();
        clock.Advance(0.005);
        progress.Update(0);
        const int drawn = device->GetFrames() - before;
        (phase == 1 ? framesIn : framesHeld) += phase == -1 ? 0 : drawn;
    }
    EXPECT_GT(framesIn, 0);
    EXPECT_LE(framesIn, 13) << "0.5 s of fade-in at most every 40 ms";
    EXPECT_LE(framesHeld, 1) << "the held logo was drawn again unchanged";
}

}  // namespace

// The engine clock of a very slow device: every frame drawn takes 100 s, so the bar has
// moved well past a percent by the step after it.
class CSlowFramesClock : public qmxcore::IClock {
public:
    CSlowFramesClock(const qmxcore::CManualClock& steps, const qmxnull::CNullRenderDevice& device)
        : mSteps(steps), mDevice(device) {}
    double Now() const override { return mSteps.Now() + 100.0 * mDevice.GetFrames(); }

private:
    const qmxcore::CManualClock& mSteps;
    const qmxnull::CNullRenderDevice& mDevice;
};

// A step draws when 40 ms passed since the previous one; the time the previous step spent
// drawing is not loading time. Otherwise a device whose frame takes 40 ms or more draws
// after every later step, however short, and loading waits mostly on frames.
TEST_F(LoadScreen, ASlowFrameDoesNotMakeTheNextStepsDraw) {
    CSlowFramesClock slow(clock, *device);
    core.SetClock(&slow);
    CLoadProgress progress(&core);
    ASSERT_TRUE(progress.Init());
    for (int i = 0; i < 100 && progress.GetLogo(); ++i) {
        clock.Advance(0.1);
        progress.Update(1);
    }
    ASSERT_EQ(progress.GetLogo(), nullptr);
    clock.Advance(0.5);
    progress.Update(0);
    clock.Advance(0.5);
    const int before = device->GetFrames();
    progress.Update(0);
    ASSERT_EQ(device->GetFrames(), before + 1) << "a step after half a second draws";

    for (int step = 0; step < 10; ++step) {
        clock.Advance(0.015);
        progress.Update(0);
    }
    EXPECT_EQ(device->GetFrames(), before + 1) << "steps 15 ms apart drew frames";

    clock.Advance(300.0);
    progress.Update(0);
    EXPECT_EQ(device->GetFrames(), before + 2) << "a step long after the previous one draws";
    core.SetClock(&clock);
}
