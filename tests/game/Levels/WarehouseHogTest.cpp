// The demo's hidden-object warehouse, headless: the chapter opens its crates as a "hog"
// task, the names fill the panel's eight lines with one waiting, the hint marks a crate,
// and a crate found by a click frees its line for the waiting name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Logic/EpisodFolder.h"
#include "EngineGlobals.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PointerSceneTest.h"
#include "SceneTestData.h"
#include "qmxgame/TextManager.h"
#include "support/ChapterStoryFiles.h"
#include "support/StartOnWharf.h"

namespace {

using pointer_test::CRecordingPanel;

class WarehouseHog : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : testing_support::kChapterStoryFiles)
            folder.CopyFromSource(file);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        ASSERT_TRUE(texts.Load(LW_SOURCE_DIR L"/DataLoc/Text/items.xml"));
        savedTexts = mTextManager;
        mTextManager = &texts;
        savedRender = mRenderSys;
        mRenderSys = data.core.GetRenderSystem();
        ASSERT_TRUE(logic.LoadPredmets(LW_SOURCE_DIR L"/Data/Logic/predmets.xml"));
        ASSERT_TRUE(logic.LoadHogPredmets(LW_SOURCE_DIR L"/Data/Logic/hog_predmets.xml"));
        Logic = &logic;
        const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
        ASSERT_NE(chapter, nullptr);
        CurrentUser.LogicSaveInfo = chapter->State;
        ASSERT_EQ(warehouse.Init(L"Data\\Level\\Back_Warehouse.xml"), 1);
        warehouse.SetName(L"Back_Warehouse.xml");
        warehouse.SetCallRecording(true);
        Levels = {&warehouse};
        GamePanel = &panel;
        HogListSize = 8;
    }
    void TearDown() override {
        mTextManager = savedTexts;
        mRenderSys = savedRender;
        GamePanel = nullptr;
        Logic = nullptr;
        Levels.clear();
        HogListSize = 8;
    }
    int Piece(int n) const { return warehouse.FindObjectIndex(Key(n)); }
    static std::wstring Key(int n) {
        wchar_t key[16];
        std::swprintf(key, 16, L"HK_crates_%.2d", n);
        return key;
    }
    std::vector<SHogListEntry> Lines() {
        std::vector<SHogListEntry> lines;
        EXPECT_EQ(episod.GetHogList(lines, L"crates"), 1);
        return lines;
    }

    testing_support::SceneTestData data;
    CEpisodFolder folder;
    qmxgame::CTextManager texts;
    qmxgame::CTextManager* savedTexts = nullptr;
    qmxcore::CRenderSystem* savedRender = nullptr;
    CLogic logic;
    CBaseLevel warehouse{&data.core};
    CBaseEpisod episod;
    CRecordingPanel panel{&data.core, nullptr};
};

TEST_F(WarehouseHog, TheHintMarksACrateAndAFoundCrateFreesItsLine) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_EQ(episod.Backs.size(), 1u);
    episod.CurrentBack = &warehouse;
    ASSERT_EQ(warehouse.Load(1), 1);
    warehouse.RunAction(L"a_back_beg", RUN_NORMAL, nullptr, -1);
    // Ten crates, the tenth's name held back as soon as the list opens: no line is free.
    SComplexSaveInfo* crates = nullptr;
    ASSERT_TRUE(CurrentUser.LogicSaveInfo.FindComplex(L"hog", L"crates", crates));
    ASSERT_EQ(crates->Kusoks.size(), 10u);
    ASSERT_EQ(CurrentUser.LogicSaveInfo.CountKusoks(L"hog", L"crates"), 9);

    // Nine names for eight lines: the first two crates share one, the tenth waits with its
    // own name (never its key), its crate switched off.
    std::vector<SHogListEntry> lines = Lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].Text, L"Crate lid");
    EXPECT_EQ(lines[0].Active, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(lines[2].Text, L"Tea chest");
    EXPECT_EQ(lines[2].Line, 3);
    EXPECT_EQ(lines[8].Text, L"Sea chest");
    EXPECT_EQ(lines[8].Line, 0);
    EXPECT_EQ(warehouse.GetRenderObjects()[Piece(10)].Update, 0);

    // The hint marks one of the crates on the list, never the waiting one.
    EXPECT_EQ(warehouse.OnHintButton(0), 1);
    std::vector<std::wstring> markers;
    for (const std::wstring& call : warehouse.GetRecordedCalls())
        if (call.starts_with(L"PointHintAt"))
            markers.push_back(call);
    ASSERT_EQ(markers.size(), 1u);
    bool onACrate = false;
    for (int n = 1; n <= 9; ++n)
        onACrate |= markers[0] == L"PointHintAt(" + std::to_wstring(Piece(n)) + L", 0, 0)";
    EXPECT_TRUE(onACrate) << markers[0];
    EXPECT_EQ(warehouse.CollectHintTargets(), 1);

    // The tea chest, alone on line 3, found by a click: the line is free and the waiting
    // name takes it, its crate switched on.
    warehouse.OnObjectClick(Piece(4), L"complex", L"hog", L"crates");
    EXPECT_EQ(warehouse.GetRenderObjects()[Piece(4)].State, 3);
    SComplexSaveInfo* task = nullptr;
    ASSERT_TRUE(CurrentUser.LogicSaveInfo.FindComplex(L"hog", L"crates", task));
    EXPECT_EQ(task->Kusoks[3].ToFind, 0);
    lines = Lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_TRUE(lines[2].Active.empty());
    EXPECT_EQ(lines[8].Line, 3);
    EXPECT_EQ(lines[8].LineFade, -3.0f);
    EXPECT_EQ(lines[8].Active, std::vector<int32_t>{10});
    EXPECT_EQ(warehouse.GetRenderObjects()[Piece(10)].Update, 1);
    episod.Release();
}

}  // namespace
