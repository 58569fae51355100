// The hint towards a place the player has never been in, the player's way: the greeting on the
// wharf, the boathouse's row stowed and its coins taken, then, with nothing left to do in the
// boathouse, a wait until the hint is ready and the hint button pressed. The net loft up the
// ladder has never been entered, yet its puzzles wait: the hint flies to the ladder, and the
// places whose ways the wharf and the boathouse opened are on the map with their work.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "PlayerScript.h"
#include "PressTheHint.h"
#include "StowTheBoat.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/WideText.h"

namespace {

// Places behind ways the wharf opens, none of them entered in this run.
constexpr const wchar_t* kUnvisited[] = {
    L"Back_NetLoft",
    L"Back_6",
    L"Back_RockPools",
    L"Back_Chandlery",
    L"Back_SeaCave",
    L"Back_SeamensChapel",
    L"Back_HarbourMasterHouse",
};

struct SSeen {
    bool greeting = false;
    bool rowStowed = false;
    std::wstring placeAtHint;
    // Per place of kUnvisited, as the hint's route search left the map's flags.
    std::vector<bool> known;
    std::vector<int> hasWork;
    bool enteredUnvisited = false;
};

enum EChapter { kGreeting, kStow, kHint, kDone };

class CUnvisitedHintPlayer : public e2e::CChapterSteps<EChapter, e2e::CHintScript> {
public:
    CUnvisitedHintPlayer() : CChapterSteps(L"TPO_netloft") {}

    SSeen seen;

private:
    void ChapterTurn(CBaseEpisod& episod) override {
        ++mChapterTurn;
        const std::wstring here = episod.GetCurrentBack()->GetName();
        for (const wchar_t* place : kUnvisited)
            if (here == std::wstring(place) + L".xml")
                seen.enteredUnvisited = true;
        switch (mChapter) {
            case kGreeting:
                if (GreetedOnWharf(mChapterTurn, seen.greeting))
                    Next(kStow);
                break;
            case kStow: {
                const char* failure = nullptr;
                if (mBoat.Turn(mClicker, failure)) {
                    seen.rowStowed = true;
                    Next(kHint);
                } else if (failure != nullptr) {
                    Fail(failure);
                }
                break;
            }
            case kHint:
                if (HintWatched(episod)) {
                    seen.placeAtHint = here;
                    for (const wchar_t* place : kUnvisited) {
                        seen.known.push_back(Map->IsLocationKnown(place));
                        seen.hasWork.push_back(Map->LocationHasActions(place));
                    }
                    Next(kDone);
                    Close();
                }
                break;
            case kDone:
                break;
        }
    }

    e2e::CStowTheBoat mBoat{true};
};

TEST(UnvisitedPlaceHint, TheHintLeadsToAPlaceNeverEnteredWhoseWayIsOpen) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder());
    CUnvisitedHintPlayer player;
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);
    const SSeen& seen = player.seen;
    EXPECT_TRUE(seen.rowStowed);
    EXPECT_FALSE(seen.enteredUnvisited);
    EXPECT_EQ(seen.placeAtHint, L"Back_Boathouse.xml");
    e2e::ExpectTheHintFlewToTheWay(player.hint.seen);
    // The hint's route search refreshed the map's flags: each place is known, with work.
    ASSERT_EQ(seen.known.size(), std::size(kUnvisited));
    for (size_t i = 0; i < std::size(kUnvisited); ++i) {
        SCOPED_TRACE(qmxcore::ToUtf8(kUnvisited[i]));
        EXPECT_TRUE(seen.known[i]);
        EXPECT_NE(seen.hasWork[i], 0);
    }
}

}  // namespace
