// The windows the scenes, the episode and the application talk to: made as the game
// controller makes them and loaded as forms; their globals start empty.
#include <gtest/gtest.h>

#include "Interface/Dnevnik.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/MainMenu.h"
#include "Interface/Map.h"
#include "Interface/OptionsMenu.h"
#include "Interface/RolikInterfaceMenu.h"
#include "InterfaceTestEngine.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"

TEST(Windows, GlobalsStartEmptyAndWindowsLoadAsForms) {
    for (const void* global :
         {static_cast<const void*>(GamePanel), static_cast<const void*>(HintMenu),
          static_cast<const void*>(MainMenu), static_cast<const void*>(Map),
          static_cast<const void*>(RolikInterfaceMenu)}) {
        EXPECT_EQ(global, nullptr);
    }
    EXPECT_TRUE(DisplayModeNames.empty());

    qmxgame::CGameCore core;
    core.GetFileSystem()->SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
    // The panel needs its item pop-up's place from the models: the game's data set-up.
    interface_test::CDemoEngine demo(interface_test::SourceRoot());
    CGamePanel panel(&demo.core, nullptr);
    EXPECT_GE(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    EXPECT_NE(panel.GetChild(L"BMenu"), nullptr);
    EXPECT_LT(panel.Load(L"Data\\Interface\\NoSuchWindow.xml", 9, 0), 0);
    EXPECT_TRUE(panel.IsCursorEmpty());
    EXPECT_EQ(panel.UpdatePredmetMenu(0.02f, nullptr), 0) << "the pop-up answers";
    EXPECT_EQ(CGamePanel(&core, nullptr).UpdatePredmetMenu(0.02f, nullptr), -2) << "no pop-up";

    CHintMenu hints(&core);
    EXPECT_EQ(hints.SetCurrentHint(L"Unknown"), 0);
    EXPECT_EQ(hints.GetCurrentHintName(), L"");
    EXPECT_EQ(hints.Update(0.02f, nullptr) & 0x80, 0x80) << "idle";

    CDnevnik diary(&core, nullptr);
    EXPECT_EQ(diary.UpdateFade(0.02f), 0);
}
