#pragma once
// The keeper's cottage walked the player's way, for a chapter script that passes by: from the
// wharf into the boathouse and through its back door, into the oil store where the match is
// taken and carried with its flame to the lamp, the window's close-up watched until the dark
// has come and gone and its china pig taken, the storm through the spyglass skipped by the
// panel's button once it is ready, the headland's gusts on the way to the cliff edge's cairn,
// and back out through the boathouse to the wharf.
#include <string>

#include "Interface/GamePanel.h"
#include "Levels/Level_35.h"
#include "Levels/Level_37_Hog.h"
#include "Levels/Level_4_MG2.h"
#include "Levels/Level_6.h"
#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "Regions/Region_15_4.h"
#include "qmxgame/DialogManager.h"
#include "qmxgame/StaticObject3D.h"

namespace e2e {

class CWalkTheCottage : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool keyBobbed = false;      // the fire's key seen off its place, its mesh with it
        bool flameFollowed = false;  // the flame seen beside the match, the match off its place
        bool fadeMidway = false;     // the window's dark clips seen half faded
        bool flashSeen = false;      // a lightning bolt seen on
        bool gustFlying = false;     // a gust seen on its way along its path
        int keyShown = -1;           // the fire's key as the player leaves
        int keyAfterPig = -1;        // the fire's key once the window's close-up has closed
        std::wstring stormWord;      // the top tip read in the cottage after the storm's skip
        bool cottageDone = false;
    };

    CWalkTheCottage() : CPlaceWalk(kCottage, "the keeper's cottage") {
        Add(kWaitIdle, L"Back_Wharf.xml");
        Level(L"TPO_boathouse", L"Back_Boathouse.xml");
        Level(L"TPO_boathouse_cottage", kCottage);
        Level(L"TPO_B6Hog37", L"Back_37_Hog.xml");
        Add(kClickLevel, L"TF_H37Spichka", 20);
        Add(kCarryMatch, L"T_H37Lampada");
        Level(L"TPO_H37Back6", kCottage);
        CloseUp(L"TR_B6Window");
        Add(kWaitDark, L"");
        Add(kClickRegion, L"TF_B15R4Pig", 10);
        Add(kWaitClosed, L"");
        Add(kReadKey, L"");
        Level(L"TPO_B6Back4MG2", L"Back_4_MG2.xml");
        Add(kSkipMiniGame, L"Back_4_MG2.xml");
        BackIn(kCottage);
        Add(kReadStormWord, L"");
        Level(L"TPO_B6Back35", L"Back_35.xml");
        Level(L"TPO_B35Back35_1", L"Back_35_1.xml");
        Add(kClickLevel, L"T_B35_1Cairn", 20);
        Level(L"TPO_B35_1Back35", L"Back_35.xml");
        Level(L"TPO_B35Back6", kCottage);
        Add(kCheckDone, L"");
        Level(L"TPO_B6Boathouse", L"Back_Boathouse.xml");
        Level(L"TPO_boathouse_door", L"Back_Wharf.xml");
    }

    SSeen seen;

private:
    enum ECottageKind : int { kCarryMatch = kPlaceSteps, kWaitDark, kReadKey, kReadStormWord };
    inline static const std::wstring kCottage = L"Back_6.xml";

    template <class TLevel>
    static TLevel* Current() {
        return dynamic_cast<TLevel*>(Logic->Episod->GetCurrentBack());
    }

    void PlaceStep(const SStep& step, CClicker& clicker, const char*& failure) override {
        const int turn = StepTurn();
        switch (step.kind) {
            case kCarryMatch: {
                // The hand moves from the match to the lamp over a second, then clicks it.
                float x = 0.0f, z = 0.0f;
                if (!MeshCentre(Logic->Episod->GetCurrentBack(), step.name, x, z)) {
                    failure = "the oil store's lamp was not on screen";
                    break;
                }
                const float t = static_cast<float>(turn) / 60.0f;
                if (turn <= 60)
                    CScript::MoveToCentred(-220.0f + t * (x + 220.0f), -230.0f + t * (z + 230.0f));
                else if (turn == 61)
                    clicker.ClickHere();
                else if (turn >= 90)
                    Next();
                break;
            }
            case kWaitDark: {
                const auto* window = dynamic_cast<const CRegion_15_4*>(OpenCloseUp());
                if (window != nullptr && window->GetStep() == 2 && turn > 10)
                    Next();
                else if (turn == 1200)
                    failure = "the cottage window's dark never came and went";
                break;
            }
            case kReadKey:
                // A few turns after the close-up has gone, without leaving the cottage.
                if (turn == 10) {
                    if (const CLevel_6* cottage = Current<CLevel_6>())
                        seen.keyAfterPig = cottage->GetShownKey();
                    Next();
                }
                break;
            case kReadStormWord:
                // Back in the cottage, the storm's closing word is up (or comes soon).
                if (Current<CLevel_6>() != nullptr && GamePanelDialogs != nullptr &&
                    GamePanelDialogs->GetCurrentDialog() == L"tips2_gp")
                    seen.stormWord = GamePanelDialogs->GetCurrentText();
                if (!seen.stormWord.empty() || turn == 120)
                    Next();
                break;
            default:
                break;
        }
    }
    void CheckDone() override {
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        seen.cottageDone = store.IsEndDone(kCottage);
        if (const CLevel_6* cottage = Current<CLevel_6>())
            seen.keyShown = cottage->GetShownKey();
    }
    void Watch() override {
        if (const CLevel_6* cottage = Current<CLevel_6>()) {
            const uint8_t key = cottage->GetShownKey();
            if (key < 3) {
                const qmxgame::CTriangleObject3D* mesh =
                    cottage->GetTMesh(key == 0   ? L"TF_B11Klyuch2"
                                      : key == 1 ? L"TF_B11Klyuch3"
                                                 : L"TF_B11Klyuch4");
                if (mesh != nullptr) {
                    const qmxmath::Vec3 at = mesh->GetPosition3D();
                    if (mKeyFirst && (at.x != mKeyAt.x || at.z != mKeyAt.z))
                        seen.keyBobbed = true;
                    mKeyAt = at;
                    mKeyFirst = true;
                }
            }
        }
        if (CLevel_37_Hog* store = Current<CLevel_37_Hog>()) {
            const qmxgame::CBaseGeometryObject* flame = store->GetFlame();
            const qmxgame::CStaticObject3D* match = store->GetStaticObject(L"SF_H37Spichka");
            if (store->IsFollowing() && flame != nullptr && match != nullptr) {
                const qmxmath::Vec3 f = flame->GetPosition3D();
                const qmxmath::Vec3 m = match->GetPosition3D();
                seen.flameFollowed =
                    seen.flameFollowed || (f.x == m.x + 5.0f && f.z == m.z + 13.0f && m.x != 0.0f);
            }
        }
        if (const auto* window = dynamic_cast<const CRegion_15_4*>(OpenCloseUp()))
            seen.fadeMidway =
                seen.fadeMidway || (window->IsRunning() && window->GetFadeAlpha() > 0.2f &&
                                    window->GetFadeAlpha() < 0.8f);
        if (const CLevel_4_MG2* storm = Current<CLevel_4_MG2>())
            seen.flashSeen = seen.flashSeen || storm->IsAnyFlashOn();
        if (const CBlizzardLevel* headland = Current<CBlizzardLevel>()) {
            const int gust = headland->GetCurrentGust();
            seen.gustFlying =
                seen.gustFlying || (gust >= 0 && headland->GetGust(gust).Path.GetState() ==
                                                     MultiPointsInterpolator::kStateForward);
        }
    }

    qmxmath::Vec3 mKeyAt;
    bool mKeyFirst = false;
};

}  // namespace e2e
