#pragma once
// The demo's lighthouse lift played by the player's clicks through the episode: its three
// scenes (the cage, the gallery round the lantern and the rock cellar) loaded beside the
// chapter's, and the player's way through them: in by the lamp room's lift door, a ride up to
// the gallery and its spyglass, a ride down to the cellar, its quake and its gear, and back to
// the lamp room.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoChapterHarness.h"
#include "Levels/Level_19.h"
#include "Levels/Level_34.h"
#include "Levels/Level_7.h"
#include "Logic/StoryLists.h"
#include "qmxgame/VideoObject3D.h"

namespace lift {

using demo_chapter::SPoint;

const std::wstring kCage = L"Back_7.xml";
const std::wstring kGallery = L"Back_19.xml";
const std::wstring kCellar = L"Back_34.xml";

// The lamp room's lift door; in the cage its ways out and its buttons; the gallery's and the
// cellar's things and ways back.
constexpr SPoint kLiftDoor{1095.0f, 420.0f};
constexpr SPoint kCageGate{210.0f, 440.0f};
constexpr SPoint kCageHatch{640.0f, 156.0f};
// The ways down clicked in the middle of their pictures, where a player looks for them.
constexpr SPoint kCageTrapdoor{640.0f, 675.0f};
constexpr SPoint kUpButton{1010.0f, 400.0f};
constexpr SPoint kDownButton{1010.0f, 540.0f};
constexpr SPoint kSpyglass{980.0f, 668.0f};
constexpr SPoint kGalleryHatch{220.0f, 620.0f};
constexpr SPoint kLever{1080.0f, 520.0f};
constexpr SPoint kGear{345.0f, 645.0f};
constexpr SPoint kCellarHatch{640.0f, 156.0f};

struct SLiftScenes {
    explicit SLiftScenes(qmxgame::CGameCore* core) : cage(core), gallery(core), cellar(core) {}
    CLevel_7 cage;
    CLevel_19 gallery;
    CLevel_34 cellar;
};

template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class LiftWalkTest : public TBase {
protected:
    // The lift's scenes loaded after the chapter's levels, which are listed first.
    void AddLift() {
        ASSERT_NO_FATAL_FAILURE(demo_chapter::InitBacks(
            L"Data\\Level\\",
            {{&this->cage, kCage}, {&this->gallery, kGallery}, {&this->cellar, kCellar}}));
        for (CBaseLevel* level :
             {static_cast<CBaseLevel*>(&this->cage), static_cast<CBaseLevel*>(&this->gallery),
              static_cast<CBaseLevel*>(&this->cellar)})
            Levels.push_back(level);
    }

    // A button pressed: the cage jitters with its clip playing until the ride ends and the
    // exit opens. Frames of 0.05 s.
    void Ride(SPoint button, int clip, const wchar_t* exit) {
        this->Settle(this->cage);
        this->HoverClick(button);
        this->WaitFrames(10);
        EXPECT_TRUE(this->cage.IsJittering());
        ASSERT_NE(this->cage.GetVideo(clip), nullptr);
        EXPECT_FALSE(this->cage.GetVideo(clip)->IsStopped());
        const qmxmath::Mat4& view = this->cage.GetWorldMatrix();
        rideMoved = view(3, 0) != 0.0f || view(3, 2) != 0.0f;
        EXPECT_EQ(this->Store().GetSimpleState(L"portal", exit), 0);
        for (int frame = 0; frame < 80 && this->Store().GetSimpleState(L"portal", exit) != 1;
             ++frame)
            this->WaitFrames(1);
        EXPECT_FALSE(this->cage.IsJittering());
        EXPECT_EQ(this->cage.GetWorldMatrix()(3, 0), 0.0f);
        EXPECT_EQ(this->Store().GetSimpleState(L"portal", exit), 1);
    }
    // A find's item shown in the pop-up, as every find's item is, and taken from it by a
    // click, which closes the pop-up.
    void TakeFromPopUp(CBaseLevel& level, const std::wstring& item) {
        const std::vector<std::wstring>& calls = this->panel.calls;
        EXPECT_NE(std::find(calls.begin(), calls.end(), L"ShowPredmetMenu " + item), calls.end())
            << "no pop-up for " << qmxcore::ToUtf8(item);
        this->panel.menuAnswer = -1;
        this->WaitFrames(1);
        this->panel.menuAnswer = -2;
        this->Settle(level);
        this->panel.menuAnswer = 0;
    }
    // Up to the gallery: its pan back from the lantern, then the spyglass found; back down.
    void VisitGallery() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kCageHatch, this->gallery));
        galleryPanned = this->gallery.IsMoving() || this->gallery.GetCamera().Zoom > 1.0f;
        for (int frame = 0; frame < 60 && this->gallery.IsMoving(); ++frame)
            this->WaitFrames(1);
        EXPECT_FALSE(this->gallery.IsMoving());
        this->HoverClick(kSpyglass);
        this->WaitFrames(30);
        EXPECT_EQ(this->Store().GetSimpleState(L"find", L"gallery_spyglass"), 3);
        ASSERT_NO_FATAL_FAILURE(TakeFromPopUp(this->gallery, L"gallery_spyglass"));
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kGalleryHatch, this->cage));
    }
    // Down to the cellar: the lever shakes the rock, the gear found once it is still; back up.
    void VisitCellar() {
        ASSERT_NO_FATAL_FAILURE(FindTheCellarGear());
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kCellarHatch, this->cage));
    }
    // Down to the cellar: the lever shakes the rock, the gear found once it is still.
    void FindTheCellarGear() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kCageTrapdoor, this->cellar));
        this->HoverClick(kLever);
        this->WaitFrames(10);
        cellarShook = this->cellar.GetMode() == 1 && this->cellar.GetCamera().Zoom > 1.0f;
        for (int frame = 0; frame < 100 && this->cellar.GetMode() != 0; ++frame)
            this->WaitFrames(1);
        EXPECT_EQ(this->cellar.GetMode(), 0);
        EXPECT_FLOAT_EQ(this->cellar.GetCamera().Zoom, 1.0f);
        // The quake leaves the view where it last shook it; the gear is picked there.
        const qmxmath::Mat4& view = this->cellar.GetWorldMatrix();
        this->HoverClick({kGear.x + view(3, 0), kGear.y - view(3, 2)});
        this->WaitFrames(30);
        EXPECT_EQ(this->Store().GetSimpleState(L"find", L"cellar_gear"), 3);
        ASSERT_NO_FATAL_FAILURE(TakeFromPopUp(this->cellar, L"cellar_gear"));
    }
    // The whole lift from the lamp room, and out by the cage's gate back to it (the caller
    // follows the way in, where the lamp room may play its end).
    void WalkTheLift() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kLiftDoor, this->cage));
        ASSERT_NO_FATAL_FAILURE(Ride(kUpButton, 1, L"B7Back8"));
        ASSERT_NO_FATAL_FAILURE(VisitGallery());
        ASSERT_NO_FATAL_FAILURE(Ride(kDownButton, 3, L"B7Back4"));
        ASSERT_NO_FATAL_FAILURE(VisitCellar());
        this->Settle(this->cage);
        this->HoverClick(kCageGate);
    }

    bool rideMoved = false;
    bool galleryPanned = false;
    bool cellarShook = false;
};

}  // namespace lift
