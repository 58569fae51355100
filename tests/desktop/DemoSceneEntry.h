#pragma once
// A demo scene read from its folder of the demo's data and entered as the chapter enters it:
// its task open, the game's logic and the test's episode behind it.
#include <gtest/gtest.h>

#include <string>

#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "Player/SUserInfo.h"

namespace desktoptest {

template <class TScene>
void EnterDemoScene(TScene& scene, CBaseEpisod& episod, CLogic& logic, const std::wstring& folder,
                    const std::wstring& file) {
    Logic = &logic;
    CurrentUser.LogicSaveInfo.SadanieInfos[file].End = 0;
    ASSERT_EQ(scene.Init(folder + file), 1);
    scene.SetName(file);
    ASSERT_EQ(scene.AttachEpisode(&episod, nullptr), 1);
    ASSERT_EQ(scene.Load(1), 1);
    ASSERT_EQ(scene.EnterBack(1), 1);
}

}  // namespace desktoptest
