#pragma once
// The demo's keeper's cottage played by the player's clicks through the episode: its scenes
// (the cottage, the oil store, the storm over the bay, the headland and its cliff edge, and the
// window's close-up) loaded beside the chapter's, and the player's way through them: in by the
// boathouse's back door, the match carried to the oil store's lamp, the window's fade and its
// china pig, the storm watched and skipped, the cairn at the cliff edge searched.
#include <gtest/gtest.h>

#include <string>

#include "DemoChapterHarness.h"
#include "Levels/Level_35.h"
#include "Levels/Level_35_1.h"
#include "Levels/Level_37_Hog.h"
#include "Levels/Level_4_MG2.h"
#include "Levels/Level_6.h"
#include "Logic/StoryLists.h"
#include "Regions/Region_15_4.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/VideoObject3D.h"

namespace cottage {

using demo_chapter::SPoint;

const std::wstring kCottage = L"Back_6.xml";
const std::wstring kOilStore = L"Back_37_Hog.xml";
const std::wstring kStorm = L"Back_4_MG2.xml";
const std::wstring kHeadland = L"Back_35.xml";
const std::wstring kCliffEdge = L"Back_35_1.xml";
const std::wstring kWindow = L"Back_15_reg_4.xml";

// The boathouse's back door; the cottage's ways out, its window and spyglass; the oil store's
// match, lamp and door; the headland's paths and the cairn.
constexpr SPoint kBoathouseBackDoor{186.0f, 530.0f};
constexpr SPoint kCottageBackDoor{195.0f, 470.0f};
constexpr SPoint kOilStoreDoor{1065.0f, 490.0f};
constexpr SPoint kHeadlandDoor{795.0f, 290.0f};
constexpr SPoint kSpyglass{1020.0f, 130.0f};
constexpr SPoint kWindowOpener{940.0f, 250.0f};
constexpr SPoint kMatch{460.0f, 710.0f};
constexpr SPoint kLamp{940.0f, 440.0f};
constexpr SPoint kOilStoreExit{195.0f, 480.0f};
// A close-up shows its design points 50 higher while it is open.
constexpr SPoint kPig{890.0f, 615.0f};
constexpr SPoint kWindowCross{1024.0f, 154.0f};
constexpr SPoint kHeadlandBack{195.0f, 460.0f};
constexpr SPoint kHeadlandOn{1080.0f, 470.0f};
constexpr SPoint kCairn{740.0f, 580.0f};
constexpr SPoint kCliffBack{195.0f, 460.0f};

struct SCottageScenes {
    explicit SCottageScenes(qmxgame::CGameCore* core)
        : cottageForm(core, nullptr),
          cottage(core),
          oilStore(core),
          storm(core),
          headland(core),
          cliffEdge(core),
          window(core) {}
    qmxgame::CGUIForm cottageForm;
    CLevel_6 cottage;
    CLevel_37_Hog oilStore;
    CLevel_4_MG2 storm;
    CLevel_35 headland;
    CLevel_35_1 cliffEdge;
    CRegion_15_4 window;
};

template <class TScenes, class TBase = demo_chapter::ByClicksTest<TScenes>>
class CottageWalkTest : public TBase {
protected:
    // The cottage's scenes loaded after the chapter's levels (the boathouse among them), which
    // are listed first.
    void AddCottage() {
        ASSERT_GE(this->cottageForm.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &this->cottageForm;
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Level\\", {{&this->boathouse, demo_chapter::kBoathouse},
                                                       {&this->cottage, kCottage},
                                                       {&this->oilStore, kOilStore},
                                                       {&this->storm, kStorm},
                                                       {&this->headland, kHeadland},
                                                       {&this->cliffEdge, kCliffEdge}}));
        ASSERT_NO_FATAL_FAILURE(
            demo_chapter::InitBacks(L"Data\\Regions\\", {{&this->window, kWindow}}));
        for (CBaseLevel* level :
             {static_cast<CBaseLevel*>(&this->cottage), static_cast<CBaseLevel*>(&this->oilStore),
              static_cast<CBaseLevel*>(&this->storm), static_cast<CBaseLevel*>(&this->headland),
              static_cast<CBaseLevel*>(&this->cliffEdge)})
            Levels.push_back(level);
        Regions.push_back(&this->window);
    }
    void TearDown() override {
        TBase::TearDown();
        RegionForm = nullptr;
        Regions.clear();
    }

    // The match taken, carried (the flame beside it) and used on the lamp; back to the
    // cottage, where the second key floats in the fire.
    void LightTheLamp() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kOilStoreDoor, this->oilStore));
        this->HoverClick(kMatch);
        this->WaitFrames(2);
        EXPECT_TRUE(this->oilStore.IsFollowing());
        flameFollowed = false;
        // The panel's cursor carries the match with the pointer; the chapter's test panel
        // leaves that to the walk.
        qmxgame::CStaticObject3D* match = this->oilStore.GetStaticObject(L"SF_H37Spichka");
        this->panel.cursorItem = L"H37Spichka";
        for (SPoint at : {SPoint{600.0f, 600.0f}, SPoint{800.0f, 500.0f}, kLamp}) {
            if (match != nullptr)
                match->SetPosition3D({at.x - 640.0f, 0.0f, 480.0f - at.y});
            this->Frame(at);
            this->Frame(at);
            const qmxgame::CBaseGeometryObject* flame = this->oilStore.GetFlame();
            if (flame != nullptr && match != nullptr) {
                const qmxmath::Vec3 f = flame->GetPosition3D();
                const qmxmath::Vec3 m = match->GetPosition3D();
                flameFollowed =
                    flameFollowed || (f.x == m.x + 5.0f && f.z == m.z + 13.0f && m.x != 0.0f);
            }
        }
        this->Click(kLamp);
        this->WaitFrames(10);
        EXPECT_FALSE(this->oilStore.IsFollowing());
        EXPECT_EQ(this->oilStore.GetFlame(), nullptr) << "the lamp lit: the flame left alone";
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kOilStoreExit, this->cottage));
    }
    // The window's close-up: the dark fades in and out, then the pig is taken.
    void TakeThePig() {
        this->Settle(this->cottage);
        this->HoverClick(kWindowOpener);
        ASSERT_EQ(this->cottage.GetOpenRegion(), &this->window);
        fadeSeen = false;
        clipsStill = 0;
        for (int frame = 0; frame < 120 && this->window.GetStep() != 2; ++frame) {
            this->WaitFrames(1);
            fadeSeen =
                fadeSeen || (this->window.IsRunning() && this->window.GetFadeAlpha() > 0.2f &&
                             this->window.GetFadeAlpha() < 0.8f);
            clipsStill += StillClips();
        }
        EXPECT_EQ(this->window.GetStep(), 2);
        this->WaitFrames(4);
        clipsStill += StillClips();
        this->HoverClick(kPig);
        for (int frame = 0; frame < 200 && this->cottage.GetOpenRegion() != nullptr; ++frame)
            this->WaitFrames(1);
        ASSERT_EQ(this->cottage.GetOpenRegion(), nullptr);
        this->Settle(this->cottage);
    }
    // The storm through the spyglass: its flashes seen, then skipped as the panel's button
    // does; the scene walks back to the cottage.
    void WatchTheStorm() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kSpyglass, this->storm));
        flashSeen = false;
        for (int frame = 0; frame < 60 && !flashSeen; ++frame) {
            this->WaitFrames(1);
            flashSeen = this->storm.IsAnyFlashOn();
        }
        this->episod.RunCurrentBackAction(L"a_skip", 0, nullptr, -1);
        ASSERT_NO_FATAL_FAILURE(this->WalkInto(this->cottage));
        this->Settle(this->cottage);
    }
    // The headland's gusts, on to the cliff edge, the cairn searched, back to the cottage.
    void SearchTheCairn() {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kHeadlandDoor, this->headland));
        gustSeen = false;
        for (int frame = 0; frame < 40 && !gustSeen; ++frame) {
            this->WaitFrames(1);
            gustSeen = this->headland.GetCurrentGust() >= 0;
        }
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kHeadlandOn, this->cliffEdge));
        this->HoverClick(kCairn);
        this->WaitFrames(10);
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kCliffBack, this->headland));
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kHeadlandBack, this->cottage));
    }

    // In by the boathouse's back door, the cottage's four pieces of work, and back out to the
    // boathouse.
    void WalkTheCottage(CBaseLevel& boathouse) {
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kBoathouseBackDoor, this->cottage));
        ASSERT_NO_FATAL_FAILURE(LightTheLamp());
        ASSERT_NO_FATAL_FAILURE(TakeThePig());
        ASSERT_NO_FATAL_FAILURE(WatchTheStorm());
        ASSERT_NO_FATAL_FAILURE(SearchTheCairn());
        ASSERT_NO_FATAL_FAILURE(this->WalkThrough(kCottageBackDoor, boathouse));
    }

    // The window's clips that stand still now; each loops while the close-up is open.
    int StillClips() {
        int still = 0;
        for (const wchar_t* name : {L"A_VideoLigth", L"A_VideoVentilatorLight", L"A_VideoDark",
                                    L"A_VideoVentilatorDark"}) {
            const auto* clip = dynamic_cast<qmxgame::CVideoObject3D*>(this->window.GetObject(name));
            still += clip == nullptr || clip->IsStopped() || clip->IsPaused() ? 1 : 0;
        }
        return still;
    }

    bool flameFollowed = false;
    bool fadeSeen = false;
    int clipsStill = -1;  // clips seen standing still, frame by frame, while the window was open
    bool flashSeen = false;
    bool gustSeen = false;
};

}  // namespace cottage
