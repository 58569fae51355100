#pragma once
// The lighthouse lift ridden the player's way, for a chapter script that passes by: from the
// lamp room through its lift door into the cage, the up button and the ride to the gallery, the
// spyglass found once its view has panned back, the down button and the ride to the rock
// cellar, the brake lever pulled and the gear found once the rock is still, and out by the
// cage's gate back to the lamp room. Each way is clicked in its middle, where it is drawn; each
// find's item pop-up is clicked away, and the item flies from it into the panel.
#include <string>
#include <vector>

#include "Interface/PredmetMenu.h"

#include "Levels/Level_19.h"
#include "Levels/Level_34.h"
#include "Levels/Level_7.h"
#include "PlaceWalk.h"
#include "Player/SUserInfo.h"
#include "qmxgame/VideoObject3D.h"

namespace e2e {

class CWalkTheLift : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool cageJittered = false;   // the cage's view seen off its rest during a ride
        bool clipPlayed = false;     // a ride clip seen playing
        bool galleryPanned = false;  // the gallery's view seen zoomed in on its way back
        bool cellarShook = false;    // the cellar's view seen zoomed by the quake
        bool liftDone = false;
        // The finds whose item was seen flying from its pop-up into the panel, in order.
        std::vector<std::wstring> itemsFlown;
    };

    CWalkTheLift() : CPlaceWalk(kCage, "the lighthouse lift") {
        Add(kWaitIdle, L"Back_LampRoom.xml");
        Level(L"TPO_lift_door", kCage);
        Add(kClickLevel, L"T_KnopkaPush1", 3);
        Add(kWaitRide, L"B7Back8");
        Level(L"TPO_B7Back8", L"Back_19.xml");
        Add(kWaitStill, L"");
        Add(kClickLevel, L"T_gallery_spyglass", 3);
        Add(kTakeItem, L"gallery_spyglass");
        Level(L"TPO_B19Lift", kCage);
        Add(kClickLevel, L"T_KnopkaPush2", 3);
        Add(kWaitRide, L"B7Back4");
        Level(L"TPO_B7Back4", L"Back_34.xml");
        Add(kClickLevel, L"T_cellar_lever", 3);
        Add(kWaitStill, L"");
        Add(kClickLevel, L"T_cellar_gear", 3);
        Add(kTakeItem, L"cellar_gear");
        Add(kCheckDone, L"");
        Level(L"TPO_B34Lift", kCage);
        Add(kClickLevel, L"TPO_B7BackLamp", 3);
    }

    SSeen seen;

private:
    enum ELiftKind : int { kWaitRide = kPlaceSteps, kWaitStill, kTakeItem };
    inline static const std::wstring kCage = L"Back_7.xml";
    bool mItemTaken = false;

    // The gallery's pan over and the cellar's quake died out.
    static bool Still() {
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (const auto* gallery = dynamic_cast<const CLevel_19*>(back))
            return !gallery->IsMoving();
        if (const auto* cellar = dynamic_cast<const CLevel_34*>(back))
            return cellar->GetMode() == 0;
        return false;
    }
    // The inventory's record of the item, if it is in the panel.
    static const SPanelItem* InventoryItem(const std::wstring& name) {
        for (int i = 0; i < GamePanel->GetInventoryCount(); ++i)
            if (GamePanel->GetInventoryItem(i).name == name)
                return &GamePanel->GetInventoryItem(i);
        return nullptr;
    }
    void PlaceStep(const SStep& step, CClicker& clicker, const char*& failure) override {
        const int turn = StepTurn();
        switch (step.kind) {
            case kTakeItem: {
                // The pop-up shows the find; a click on it takes the item, which flies from the
                // pop-up's item place into its slot.
                const CPredmetMenu* popUp = GamePanel->GetPredmetMenu();
                if (!mItemTaken && popUp->GetVisible() != 0 &&
                    popUp->GetState() == CPredmetMenu::kShown &&
                    popUp->GetPredmetName() == step.name && !clicker.Busy()) {
                    CScript::MoveToDesign(640.0f, 480.0f);
                    clicker.ClickHere();
                    mItemTaken = true;
                }
                const SPanelItem* item = InventoryItem(step.name);
                if (mItemTaken && item != nullptr && item->state == 0 &&
                    (seen.itemsFlown.empty() || seen.itemsFlown.back() != step.name))
                    seen.itemsFlown.push_back(step.name);
                if (mItemTaken && item != nullptr && item->state == 1 && popUp->GetVisible() == 0 &&
                    IdleIn(Logic->Episod->GetCurrentBack()->GetName())) {
                    mItemTaken = false;
                    Next();
                } else if (turn == 600) {
                    failure = "a find of the lift never reached the panel";
                }
                break;
            }
            case kWaitRide:
                if (CurrentUser.LogicSaveInfo.GetSimpleState(L"portal", step.name) == 1 &&
                    IdleIn(kCage))
                    Next();
                else if (turn == 1200)
                    failure = "a ride of the lift never ended";
                break;
            case kWaitStill:
                if (Still() && turn > 10)
                    Next();
                else if (turn == 1200)
                    failure = "the lift's gallery or cellar never came to rest";
                break;
            default:
                break;
        }
    }
    void CheckDone() override {
        const SLogicSaveInfo& store = CurrentUser.LogicSaveInfo;
        seen.liftDone = store.IsEndDone(kCage) && store.IsEndDone(L"Back_19.xml") &&
                        store.IsEndDone(L"Back_34.xml");
    }
    void Watch() override {
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (auto* cage = dynamic_cast<CLevel_7*>(back)) {
            const qmxmath::Mat4& view = cage->GetWorldMatrix();
            seen.cageJittered = seen.cageJittered ||
                                (cage->IsJittering() && (view(3, 0) != 0.0f || view(3, 2) != 0.0f));
            for (int n = 0; n < CLevel_7::kVideos; ++n)
                seen.clipPlayed = seen.clipPlayed ||
                                  (cage->GetVideo(n) != nullptr && !cage->GetVideo(n)->IsStopped());
        }
        if (const auto* gallery = dynamic_cast<const CLevel_19*>(back))
            seen.galleryPanned =
                seen.galleryPanned || (gallery->IsMoving() && gallery->GetCamera().Zoom > 1.0f);
        if (const auto* cellar = dynamic_cast<const CLevel_34*>(back))
            seen.cellarShook =
                seen.cellarShook || (cellar->GetMode() != 0 && cellar->GetCamera().Zoom > 1.0f);
    }
};

}  // namespace e2e
