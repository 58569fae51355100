#pragma once
// The lighthouse lift ridden the player's way, for a chapter script that passes by: from the
// lamp room through its lift door into the cage, the up button and the ride to the gallery, the
// spyglass found once its view has panned back, the down button and the ride to the rock
// cellar, the brake lever pulled and the gear found once the rock is still, and out by the
// cage's gate back to the lamp room. Every click goes to the middle of its click mesh wherever
// the scene shows it (a low way down takes the standard portal mesh, clicked by its top edge).
#include <algorithm>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/Level_19.h"
#include "Levels/Level_34.h"
#include "Levels/Level_7.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlayerScript.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxgame/VideoObject3D.h"

namespace e2e {

class CWalkTheLift {
public:
    // What moved on the way.
    struct SSeen {
        bool cageJittered = false;   // the cage's view seen off its rest during a ride
        bool clipPlayed = false;     // a ride clip seen playing
        bool galleryPanned = false;  // the gallery's view seen zoomed in on its way back
        bool cellarShook = false;    // the cellar's view seen zoomed by the quake
        bool liftDone = false;
    };

    CWalkTheLift() {
        Add(kWaitIdle, L"Back_LampRoom.xml");
        Level(L"TPO_lift_door", kCage, false);
        Add(kClickLevel, L"T_KnopkaPush1", 3);
        Add(kWaitRide, L"B7Back8");
        Level(L"TPO_B7Back8", L"Back_19.xml", false);
        Add(kWaitStill, L"");
        Add(kClickLevel, L"T_gallery_spyglass", 40);
        Level(L"TPO_B19Lift", kCage, true);
        Add(kClickLevel, L"T_KnopkaPush2", 3);
        Add(kWaitRide, L"B7Back4");
        Level(L"TPO_B7Back4", L"Back_34.xml", true);
        Add(kClickLevel, L"T_cellar_lever", 3);
        Add(kWaitStill, L"");
        Add(kClickLevel, L"T_cellar_gear", 40);
        Add(kCheckDone, L"");
        Level(L"TPO_B34Lift", kCage, false);
        Add(kClickLevel, L"TPO_B7BackLamp", 3);
    }

    // One turn; true once the player has left the cage for the lamp room.
    bool Turn(CClicker& clicker, const char*& failure) {
        Watch();
        if (mStep >= mSteps.size())
            return true;
        const SStep& step = mSteps[mStep];
        ++mTurn;
        switch (step.kind) {
            case kClickLevel:
            case kClickLow:
                if (mTurn == 1 && !ClickMesh(clicker, step.kind == kClickLow, step.name))
                    failure = "a click mesh of the lift was not on screen";
                if (mTurn >= step.turns)
                    Next();
                break;
            case kWaitIdle:
                if (IdleIn(step.name) && mTurn > 10)
                    Next();
                else if (mTurn == 1200)
                    failure = "a walk in the lift never arrived";
                break;
            case kWaitRide:
                if (CurrentUser.LogicSaveInfo.GetSimpleState(L"portal", step.name) == 1 &&
                    IdleIn(kCage))
                    Next();
                else if (mTurn == 1200)
                    failure = "a ride of the lift never ended";
                break;
            case kWaitStill:
                if (Still() && mTurn > 10)
                    Next();
                else if (mTurn == 1200)
                    failure = "the lift's gallery or cellar never came to rest";
                break;
            case kCheckDone:
                seen.liftDone = CurrentUser.LogicSaveInfo.IsEndDone(kCage) &&
                                CurrentUser.LogicSaveInfo.IsEndDone(L"Back_19.xml") &&
                                CurrentUser.LogicSaveInfo.IsEndDone(L"Back_34.xml");
                Next();
                break;
        }
        return false;
    }

    SSeen seen;

private:
    enum EKind { kClickLevel, kClickLow, kWaitIdle, kWaitRide, kWaitStill, kCheckDone };
    struct SStep {
        EKind kind;
        std::wstring name;
        int turns;
    };
    inline static const std::wstring kCage = L"Back_7.xml";

    void Add(EKind kind, const std::wstring& name, int turns = 0) {
        mSteps.push_back({kind, name, turns});
    }
    void Level(const std::wstring& door, const std::wstring& to, bool low) {
        Add(low ? kClickLow : kClickLevel, door, 3);
        Add(kWaitIdle, to);
    }
    void Next() {
        ++mStep;
        mTurn = 0;
    }
    // The gallery's pan over and the cellar's quake died out.
    static bool Still() {
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (const auto* gallery = dynamic_cast<const CLevel_19*>(back))
            return !gallery->IsMoving();
        if (const auto* cellar = dynamic_cast<const CLevel_34*>(back))
            return cellar->GetMode() == 0;
        return false;
    }
    // The middle of the mesh's bounds in scene units (just inside the top edge for a low way
    // down), clicked.
    static bool ClickMesh(CClicker& clicker, bool low, const std::wstring& name) {
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        const qmxgame::CTriangleObject3D* mesh = back != nullptr ? back->GetTMesh(name) : nullptr;
        if (mesh == nullptr || mesh->GetWorldTriangles().empty())
            return false;
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const qmxmath::Vec3& v : mesh->GetWorldTriangles()) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            bottom = std::min(bottom, v.z);
            top = std::max(top, v.z);
        }
        CScript::MoveToCentred((left + right) * 0.5f, low ? top - 10.0f : (bottom + top) * 0.5f);
        clicker.ClickHere();
        return true;
    }
    void Watch() {
        CBaseBack* back = Logic->Episod->GetCurrentBack();
        if (const auto* cage = dynamic_cast<const CLevel_7*>(back)) {
            const qmxmath::Mat4& view = const_cast<CLevel_7*>(cage)->GetWorldMatrix();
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

    std::vector<SStep> mSteps;
    size_t mStep = 0;
    int mTurn = 0;
};

}  // namespace e2e
