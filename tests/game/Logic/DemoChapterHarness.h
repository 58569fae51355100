#pragma once
// The demo chapter played by the player's clicks, headless, through the episode: its files in
// a scratch folder, its logic and levels loaded, and a scripted mouse driving the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../Levels/PointerSceneTest.h"
#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "EpisodFolder.h"
#include "Interface/Map.h"
#include "Levels/BaseBack.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/Format.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/Camera.h"
#include "qmxgame/MouseCursor.h"
#include "qmxxml/XmlUpper.h"
#include "support/ChapterStoryFiles.h"
#include "support/StartOnWharf.h"

namespace demo_chapter {

const std::wstring kWharf = L"Back_Wharf.xml";
const std::wstring kLampRoom = L"Back_LampRoom.xml";
const std::wstring kWarehouse = L"Back_Warehouse.xml";
const std::wstring kBoathouse = L"Back_Boathouse.xml";

// Design points of the click meshes.
struct SPoint {
    float x, y;
};
constexpr SPoint kKey{452.0f, 632.0f};
constexpr SPoint kDoor{980.0f, 420.0f};
constexpr SPoint kGate{1076.0f, 216.0f};
// The wharf's lighthouse path, clicked in the middle of its picture.
constexpr SPoint kPath{640.0f, 675.0f};
// Where no click mesh lies, for the frames that only wait.
constexpr SPoint kNowhere{640.0f, 120.0f};
constexpr SPoint kCrates[] = {{172, 252},  {332, 292}, {512, 232}, {692, 272}, {872, 242},
                              {1052, 282}, {232, 552}, {452, 592}, {732, 572}, {952, 612}};
// The boathouse's door on the quay and its way back out; the places of its row's things.
constexpr SPoint kBoathousePortal{223.0f, 625.0f};
constexpr SPoint kBoathouseDoor{1082.0f, 200.0f};
struct SStowage {
    const wchar_t* item;
    SPoint place;
};
constexpr SStowage kStowage[] = {
    {L"oar", {240.0f, 320.0f}}, {L"boat_hook", {630.0f, 260.0f}}, {L"bailer", {920.0f, 520.0f}}};
constexpr SPoint kLampRoomScroll{1024.0f, 624.0f};
constexpr SPoint kLampRoomStairs{240.0f, 490.0f};

// The chapter's logic and episode files, and the end cut-scene's when asked, copied into the
// folder.
inline void CopyChapterFiles(CEpisodFolder& folder, bool cutScenes = false) {
    if (cutScenes)
        std::filesystem::create_directories("Data/Roliki");
    for (const char* file : testing_support::kChapterStoryFiles)
        folder.CopyFromSource(file);
    if (cutScenes)
        for (const char* file : {"Data/Roliki/Roliki.xml", "Data/Roliki/Rolik_Wharf_End.xml"})
            folder.CopyFromSource(file);
}
// The game's logic, the player's store where the chapter starts.
inline void StartChapter(CLogic& logic) {
    Logic = &logic;
    const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
    ASSERT_NE(chapter, nullptr);
    CurrentUser.LogicSaveInfo = chapter->State;
}
// The key is one item: its push task takes it once.
inline void CountKeyOnce(CLogic& logic) {
    SPredmetInfo key;
    key.Count = 1;
    logic.PushPredmets[L"brass_key"] = key;
}
// Scenes on their files under the given folder, named by them.
inline void InitBacks(const wchar_t* folder,
                      std::initializer_list<std::pair<CBaseBack*, std::wstring>> backs) {
    for (const auto& [back, name] : backs) {
        ASSERT_EQ(back->Init(folder + name), 1);
        back->SetName(name);
    }
}

// Every piece of work the lamp room's check for the chapter's end asks for, marked done in
// the store, but the tasks of the kind left out; the places' markers and entries as that work
// leaves them, unless their work (the crates, the lift's finds, the boathouse's row) is left
// out. Answers how many were marked.
inline int MarkChapterWorkDone(SLogicSaveInfo& store, std::wstring_view leftOut = {}) {
    SAction* check = nullptr;
    if (!store.ActionStore.FindBackAction(kLampRoom, L"a_chapter_work_done", check) ||
        check->Branches.size() != 1)
        return 0;
    int marked = 0;
    for (const SActionCondition& condition : check->Branches[0].Conditions) {
        if (condition.verb != CV_Delete || condition.par1 == leftOut)
            continue;
        ++marked;
        if (condition.type == CT_Sadanie_complex) {
            SComplexSaveInfo done;
            done.Name = condition.par2;
            done.State = 3;
            store.SetComplex(condition.par1, done);
        } else {
            store.SetSimpleState(condition.par1, condition.par2, 3);
        }
    }
    if (leftOut != L"hog")
        store.SetSimpleState(L"mouse", L"warehouse_waits", 3);
    if (leftOut != L"hpush")
        store.SetSimpleState(L"mouse", L"boat_row_waits", 3);
    if (leftOut != L"find")
        store.SetSimpleState(L"portal", L"wharf_stairs", 1);
    return marked;
}

// The demo chapter's four levels.
struct SChapterLevels {
    explicit SChapterLevels(qmxgame::CGameCore* core)
        : wharf(core), lampRoom(core), warehouse(core), boathouse(core) {}
    CBaseLevel wharf;
    CBaseLevel lampRoom;
    CBaseLevel warehouse;
    CBaseLevel boathouse;
};

// The wharf, the lamp room and the warehouse: the levels a place's own walk starts from.
struct SMainLevels {
    explicit SMainLevels(qmxgame::CGameCore* core) : wharf(core), lampRoom(core), warehouse(core) {}
    CBaseLevel wharf;
    CBaseLevel lampRoom;
    CBaseLevel warehouse;
};

// The scratch folder and the logic, made before the scenes.
struct SChapterFolder {
    testing_support::SceneTestData data;
    CEpisodFolder folder;
    CLogic logic;
};

// A test on the episode by clicks. TScenes holds the test's levels and regions: made after the
// logic and before the episode, so the episode, which may still let go of its current scene
// when it goes, goes first.
template <class TScenes = SChapterLevels, class TPanel = pointer_test::CRecordingPanel>
class ByClicksTest : public ::testing::Test, protected SChapterFolder, protected TScenes {
protected:
    ByClicksTest() : TScenes(&data.core) {}

    // The chapter's files and logic; the levels still to load.
    void LoadChapter(bool cutScenes = false) {
        CopyChapterFiles(folder, cutScenes);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
    }
    // The cut-scenes and the item models, counted through the render system.
    void LoadCutScenesAndItems() {
        ASSERT_TRUE(logic.LoadRoliki());
        savedRender = mRenderSys;
        renderSwapped = true;
        mRenderSys = data.core.GetRenderSystem();
        ASSERT_TRUE(logic.LoadPredmets(LW_SOURCE_DIR L"/Data/Logic/predmets.xml"));
        ASSERT_TRUE(logic.LoadHogPredmets(LW_SOURCE_DIR L"/Data/Logic/hog_predmets.xml"));
    }
    // The whole chapter: its four levels, the cut-scenes and the items, the key counted once.
    void SetUpWholeChapter() {
        ASSERT_NO_FATAL_FAILURE(LoadChapter(true));
        ASSERT_NO_FATAL_FAILURE(LoadCutScenesAndItems());
        CountKeyOnce(logic);
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&this->wharf, kWharf},
                                                             {&this->lampRoom, kLampRoom},
                                                             {&this->warehouse, kWarehouse},
                                                             {&this->boathouse, kBoathouse}}));
        Levels = {&this->wharf, &this->lampRoom, &this->warehouse, &this->boathouse};
        UsePointer();
    }
    // The chapter started on the main levels (TScenes holds an SMainLevels), for a place's walk.
    void SetUpMainLevels() {
        ASSERT_NO_FATAL_FAILURE(LoadChapter(true));
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&this->wharf, kWharf},
                                                             {&this->lampRoom, kLampRoom},
                                                             {&this->warehouse, kWarehouse}}));
        Levels = {&this->wharf, &this->lampRoom, &this->warehouse};
    }
    // The demo's particle effects, for scenes loaded after: their files and their emitters.
    void UseParticles() {
        namespace fs = std::filesystem;
        const fs::path target = fs::path(data.temp.Path()) / "Data/Particles";
        if (fs::exists(target))
            return;
        fs::copy(fs::path(LW_SOURCE_DIR) / "Data/Particles", target, fs::copy_options::recursive);
        ASSERT_TRUE(data.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
    }
    // The screen in design units, the scripted mouse and the panel.
    void UsePointer() {
        data.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(data.core.GetWindowSystem());
        GamePanel = &panel;
    }
    // The demo's map, its locations read, made the game's for the route and the hint.
    void UseDemoMap(CMap& map) {
        TiXmlDocument document;
        ASSERT_TRUE(qmxxml::LoadDocument(document, LW_SOURCE_DIR L"/Data/Interface/Map.xml"));
        map.ReadLocations(document.RootElement());
        Map = &map;
        demoMap = &map;
    }
    void TearDown() override {
        if (demoMap != nullptr)
            Map = nullptr;
        if (renderSwapped)
            mRenderSys = savedRender;
        GamePanel = nullptr;
        Logic = nullptr;
        Levels.clear();
    }

    // One frame with the pointer at a design point; 'd' presses, 'u' releases.
    void Frame(SPoint at, char mouse = '-') {
        cursor.SetPosition2D({at.x, at.y});
        Step(mouse);
    }
    void Click(SPoint at) {
        Frame(at, 'd');
        Frame(at, 'u');
    }
    // Frames with the pointer at a design point; a press goes down in the first frame and
    // up in the next.
    void Frames(SPoint at, bool press, int count = 1) {
        cursor.SetPosition2D({at.x, at.y});
        for (int frame = 0; frame < count || (press && frame < 2); ++frame)
            Step(press && frame == 0 ? 'd' : press && frame == 1 ? 'u' : '-');
    }
    // Frames until the episode plays the level, its entering fade over.
    void WalkInto(CBaseLevel& level, int bound = 200) {
        for (int frame = 0;
             frame < bound && !(episod.CurrentBack == &level && episod.Mode == EM_Level); ++frame)
            Frames(kNowhere, false);
        ASSERT_EQ(episod.CurrentBack, &level);
        ASSERT_EQ(episod.Mode, EM_Level);
    }
    // Frames with the pointer where no click mesh lies.
    void WaitFrames(int frames) { Frames(kNowhere, false, frames); }
    // A click where the pointer already rests a frame: hovers first, as a hand does.
    void HoverClick(SPoint at) {
        Frame(at);
        Click(at);
    }
    // Through a door or a way of the scene played now into the level, both settled.
    void WalkThrough(SPoint way, CBaseLevel& level) {
        if (auto* here = dynamic_cast<CBaseLevel*>(episod.CurrentBack))
            Settle(*here);
        HoverClick(way);
        SCOPED_TRACE(qmxcore::ToUtf8(level.GetName()));
        ASSERT_NO_FATAL_FAILURE(WalkInto(level));
        Settle(level);
    }
    // The chapter started on the wharf as a new player's, the wharf settled.
    void StartOnTheWharf() {
        ASSERT_TRUE(testing_support::StartOnWharf(episod));
        ASSERT_TRUE(episod.Start());
        WalkInto(this->wharf);
        Settle(this->wharf);
    }
    // In the boathouse, each thing of its row put on its place, and the coins' pop-up closed.
    void StowTheRow() {
        for (const SStowage& stowage : kStowage) {
            Settle(this->boathouse);
            panel.cursorItem = stowage.item;
            Frames(stowage.place, true, 2);
            ASSERT_EQ(Store().GetSimpleState(L"hpush", stowage.item), 3);
        }
        for (int frame = 0; frame < 100 && !Store().IsEndDone(kBoathouse); ++frame)
            WaitFrames(1);
        ASSERT_TRUE(Store().IsEndDone(kBoathouse));
        panel.cursorItem.clear();
        panel.menuAnswer = -1;
        WaitFrames(1);
        panel.menuAnswer = -2;
        Settle(this->boathouse);
    }
    // Frames until the level is idle again (its modes and blocks gone).
    void Settle(CBaseLevel& level) {
        for (int frame = 0; frame < 200 && (!level.GetModes().empty() || episod.Mode != EM_Level);
             ++frame)
            Frames(kNowhere, false);
        ASSERT_TRUE(level.GetModes().empty());
    }
    // The hint button pressed in the level: the last record its arrow was pointed at, as the
    // level's recorded call ("PointHintAt(index, portal, item)"), or empty.
    std::wstring HintArrowOnButton(CBaseLevel& level) {
        level.SetCallRecording(true, 100);
        episod.OnHintButton();
        std::wstring last;
        for (const std::wstring& call : level.GetRecordedCalls())
            if (call.rfind(L"PointHintAt", 0) == 0)
                last = call;
        level.SetCallRecording(false);
        return last;
    }
    // In a place's hub, the hint button with nothing to do in the hub itself: the arrow goes to
    // the way the demo map's route names, which must be the next unsolved puzzle's.
    void ExpectHintAtWay(CBaseLevel& hub, const wchar_t* location, const std::wstring& way) {
        ASSERT_NE(demoMap, nullptr);
        Settle(hub);
        EXPECT_EQ(demoMap->FindRoute(&episod), way);
        EXPECT_NE(demoMap->LocationHasActions(location), 0);
        EXPECT_EQ(HintArrowOnButton(hub),
                  qmxcore::FormatWide(L"PointHintAt(%d, 1, 0)", hub.FindObjectIndex(way)))
            << qmxcore::ToUtf8(way);
        WaitFrames(30);
    }
    bool Saw(int mode) const { return std::find(modes.begin(), modes.end(), mode) != modes.end(); }
    static SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    CBaseEpisod episod;
    qmxcore::CInputSystem& input = *data.core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&data.core};
    qmxgame::CMouseCursor cursor{&data.core};
    TPanel panel{&data.core, nullptr};
    qmxcore::CRenderSystem* savedRender = nullptr;
    bool renderSwapped = false;
    CMap* demoMap = nullptr;
    std::vector<int> modes;
    int result = 0;

private:
    void Step(char mouse) {
        if (mouse == 'd')
            script.PressButton(0);
        if (mouse == 'u')
            script.ReleaseButton(0);
        input.Update();
        result = episod.Update(0.05f, &cursor);
        episod.Render();
        modes.push_back(episod.Mode);
    }
};

}  // namespace demo_chapter
