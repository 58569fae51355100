// The hint pressed the player's way: a wait until it is ready, the pointer down to the panel so
// it slides up, a click on the hint button, and a look at where its sparkle flies.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "WayIntoChapter.h"
#include "qmxgame/TriangleObject3D.h"

namespace e2e {

struct SHintSeen {
    bool ready = false;
    int flightActive = 0;
    qmxmath::Vec3 flightTarget;
    qmxmath::Vec3 way{1e9f, 0.0f, 1e9f};  // where the expected way out stood when it flew
};

class CPressTheHint {
public:
    enum EResult { kBusy, kWatched, kNeverReady };

    // `way` names the scene's way out the sparkle is expected to fly to.
    explicit CPressTheHint(std::wstring way) : mWay(std::move(way)) {}

    EResult Turn(CClicker& clicker, CBaseEpisod& episod) {
        ++mTurn;
        switch (mStep) {
            case kWait:
                if (CurrentUser.HintTimer > GamePanel->GetHintRecharge()) {
                    seen.ready = true;
                    Next(kToPanel);
                } else if (mTurn == 4000) {
                    return kNeverReady;
                }
                break;
            case kToPanel:
                // Down to the panel's edge, then onto the button once the panel has slid up.
                MoveBelowPanelButton(L"BHint");
                Next(kPress);
                break;
            case kPress:
                if (mTurn == 60) {
                    clicker.Click(*GamePanel->GetChild(L"BHint"));
                    Next(kWatch);
                }
                break;
            case kWatch:
                if (GamePanel->GetHintFlight(0).active != 0 && seen.flightActive == 0) {
                    seen.flightActive = 1;
                    seen.flightTarget = GamePanel->GetHintFlight(0).target;
                    if (const qmxgame::CTriangleObject3D* way =
                            episod.GetCurrentBack()->GetTMesh(mWay))
                        seen.way = way->GetPosition3D();
                }
                if (mTurn == 120)
                    return kWatched;
                break;
        }
        return kBusy;
    }

    SHintSeen seen;
    // Still waiting for the hint to recharge: nothing moves that the press watches.
    bool Recharging() const { return mStep == kWait; }

private:
    enum EStep { kWait, kToPanel, kPress, kWatch };

    void Next(EStep step) {
        mStep = step;
        mTurn = 0;
    }

    std::wstring mWay;
    EStep mStep = kWait;
    int mTurn = 0;
};

// A chapter script that presses the hint somewhere on its way.
class CHintScript : public CWayIntoChapter {
public:
    explicit CHintScript(std::wstring way) : hint(std::move(way)) {}

    CPressTheHint hint;

protected:
    // One turn of the hint: true once its sparkle has been watched; the run fails if the hint
    // never gets ready.
    bool HintWatched(CBaseEpisod& episod) {
        switch (hint.Turn(mClicker, episod)) {
            case CPressTheHint::kNeverReady:
                Fail("the hint never got ready");
                return false;
            case CPressTheHint::kWatched:
                return true;
            case CPressTheHint::kBusy:
                return false;
        }
        return false;
    }
};

// The hint got ready, and its sparkles flew to the way the level answered.
inline void ExpectTheHintFlewToTheWay(const SHintSeen& hint) {
    EXPECT_TRUE(hint.ready);
    ASSERT_EQ(hint.flightActive, 1) << "the hint showed nothing";
    EXPECT_NEAR(hint.flightTarget.x, hint.way.x, 1.0f);
    EXPECT_NEAR(hint.flightTarget.z, hint.way.z, 1.0f);
}

}  // namespace e2e
