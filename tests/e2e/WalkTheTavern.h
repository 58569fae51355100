#pragma once
// The tavern played the player's way, for a chapter script that passes by: from the warehouse
// through its back door, the peg board walked in one stroke, the ruby lamp's rubies turned,
// the charm's columns swapped and its ring turned, the zither's lever pulled once in vain and
// its notes dragged to their heights before the second pull, and back out to the warehouse.
// Every click goes to the middle of its click mesh wherever the scene shows it.
#include <algorithm>
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "Levels/Level_17_MG.h"
#include "Levels/Level_18_MG9.h"
#include "Levels/Level_2_MG.h"
#include "Levels/Level_4_MG.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceWalk.h"
#include "PlayerScript.h"
#include "qmxcore/Format.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

class CWalkTheTavern : public CPlaceWalk {
public:
    // What moved on the way.
    struct SSeen {
        bool lineFading = false;     // a line of the board seen between dark and lit
        bool chipTurning = false;    // a chip of the lamp seen between two positions
        bool charmTurning = false;   // the charm's ring seen mid-turn
        bool noteSliding = false;    // a note seen between two heights
        bool notesColoured = false;  // the hammers' colours seen on the notes
        bool tavernDone = false;
        int keys = 0;
    };

    CWalkTheTavern() : CPlaceWalk(kTavern, "the tavern") {
        Level(L"TPO_tavern", kTavern);
        Level(L"TPO_tavern_graph", L"Back_17_MG.xml");
        for (const int node : CLevel_17_MG::kWalk)
            Add(kClick, qmxcore::FormatWide(L"T_Knopka_%.2d", node), 4);
        BackIn(kTavern);
        Level(L"TPO_tavern_lamp", L"Back_18_MG9.xml");
        for (const int k : {1, 1, 5, 2, 4, 1}) {
            Add(kClick, qmxcore::FormatWide(L"TM_MG9rubin%d", k + 1), 4);
            Add(kWaitGame, L"", 4);
        }
        BackIn(kTavern);
        Level(L"TPO_tavern_charm", L"Back_4_MG.xml");
        const wchar_t* const meshes[] = {L"T_GolubSmall", L"T_ChertBig", L"T_CherepSmall",
                                         L"T_angelSmall"};
        for (const int mesh : {-1, 1, 2, 3, -1, -1, 0, 1, 2, -1}) {
            Add(kClick, mesh < 0 ? L"T_Centr" : meshes[mesh], 4);
            Add(kWaitGame, L"", 4);
        }
        BackIn(kTavern);
        Level(L"TPO_tavern_zither", L"Back_2_MG.xml");
        Add(kClick, L"T_B2Dergalka", 4);
        Add(kWaitGame, L"", 30);
        for (int n = 1; n <= 6; ++n) {
            Add(kDrag, qmxcore::FormatWide(L"T_Nota_%.2d", n), n);
            Add(kWaitGame, L"", 4);
        }
        Add(kClick, L"T_B2Dergalka", 4);
        BackIn(kTavern);
        Add(kCheckDone, L"");
        Level(L"TPO_tavern_exit", L"Back_Warehouse.xml");
    }

    SSeen seen;

private:
    // A click on the current level; a note dragged; a wait until the game rests.
    static constexpr int kClick = kClickLevel;
    enum EKind : int { kDrag = kPlaceSteps, kWaitGame };
    inline static const std::wstring kTavern = L"Back_Tavern.xml";

    void CheckDone() override {
        seen.tavernDone = CurrentUser.LogicSaveInfo.IsEndDone(kTavern);
        for (const wchar_t* key : {L"B17_MG", L"B18_MG9", L"B4_MG", L"B2_MG"})
            seen.keys += CurrentUser.HasMiniGame(key) ? 1 : 0;
    }
    void PlaceStep(const SStep& step, CClicker&, const char*& failure) override {
        if (step.kind == kDrag) {
            if (!Drag(step.name, step.turns))
                failure = "a note of the zither was not on screen";
        } else if (StepTurn() >= step.turns && GameIdle()) {
            Next();
        } else if (StepTurn() == 1200) {
            failure = "a game of the tavern never came to rest";
        }
    }
    static CBaseBack* Here() { return Logic->Episod->GetCurrentBack(); }
    // The game of the current level still moving or sounding its hammers.
    static bool GameIdle() {
        CBaseBack* back = Here();
        if (auto* lamp = dynamic_cast<CLevel_18_MG9*>(back))
            return lamp->RotatingRuby() == -1;
        if (auto* charm = dynamic_cast<CLevel_4_MG*>(back))
            return charm->State() == CLevel_4_MG::kIdle || charm->IsActive() == 0;
        if (auto* zither = dynamic_cast<CLevel_2_MG*>(back)) {
            for (int n = 1; n <= 6; ++n)
                if (zither->Note(n).moving != 0)
                    return false;
            return zither->IsLeverOpen() == 0 && zither->IsLeverPulled() == 0;
        }
        return true;
    }
    // Note n grabbed on its mesh, carried in eight turns to its target height and let go.
    bool Drag(const std::wstring& mesh, int n) {
        if (StepTurn() == 1) {
            if (!MeshCentre(Here(), mesh, mDragX, mDragZ))
                return false;
            CScript::MoveToCentred(mDragX, mDragZ);
        } else if (StepTurn() == 2) {
            CScript::Input()->PressButton(0);
        } else if (StepTurn() <= 10) {
            const float to = CLevel_2_MG::kTargets[n - 1];
            CScript::MoveToCentred(
                mDragX, mDragZ + (to - mDragZ) * static_cast<float>(StepTurn() - 2) / 8.0f);
        } else {
            CScript::Input()->ReleaseButton(0);
            Next();
        }
        return true;
    }
    void Watch() override {
        CBaseBack* back = Here();
        if (auto* graph = dynamic_cast<CLevel_17_MG*>(back); graph && graph->Segments()) {
            for (const float alpha : graph->Segments()->current)
                seen.lineFading = seen.lineFading || (alpha > 0.3f && alpha < 0.9f);
        }
        if (auto* lamp = dynamic_cast<CLevel_18_MG9*>(back); lamp && lamp->RotatingRuby() >= 0)
            seen.chipTurning = true;
        if (auto* charm = dynamic_cast<CLevel_4_MG*>(back);
            charm && charm->State() == CLevel_4_MG::kTurning)
            seen.charmTurning = true;
        if (auto* zither = dynamic_cast<CLevel_2_MG*>(back)) {
            for (int n = 1; n <= 6; ++n) {
                const float h = zither->Note(n).height;
                bool onHeight = false;
                for (const float snap : CLevel_2_MG::kSnap)
                    onHeight = onHeight || h == snap;
                seen.noteSliding = seen.noteSliding || (zither->Note(n).moving != 0 && !onHeight);
            }
            for (const wchar_t* colour : {L"S_NotaGreen_01", L"S_NotaRed_01", L"S_NotaOrange_01"})
                seen.notesColoured = seen.notesColoured || back->IsObjVisible(colour);
        }
    }

    float mDragX = 0.0f;
    float mDragZ = 0.0f;
};

}  // namespace e2e
