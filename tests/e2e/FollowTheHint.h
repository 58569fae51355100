#pragma once
// The hint followed the player's way, for a chapter script that lets it lead: once the place
// (or a close-up open in it) is at rest the hint is pressed, and the player clicks where its
// sparkle flew: a way out of the scene, work in it, or, when the hint opened the map, the mark
// its arrow points at. Hop after hop until the player stands in the place the script waits
// for; each hop's place is kept.
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "PlaceWalk.h"
#include "PlayerScript.h"
#include "PressTheHint.h"
#include "qmxgame/DialogManager.h"

namespace e2e {

class CFollowTheHint {
public:
    // Waiting for the hint to recharge before a hop.
    bool WaitingForHint() const { return mStep == kPress && mHint.Recharging(); }

    // Where each hop went: the place entered, or the place itself when the click did its work
    // there; "map" marks a hop that went through the map.
    std::vector<std::wstring> hops;

    // One turn; true once the player stands in `goal`. The run fails after `maxHops` hops.
    bool Turn(CClicker& clicker, const std::wstring& goal, const char*& failure,
              size_t maxHops = 10) {
        CBaseEpisod& episod = *Logic->Episod;
        CBaseBack* back = episod.GetCurrentBack();
        const std::wstring here = back != nullptr ? back->GetName() : std::wstring();
        if (here == goal) {
            if (mStep == kArrive)
                hops.push_back((mThroughMap ? L"map:" : L"") + here);
            mStep = kSettle;
            return true;
        }
        ++mTurn;
        switch (mStep) {
            case kSettle:
                if (AtRest(here) && mTurn > 30 && GamePanel->GetMode() == GPM_MINIGAME) {
                    // A mini-game on the way has no hint: it is skipped once the skip is ready.
                    qmxgame::CGUIBaseObject* skip = GamePanel->GetChild(L"BSkip");
                    if (skip != nullptr && skip->GetVisible() != 0 && !clicker.Busy()) {
                        clicker.Click(*skip);
                        hops.push_back(L"skip:" + here);
                        Next(kSettle);
                    } else if (mTurn == 12000) {
                        failure = "a mini-game on the hint's way was never skipped";
                    }
                } else if (AtRest(here) && mTurn > 30 && (WordsOver() || mTurn > 900)) {
                    if (hops.size() >= maxHops) {
                        failure = "the hint never led to the place the chapter waits for";
                        break;
                    }
                    mHint = CPressTheHint(L"");
                    Next(kPress);
                } else if (mTurn == 2400) {
                    failure = "a place never came to rest before the hint";
                }
                break;
            case kPress:
                switch (mHint.Turn(clicker, episod)) {
                    case CPressTheHint::kNeverReady:
                        failure = "the hint never got ready";
                        break;
                    case CPressTheHint::kWatched: {
                        if (mHint.seen.flightActive == 0) {
                            failure = "the hint showed nothing";
                            break;
                        }
                        mFrom = here;
                        mThroughMap = episod.Mode == EM_Map;
                        // A close-up's hint flies in the close-up's own space, drawn through
                        // its window's place and scale.
                        qmxmath::Vec3 at = mHint.seen.flightTarget;
                        if (const CBaseRegion* closeUp = OpenCloseUp()) {
                            at.x = at.x * closeUp->GetWindowScale() + closeUp->GetPositionX();
                            at.z = at.z * closeUp->GetWindowScale() + closeUp->GetPositionZ();
                        }
                        CScript::MoveToCentred(at.x, at.z);
                        clicker.ClickHere();
                        Next(kArrive);
                        break;
                    }
                    case CPressTheHint::kBusy:
                        break;
                }
                break;
            case kArrive:
                // A way out leads elsewhere; a click on work in the place does it there.
                if ((here != mFrom && !here.empty()) || (!mThroughMap && mTurn == 300)) {
                    hops.push_back((mThroughMap ? L"map:" : L"") + here +
                                   (OpenCloseUp() != nullptr ? L"+close-up" : L""));
                    Next(kSettle);
                } else if (mTurn == 1200) {
                    failure = "the map's arrow never led anywhere";
                }
                break;
        }
        return false;
    }

private:
    enum EStep { kSettle, kPress, kArrive };

    // What the panel says is read before the player goes on.
    static bool WordsOver() {
        return GamePanelDialogs == nullptr || GamePanelDialogs->GetCurrentText().empty();
    }
    // The place takes clicks, or a close-up open over it has grown to its full size.
    static bool AtRest(const std::wstring& here) {
        if (const CBaseRegion* closeUp = OpenCloseUp())
            return closeUp->GetWindowScale() >= 1.0f && Logic->Episod->Mode == EM_Level;
        return IdleIn(here);
    }

    void Next(EStep step) {
        mStep = step;
        mTurn = 0;
    }

    CPressTheHint mHint{L""};
    EStep mStep = kSettle;
    int mTurn = 0;
    std::wstring mFrom;
    bool mThroughMap = false;
};

}  // namespace e2e
