// Every scene class of its own, built directly (the factories plug them in by file name).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Levels/Level_08_MG.h"
#include "Levels/Level_1.h"
#include "Levels/Level_10_Hog.h"
#include "Levels/Level_10_MG.h"
#include "Levels/Level_12_MG17.h"
#include "Levels/Level_14_MG.h"
#include "Levels/Level_17_MG.h"
#include "Levels/Level_18_MG9.h"
#include "Levels/Level_19.h"
#include "Levels/Level_2.h"
#include "Levels/Level_24_MG11.h"
#include "Levels/Level_24_MG15.h"
#include "Levels/Level_25.h"
#include "Levels/Level_26_MG.h"
#include "Levels/Level_26_MG2.h"
#include "Levels/Level_27_MG1.h"
#include "Levels/Level_28_MG1.h"
#include "Levels/Level_2_Hog.h"
#include "Levels/Level_2_MG.h"
#include "Levels/Level_32_MG1.h"
#include "Levels/Level_32_MG2.h"
#include "Levels/Level_33_MG1.h"
#include "Levels/Level_33_MG2.h"
#include "Levels/Level_34.h"
#include "Levels/Level_35.h"
#include "Levels/Level_35_1.h"
#include "Levels/Level_35_MG1.h"
#include "Levels/Level_36_MG.h"
#include "Levels/Level_37_Hog.h"
#include "Levels/Level_39_MG.h"
#include "Levels/Level_41_MG25.h"
#include "Levels/Level_42MG1.h"
#include "Levels/Level_47_MG_2.h"
#include "Levels/Level_48_1.h"
#include "Levels/Level_4_MG.h"
#include "Levels/Level_4_MG2.h"
#include "Levels/Level_5.h"
#include "Levels/Level_50_MG1.h"
#include "Levels/Level_55_MG7.h"
#include "Levels/Level_6.h"
#include "Levels/Level_7.h"
#include "Levels/Level_9_MG.h"
#include "Regions/Region_15_4.h"
#include "Regions/Region_1_1.h"
#include "Regions/Region_2_2.h"
#include "Regions/Region_30_2.h"
#include "Regions/Region_35_1.h"
#include "Regions/Region_35_2.h"
#include "Regions/Region_37_1.h"
#include "Regions/Region_45_1.h"
#include "Regions/Region_55_2.h"
#include "qmxgame/GameCore.h"

namespace {

// Gives every scene class a factory of one common signature, so that unlike constructors fit in
// one table. T must derive from CBaseBack and be constructible from a core pointer. The result is
// later deleted through the base type, which therefore needs a virtual destructor.
template <class T>
std::unique_ptr<CBaseBack> Make(qmxgame::CGameCore* core) {
    return std::make_unique<T>(core);
}

// One row of the table. The name is free text that only labels failures, and nothing ties it to
// the class in the factory beside it, so the two have to be changed together.
struct SSceneClass {
    const char* name;
    std::unique_ptr<CBaseBack> (*make)(qmxgame::CGameCore*);
};

// Checks one shared rule: OnAction returns 1 for names that look real, for an unknown name and for
// an empty one. The scenes are only constructed, with no Init or Load, so the answer must not
// depend on loaded scene data.
TEST(SceneClassesTest, EveryClassAnswersAQueryWithOneWhateverTheName) {
    // The list is kept by hand. A new scene class is tested only once it has both its include
    // above and a row here.
    const SSceneClass classes[] = {
        {"CLevel_08_MG", Make<CLevel_08_MG>},
        {"CLevel_1", Make<CLevel_1>},
        {"CLevel_10_Hog", Make<CLevel_10_Hog>},
        {"CLevel_10_MG", Make<CLevel_10_MG>},
        {"CLevel_12_MG17", Make<CLevel_12_MG17>},
        {"CLevel_14_MG", Make<CLevel_14_MG>},
        {"CLevel_17_MG", Make<CLevel_17_MG>},
        {"CLevel_18_MG9", Make<CLevel_18_MG9>},
        {"CLevel_19", Make<CLevel_19>},
        {"CLevel_2", Make<CLevel_2>},
        {"CLevel_24_MG11", Make<CLevel_24_MG11>},
        {"CLevel_24_MG15", Make<CLevel_24_MG15>},
        {"CLevel_25", Make<CLevel_25>},
        {"CLevel_26_MG", Make<CLevel_26_MG>},
        {"CLevel_26_MG2", Make<CLevel_26_MG2>},
        {"CLevel_27_MG1", Make<CLevel_27_MG1>},
        {"CLevel_28_MG1", Make<CLevel_28_MG1>},
        {"CLevel_2_Hog", Make<CLevel_2_Hog>},
        {"CLevel_2_MG", Make<CLevel_2_MG>},
        {"CLevel_32_MG1", Make<CLevel_32_MG1>},
        {"CLevel_32_MG2", Make<CLevel_32_MG2>},
        {"CLevel_33_MG1", Make<CLevel_33_MG1>},
        {"CLevel_33_MG2", Make<CLevel_33_MG2>},
        {"CLevel_34", Make<CLevel_34>},
        {"CLevel_35", Make<CLevel_35>},
        {"CLevel_35_1", Make<CLevel_35_1>},
        {"CLevel_35_MG1", Make<CLevel_35_MG1>},
        {"CLevel_36_MG", Make<CLevel_36_MG>},
        {"CLevel_37_Hog", Make<CLevel_37_Hog>},
        {"CLevel_39_MG", Make<CLevel_39_MG>},
        {"CLevel_41_MG25", Make<CLevel_41_MG25>},
        {"CLevel_42MG1", Make<CLevel_42MG1>},
        {"CLevel_47_MG_2", Make<CLevel_47_MG_2>},
        {"CLevel_48_1", Make<CLevel_48_1>},
        {"CLevel_4_MG", Make<CLevel_4_MG>},
        {"CLevel_4_MG2", Make<CLevel_4_MG2>},
        {"CLevel_5", Make<CLevel_5>},
        {"CLevel_50_MG1", Make<CLevel_50_MG1>},
        {"CLevel_55_MG7", Make<CLevel_55_MG7>},
        {"CLevel_6", Make<CLevel_6>},
        {"CLevel_7", Make<CLevel_7>},
        {"CLevel_9_MG", Make<CLevel_9_MG>},
        {"CRegion_15_4", Make<CRegion_15_4>},
        {"CRegion_1_1", Make<CRegion_1_1>},
        {"CRegion_2_2", Make<CRegion_2_2>},
        {"CRegion_30_2", Make<CRegion_30_2>},
        {"CRegion_35_1", Make<CRegion_35_1>},
        {"CRegion_35_2", Make<CRegion_35_2>},
        {"CRegion_37_1", Make<CRegion_37_1>},
        {"CRegion_45_1", Make<CRegion_45_1>},
        {"CRegion_55_2", Make<CRegion_55_2>},
    };
    // One core serves all the scenes. It is declared outside the loop, so it outlives each of
    // them.
    qmxgame::CGameCore core;
    for (const SSceneClass& c : classes) {
        // The check below is the same source line for every class, so without this trace a failure
        // would not tell which class gave the wrong answer.
        SCOPED_TRACE(c.name);
        // Each class gets a fresh scene, destroyed at the end of its turn, so no state passes from
        // one class to the next. The four actions, however, go to the same object one after
        // another.
        std::unique_ptr<CBaseBack> scene = c.make(&core);
        for (const wchar_t* action : {L"a_back_start", L"a_skip", L"no_such_action", L""})
            EXPECT_EQ(scene->OnAction(action, 1), 1);
    }
}

}  // namespace
