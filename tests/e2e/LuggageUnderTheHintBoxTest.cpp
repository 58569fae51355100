// The landing's hint lesson: while its box stands over the landing (back from the luggage, the
// gate open), the landing's pictures are drawn in every frame as they are without it, the
// luggage in the gateway among them; the box is drawn after them, over them.
#include <gtest/gtest.h>

#include <string>

#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "backend/null/NullRenderDevice.h"
#include "game/App/AppHarness.h"
#include "qmxcore/RenderSystem.h"

namespace {

class CWatchingPlayer : public e2e::CWayIntoChapter {
public:
    int boxFrames = 0;
    // Frames under the box without the luggage drawn whole, or with the box drawn first.
    int luggageMissing = 0;
    int boxUnder = 0;

private:
    void ChapterTurn(CBaseEpisod&) override { Close(); }

    // Each turn reads the draws of the frame before it.
    void OnStoryTurn() override {
        auto* device = dynamic_cast<qmxnull::CNullRenderDevice*>(mRenderSys->GetDevice());
        if (device == nullptr || Logic == nullptr || Logic->Episod == nullptr)
            return;
        auto* level = dynamic_cast<CBaseLevel*>(Logic->Episod->GetCurrentBack());
        if (mBox)
            Read(*device);
        mBox = level != nullptr && level->GetName() == L"Back_1.xml" && level->IsHintWindowMode() &&
               level->GetHintName() == L"HintHint";
        device->SetRecording(mBox);
        device->ClearDraws();
    }
    void Read(const qmxnull::CNullRenderDevice& device) {
        int luggage = -1, box = -1, index = 0;
        for (const qmxnull::SDrawRecord& draw : device.GetDraws()) {
            if (draw.what == L"S_B1R1" && draw.alpha >= 1.0f && luggage < 0)
                luggage = index;
            if (draw.what == L"hint_back" && box < 0)
                box = index;
            ++index;
        }
        ++boxFrames;
        luggageMissing += luggage < 0 ? 1 : 0;
        boxUnder += box >= 0 && luggage > box ? 1 : 0;
    }
    bool mBox = false;
};

TEST(LuggageUnderTheHintBox, TheLandingIsDrawnWholeUnderTheBox) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 0);
    CWatchingPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    EXPECT_FALSE(player.Tutorial().failed);
    EXPECT_GT(player.boxFrames, 10) << "the hint's box was not seen over the landing";
    EXPECT_EQ(player.luggageMissing, 0) << "frames under the box without the luggage";
    EXPECT_EQ(player.boxUnder, 0) << "frames with the box drawn before the luggage";
}

}  // namespace
