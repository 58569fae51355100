#pragma once
// The net loft played the player's way, for a chapter script that passes by: into the
// boathouse and up its ladder, the tile floor lit after a wrong first click, the magnet
// carried to the nail, the planes dragged to their heights and the twelve pairs found after a
// wrong pair, each behind its way out of the loft, and down and out to the wharf. Every click
// goes to the middle of its click mesh wherever the scene shows it; drags press on a plane,
// draw the pointer a few units a turn and let go.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Levels/Level_10_MG.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_24_MG11.h"
#include "Levels/Level_26_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Objects/SimpleFrameAnim.h"
#include "PlaceWalk.h"
#include "PlayerScript.h"
#include "qmxcore/Format.h"

namespace e2e {

class CWalkTheNetLoft : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool tileFading = false;     // a tile seen half lit
        bool arrowCreeping = false;  // a way arrow seen between its steps
        bool chainReset = false;     // the chain seen put out by the wrong click
        int litFloorTurns = 0;       // turns the whole lit floor stayed in sight
        bool magnetCarried = false;  // the magnet seen moving with the pointer
        bool nailJumping = false;    // the nail seen on its leap
        bool planeSliding = false;   // a plane seen between its start and its height
        bool rubyRising = false;     // a ruby's glow seen half lit
        bool tileTurning = false;    // a memory tile seen mid-turn
        int wrongPairs = 0;          // pairs seen turned back
        bool loftDone = false;
        std::vector<std::wstring> tips;  // the tips read on the way, in order
    };

    CWalkTheNetLoft() : CPlaceWalk(kLoft, "the net loft") {
        Level(L"TPO_boathouse", L"Back_Boathouse.xml");
        Level(L"TPO_netloft", kLoft);
        Level(L"TPO_netloft_tiles", L"Back_10_MG.xml");
        Add(kSolveTiles, L"");
        BackIn(kLoft);
        Level(L"TPO_netloft_magnet", L"Back_14_MG.xml");
        Add(kCarryMagnet, L"");
        BackIn(kLoft);
        Level(L"TPO_netloft_sliders", L"Back_26_MG.xml");
        Add(kDragPlanes, L"");
        BackIn(kLoft);
        Level(L"TPO_netloft_memory", L"Back_24_MG11.xml");
        Add(kFindPairs, L"");
        BackIn(kLoft);
        Add(kCheckDone, L"");
        Level(L"TPO_netloft_exit", L"Back_Boathouse.xml");
        Level(L"TPO_boathouse_door", L"Back_Wharf.xml");
    }

    SSeen seen;

private:
    enum EPuzzle : int { kSolveTiles = kPlaceSteps, kCarryMagnet, kDragPlanes, kFindPairs };
    // A planned move: a click on a mesh, the pointer moved to a scene point, or a plane (its
    // index in x) dragged to its height; then the turns to wait.
    enum EMove { kClick, kPoint, kDrag };
    struct SMove {
        EMove what;
        std::wstring mesh;
        float x;
        float z;
        int turns;
    };
    inline static const std::wstring kLoft = L"Back_NetLoft.xml";

    template <class TLevel>
    static TLevel* Current() {
        return dynamic_cast<TLevel*>(Logic->Episod->GetCurrentBack());
    }

    void CheckDone() override {
        seen.loftDone = CurrentUser.LogicSaveInfo.IsEndDone(kLoft);
        seen.tips = TipsRead();
    }

    // A puzzle's moves, planned in its first turn from what the scene shows, then made one
    // after another, each waited out.
    void PlaceStep(const SStep& step, CClicker& clicker, const char*& failure) override {
        if (StepTurn() == 1) {
            mMoves = step.kind == kSolveTiles    ? PlanTiles()
                     : step.kind == kCarryMagnet ? PlanMagnet()
                     : step.kind == kDragPlanes  ? PlanPlanes()
                                                 : PlanPairs();
            mMove = 0;
            // The floor, the magnet and the planes start a moment after the entry.
            mWait = 30;
        }
        if (mWait > 0 || clicker.Busy()) {
            --mWait;
            return;
        }
        if (mMove >= mMoves.size()) {
            Next();
            return;
        }
        const SMove& move = mMoves[mMove];
        switch (move.what) {
            case kClick:
                if (!ClickMesh(clicker, Logic->Episod->GetCurrentBack(), move.mesh))
                    failure = "a click mesh of the net loft was not on screen";
                break;
            case kDrag:
                if (!DragTurn(static_cast<int>(move.x)))
                    return;
                break;
            case kPoint:
                CScript::MoveToCentred(move.x, move.z);
                break;
        }
        mWait = move.turns;
        ++mMove;
    }

    // Tile 1, then tile 3, not next to it, then the path tile by tile.
    static std::vector<SMove> PlanTiles() {
        std::vector<SMove> moves{{kClick, L"T_Paz_01", 0.0f, 0.0f, 6},
                                 {kClick, L"T_Paz_03", 0.0f, 0.0f, 6}};
        for (int n = 1; n <= CLevel_10_MG::kTiles; ++n)
            moves.push_back({kClick, qmxcore::FormatWide(L"T_Paz_%.2d", n), 0.0f, 0.0f, 6});
        return moves;
    }
    // The magnet taken, carried half way and a little more each turn onto the nail.
    static std::vector<SMove> PlanMagnet() {
        const CLevel_14_MG* board = Current<CLevel_14_MG>();
        std::vector<SMove> moves{{kClick, L"T_Magnit", 0.0f, 0.0f, 6}};
        float fromX = 0.0f, fromZ = 0.0f, toX = 0.0f, toZ = 0.0f;
        if (board == nullptr ||
            !MeshCentre(Logic->Episod->GetCurrentBack(), L"T_Magnit", fromX, fromZ) ||
            !MeshCentre(Logic->Episod->GetCurrentBack(), L"T_Gvozd_01", toX, toZ))
            return moves;
        for (int s = 1; s <= 20; ++s) {
            const float t = static_cast<float>(s) / 20.0f;
            moves.push_back({kPoint, L"", fromX + (toX - fromX) * t, fromZ + (toZ - fromZ) * t, 2});
        }
        moves.push_back({kPoint, L"", toX, toZ, 60});
        return moves;
    }
    // Planes 4, 3, 2, 1, 0, each dragged in turn.
    static std::vector<SMove> PlanPlanes() {
        std::vector<SMove> moves;
        for (int i = CLevel_26_MG::kSliders - 1; i >= 0; --i)
            moves.push_back({kDrag, L"", static_cast<float>(i), 0.0f, 4});
        moves.push_back({kPoint, L"", 0.0f, 0.0f, 30});
        return moves;
    }
    // One turn of a plane's drag: onto it, press, then the pointer a few units a turn towards
    // where the plane's height will be its target, and let go there. True once let go.
    bool DragTurn(int index) {
        const CLevel_26_MG* rails = Current<CLevel_26_MG>();
        if (rails == nullptr)
            return true;
        const CLevel_26_MG::SSlider& slider = rails->Slider(index);
        const qmxmath::Vec3 at = slider.mesh->GetPosition3D();
        switch (mDragPhase) {
            case 0:
                mPointerZ = at.z;
                CScript::MoveToCentred(at.x, mPointerZ);
                mDragPhase = 1;
                return false;
            case 1:
                CScript::Input()->PressButton(0);
                mDragPhase = 2;
                return false;
            default: {
                const float left = slider.target - slider.Height();
                // Let go near the height, or once the last plane home has ended the game.
                if (std::fabs(left) < 1.5f || rails->State() != CLevel_26_MG::kPlaying ||
                    ++mDragPhase > 400) {
                    CScript::Input()->ReleaseButton(0);
                    mDragPhase = 0;
                    return true;
                }
                mPointerZ += std::max(-4.0f, std::min(4.0f, left));
                CScript::MoveToCentred(at.x, mPointerZ);
                return false;
            }
        }
    }
    // A wrong pair first, then the twelve pairs, each judged before the next pick.
    static std::vector<SMove> PlanPairs() {
        const auto mesh = [](int k) {
            return qmxcore::FormatWide(L"TM_MG11plitka%s%d", k < 12 ? L"A" : L"B", k % 12 + 1);
        };
        std::vector<SMove> moves{{kClick, mesh(0), 0.0f, 0.0f, 30},
                                 {kClick, mesh(13), 0.0f, 0.0f, 90}};
        for (int k = 0; k < CLevel_24_MG11::kPairs; ++k) {
            moves.push_back({kClick, mesh(k), 0.0f, 0.0f, 30});
            moves.push_back({kClick, mesh(k + 12), 0.0f, 0.0f, 70});
        }
        return moves;
    }

    void Watch() override {
        if (const auto* floor = Current<CLevel_10_MG>()) {
            const auto& board = floor->Board();
            for (const auto& row : board.cells)
                for (const auto& cell : row)
                    seen.tileFading = seen.tileFading || (cell.alpha > 0.05f && cell.alpha < 0.95f);
            for (const auto& arrow : board.directions)
                seen.arrowCreeping =
                    seen.arrowCreeping ||
                    (arrow.visible != 0 && arrow.offset > 0.5f && arrow.offset < 4.5f);
            seen.chainReset = seen.chainReset || (mChainLength > 0 && board.chain.empty() &&
                                                  board.state == CLevel_10_MG::kRunning);
            mChainLength = board.chain.size();
            seen.litFloorTurns += board.state == CLevel_10_MG::kSolved ? 1 : 0;
        }
        if (const auto* board = Current<CLevel_14_MG>()) {
            const auto& magnet = board->Magnet();
            const qmxmath::Vec3 at = magnet.Position();
            seen.magnetCarried =
                seen.magnetCarried || (magnet.isCarried != 0 && mMagnetSeen && at != mMagnetAt);
            mMagnetAt = at;
            mMagnetSeen = true;
            seen.nailJumping = seen.nailJumping || (magnet.nail.jumping != 0 &&
                                                    magnet.nail.t > 0.0f && magnet.nail.t < 1.0f);
        }
        if (const auto* rails = Current<CLevel_26_MG>()) {
            for (int i = 0; i < CLevel_26_MG::kSliders; ++i) {
                const auto& slider = rails->Slider(i);
                seen.planeSliding =
                    seen.planeSliding ||
                    (rails->Dragged() >= 0 && !slider.NearTarget() &&
                     std::fabs(slider.Height() - mPlaneAt[i]) > 0.0f && mPlanesSeen);
                mPlaneAt[i] = slider.Height();
                const float glow = slider.glow != nullptr ? slider.glow->GetAlpha() : 0.0f;
                seen.rubyRising = seen.rubyRising || (glow > 0.05f && glow < 0.95f);
            }
            mPlanesSeen = true;
        }
        if (const auto* table = Current<CLevel_24_MG11>()) {
            for (int k = 0; k < CLevel_24_MG11::kTiles; ++k) {
                const CSimpleFrameAnim* flip = table->Tile(k).object;
                seen.tileTurning =
                    seen.tileTurning ||
                    (flip != nullptr && flip->GetState() != CSimpleFrameAnim::kStateStopped);
            }
            const bool wrongJudged = mPairTurned && table->First() < 0 && table->Found() == mFound;
            seen.wrongPairs += wrongJudged ? 1 : 0;
            mPairTurned = table->Second() >= 0;
            mFound = table->Found();
        }
    }

    std::vector<SMove> mMoves;
    size_t mMove = 0;
    int mWait = 0;
    size_t mChainLength = 0;
    qmxmath::Vec3 mMagnetAt{};
    bool mMagnetSeen = false;
    float mPlaneAt[CLevel_26_MG::kSliders] = {};
    bool mPlanesSeen = false;
    bool mPairTurned = false;
    int mFound = 0;
    int mDragPhase = 0;
    float mPointerZ = 0.0f;
};

}  // namespace e2e
