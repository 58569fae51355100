// Task commands of the episode: opening, showing and deleting tasks in the store and the
// backs, the camera rule, pieces found, and the object commands to a named back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../Levels/SceneTestData.h"
#include "../Levels/SparkleCallRecorder.h"
#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "qmxcore/Format.h"
#include "qmxgame/BaseGeometryObject.h"

namespace {

using testing_support::LogCount;
using testing_support::SceneTestData;

// A scene whose logic maps the test writes itself, recording the target every task
// operation of the episode hands it.
class CTaskScene : public CBaseBack {
public:
    using CBaseBack::CBaseBack;
    // Adds a task with one scene object, named S_ plus the task's name. Nothing goes into the
    // store; the episode has to do that.
    void Simple(const std::wstring& prefix, const std::wstring& name) {
        mSimpleLogic[prefix].push_back({name, Add(L"S_" + name), -1});
    }
    // Adds a task whose pieces are numbered from 1 and named after it: vase with 2 pieces makes
    // the objects vase_1 and vase_2. Calling it with 0 pieces would register the task with an
    // empty list.
    void Complex(const std::wstring& prefix, const std::wstring& name, int pieces) {
        SLogicComplexObject object;
        object.Name = name;
        for (int n = 1; n <= pieces; ++n)
            object.pieces.push_back({n, Add(name + L"_" + std::to_wstring(n)), -1});
        mComplexLogic[prefix].push_back(object);
    }
    // The name must belong to an object added before, since the index found is used unchecked. The
    // reference points into the scene's list, so fetch it again after adding objects.
    const SRenderObject& Record(const std::wstring& name) const {
        return GetRenderObjects()[FindObjectIndex(name)];
    }

    // The four task overrides note the keyword first and then run the real back, so a test can
    // check both the target handed over and its effect on the records.
    void OpenSimpleObject(const std::wstring& prefix, const std::wstring& name,
                          const std::wstring& keyword, int alwaysPick) override {
        targets.push_back(L"OpenSimple:" + keyword);
        CBaseBack::OpenSimpleObject(prefix, name, keyword, alwaysPick);
    }
    void OpenComplexObject(const std::wstring& prefix, const std::wstring& name,
                           const std::wstring& keyword, int alwaysPick) override {
        targets.push_back(L"OpenComplex:" + keyword);
        CBaseBack::OpenComplexObject(prefix, name, keyword, alwaysPick);
    }
    void SetSimpleObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                const std::wstring& keyword, int reset) override {
        targets.push_back(L"SimpleVisible:" + keyword);
        CBaseBack::SetSimpleObjectVisible(prefix, name, v, keyword, reset);
    }
    void SetComplexObjectVisible(const std::wstring& prefix, const std::wstring& name, int v,
                                 const std::wstring& keyword, int reset) override {
        targets.push_back(L"ComplexVisible:" + keyword);
        CBaseBack::SetComplexObjectVisible(prefix, name, v, keyword, reset);
    }

    // The region-addressed object commands, as the episode forwards them.
    void SetObjUpdateInRegion(const std::wstring& region, const std::wstring& name,
                              int v) override {
        // The region commands are noted without calling the base class, so the objects they name
        // need not exist in the scene. The text holds the arguments in the order they arrived.
        Note(qmxcore::FormatWide(L"Update(%s, %s, %d)", region.c_str(), name.c_str(), v));
    }
    void SetObjRender2DInRegion(const std::wstring& region, const std::wstring& name,
                                int v) override {
        Note(qmxcore::FormatWide(L"Render2D(%s, %s, %d)", region.c_str(), name.c_str(), v));
    }
    void SetObjTopRenderInRegion(const std::wstring& region, const std::wstring& name,
                                 int v) override {
        Note(qmxcore::FormatWide(L"TopRender(%s, %s, %d)", region.c_str(), name.c_str(), v));
    }
    void SetObjVisibleInRegion(const std::wstring& region, const std::wstring& name, int v,
                               const std::wstring& keyword, int reset) override {
        Note(qmxcore::FormatWide(L"Visible(%s, %s, %d, %s, %d)", region.c_str(), name.c_str(), v,
                                 keyword.c_str(), reset));
    }
    void SetObjTriVisibleInRegion(const std::wstring& region, const std::wstring& name,
                                  int v) override {
        Note(qmxcore::FormatWide(L"TriVisible(%s, %s, %d)", region.c_str(), name.c_str(), v));
    }
    void SetObjVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask, int v,
                                   const std::wstring& keyword, int reset, int first,
                                   int last) override {
        Note(qmxcore::FormatWide(L"VisibleMask(%s, %s, %d, %s, %d, %d, %d)", region.c_str(),
                                 mask.c_str(), v, keyword.c_str(), reset, first, last));
    }
    void SetObjTriVisibleMaskInRegion(const std::wstring& region, const std::wstring& mask, int v,
                                      int first, int last) override {
        Note(qmxcore::FormatWide(L"TriVisibleMask(%s, %s, %d, %d, %d)", region.c_str(),
                                 mask.c_str(), v, first, last));
    }

    // Targets of the task operations and texts of the region commands, both in call order. Tests
    // clear them between cases, because they grow for the scene's whole life.
    std::vector<std::wstring> targets;
    std::vector<std::wstring> objectCommands;

private:
    int Add(const std::wstring& name) {
        // The size before the record is added is the index the new record gets; the logic maps
        // refer to objects by that index.
        const int index = static_cast<int>(mRenderObjects.size());
        AddRecord(name, L"T" + name, index);
        return index;
    }
    void Note(const std::wstring& call) { objectCommands.push_back(call); }
};

// The panel's side of a hidden-object find.
class CHogPanel : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    // The call is noted before the answer is given, so a refused find appears in the list too. The
    // object pointer is kept for comparison and does not own anything.
    bool OnHogItemFound(const std::wstring& taskName, int piece,
                        qmxgame::CBaseGeometryObject* object) override {
        found.push_back(taskName + L"#" + std::to_wstring(piece));
        foundObject = object;
        return accept;
    }
    void SetHogList(const std::wstring& taskName) override { hogLists.push_back(taskName); }

    // The answer to the next find: false plays a panel that refuses the piece.
    bool accept = true;
    std::vector<std::wstring> found;
    qmxgame::CBaseGeometryObject* foundObject = nullptr;
    std::vector<std::wstring> hogLists;
};

// Holds two empty scenes that tests fill with tasks, and the quest driver the episode reaches
// through the global pointer Logic. Registering the backs with the episode is left to each test,
// since their order and the empty slots matter to some.
class BaseEpisodTasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The episode looks up the driver through this global, so it must be set before a complex
        // task is opened.
        Logic = &logic;
        first.SetName(L"Back_First");
        second.SetName(L"Back_Second");
    }
    void TearDown() override {
        Logic = nullptr;
        // One test points this at a panel on its own stack. Clearing it here also covers a test
        // that an ASSERT ends early, so that the next one does not meet a dead panel.
        GamePanel = nullptr;
    }
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }
    // Gives null when the task is not stored. The pointer leads into the store, so tests ask again
    // after a change and copy the entry when they need its earlier state.
    const SComplexSaveInfo* Complex(const std::wstring& prefix, const std::wstring& name) {
        SComplexSaveInfo* entry = nullptr;
        return Store().FindComplex(prefix, name, entry) ? entry : nullptr;
    }
    // Lists the piece numbers in stored order and checks on the way that each piece is still to be
    // found. It therefore suits freshly opened tasks, not ones with found pieces.
    static std::vector<int> Nums(const SComplexSaveInfo& entry) {
        std::vector<int> nums;
        for (const SKusokSaveInfo& kusok : entry.Kusoks) {
            EXPECT_EQ(kusok.ToFind, 1) << kusok.Num;
            nums.push_back(kusok.Num);
        }
        return nums;
    }
    // Describes a hidden-object item to the driver, replacing an earlier description of the same
    // name. The pieces are default values, as the tests depend on how many there are and not on
    // their contents.
    void AddHogItem(const std::wstring& name, int count, int pieces) {
        SFindPredmetInfo item;
        item.Count = count;
        item.Pieces.resize(static_cast<size_t>(pieces));
        logic.FindPredmets[name] = item;
    }

    SceneTestData data;
    CLogic logic;
    CTaskScene first{&data.core};
    CTaskScene second{&data.core};
    // After the backs: its destructor leaves the back on screen, so it goes first.
    CBaseEpisod episod;
};

TEST_F(BaseEpisodTasksTest, OpenSimpleFindKeyStoresTheTaskAndShowsItsObject) {
    CSparkleCallRecorder<CBaseBack> level(&data.core);
    level.SetCallRecording(true);
    ASSERT_EQ(level.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    level.SetName(L"Back_Wharf.xml");
    episod.Backs = {&level};
    // An earlier closed entry of the same task gives way to the open one.
    Store().SetSimpleState(L"find", L"brass_key", 3);

    episod.AddSimpleObject(L"find", L"brass_key", L"tip_brass_key", L"", 0);

    // A single entry proves that the closed one was replaced; a second entry beside it would leave
    // two states for one task.
    ASSERT_EQ(Store().SimpleInfos[L"find"].size(), 1u);
    const SSimpleSaveInfo& entry = Store().SimpleInfos[L"find"].front();
    EXPECT_EQ(entry.Name, L"brass_key");
    EXPECT_EQ(entry.State, 1);
    EXPECT_EQ(entry.Tips, L"tip_brass_key");
    const SRenderObject& key = level.GetRenderObjects()[1];
    EXPECT_EQ(key.Visible, 1);
    EXPECT_EQ(key.Clickable, 1);
    EXPECT_EQ(key.State, 1);
    // The live record alone is not enough: the saved copies of the three values must follow, so
    // each getter is run on the same object, index 1.
    for (auto get :
         {&CBaseBack::GetSavedVisible, &CBaseBack::GetSavedClickable, &CBaseBack::GetSavedState}) {
        int v = 0;
        ASSERT_TRUE((level.*get)(1, v));
        EXPECT_EQ(v, 1);
    }
    // Comparing the whole list also proves that opening the task caused no other recorded call.
    EXPECT_EQ(level.GetRecordedCalls(), std::vector<std::wstring>{L"AddZoneSparkle(1, 1)"});
}

TEST_F(BaseEpisodTasksTest, ComplexFindTakesItsPiecesFromTheBacks) {
    first.Complex(L"find", L"vase", 2);
    second.Complex(L"find", L"vase", 1);
    // The empty slot in the middle must be skipped, both when pieces are gathered and when the
    // backs are told.
    episod.Backs = {&first, nullptr, &second};

    episod.AddComplexObject(L"find", L"vase", L"tip_vase", L"", 1);

    const SComplexSaveInfo* entry = Complex(L"find", L"vase");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->State, 1);
    EXPECT_EQ(entry->ActiveFlag, 1);
    EXPECT_EQ(entry->Tips, L"tip_vase");
    // Every back adds its own pieces, in the order of the backs.
    EXPECT_EQ(Nums(*entry), (std::vector<int>{1, 2, 1}));
    // The backs were told after the store had the task: their pieces are in play.
    EXPECT_EQ(first.Record(L"vase_2").Visible, 1);
    // The last argument of AddComplexObject arrives in two places: as ActiveFlag in the stored
    // entry and as AlwaysPick in the piece's record.
    EXPECT_EQ(first.Record(L"vase_2").AlwaysPick, 1);
    EXPECT_EQ(second.Record(L"vase_1").State, 1);
}

TEST_F(BaseEpisodTasksTest, ComplexWithoutPiecesLogsAndLeavesTheStoreAsItWas) {
    // The back has pieces under the same prefix but for another task, so the search must match the
    // name as well.
    first.Complex(L"find", L"other", 2);
    episod.Backs = {&first};
    for (const wchar_t* prefix : {L"find", L"push"}) {
        SCOPED_TRACE(std::wstring(prefix).size());
        // The earlier entry has values a new task would not get, state 2 and a single piece, so
        // overwriting it even partly would show in the comparison below.
        SComplexSaveInfo old;
        old.Name = L"ghost";
        old.State = 2;
        old.Kusoks = {{4, 0, 0, L""}};
        Store().SetComplex(prefix, old);

        episod.AddComplexObject(prefix, L"ghost", L"tip", L"", 0);

        // The message contains the prefix, so one entry is expected in each round although the log
        // keeps the line of the round before.
        EXPECT_EQ(LogCount(L"AddComplexObject. No find kuski sadanie " + std::wstring(prefix) +
                           L" ghost"),
                  1);
        ASSERT_NE(Complex(prefix, L"ghost"), nullptr);
        EXPECT_EQ(*Complex(prefix, L"ghost"), old);
        EXPECT_TRUE(first.targets.empty()) << "no back is told";
    }
    const qmxcore::SLogEntry& last = qmxcore::CoreLog().Entries().back();
    EXPECT_EQ(last.severity, qmxcore::ELogSeverity::Error);
    EXPECT_EQ(last.source, "Source/Logic/BaseEpisod");
}

TEST_F(BaseEpisodTasksTest, HogPiecesComeFromTheItemDescription) {
    struct Case {
        int count;
        int pieces;
        std::vector<int> nums;
    };
    // Numbers run from 1 up to the item's count, or up to its number of pieces when the count is
    // 0. With count 2 and 3 pieces the task gets 1 and 2; with count 1 and no pieces it still gets
    // 1.
    const Case cases[] = {
        {0, 3, {1, 2, 3}},  // pieces counted when the item has no count
        {2, 3, {1, 2}},     // the count wins over the pieces
        {1, 0, {1}},
    };
    episod.Backs = {&first};
    for (const Case& c : cases) {
        // Labels the cases 3, 23 and 10 in a failure message.
        SCOPED_TRACE(c.count * 10 + c.pieces);
        AddHogItem(L"anchor", c.count, c.pieces);
        episod.AddComplexObject(L"hog", L"anchor", L"", L"", 0);
        ASSERT_NE(Complex(L"hog", L"anchor"), nullptr);
        EXPECT_EQ(Nums(*Complex(L"hog", L"anchor")), c.nums);
        EXPECT_EQ(Store().ComplexInfos[L"hog"].size(), 1u) << "replaces the earlier entry";
    }
    // One call for each case: the back is told of the task although its own logic maps hold no
    // such item.
    EXPECT_EQ(first.targets.size(), 3u);

    Store().ComplexInfos.clear();
    first.targets.clear();
    // An item without a description is logged and dropped before the store and the backs are
    // touched.
    episod.AddComplexObject(L"hog", L"compass", L"", L"", 0);
    EXPECT_EQ(LogCount(L"No find complex predmet compass"), 1);
    EXPECT_TRUE(Store().ComplexInfos.empty());
    EXPECT_TRUE(first.targets.empty());
}

TEST_F(BaseEpisodTasksTest, OtherPrefixesStoreNothingButStillReachTheBacks) {
    first.Complex(L"sfind", L"rope", 2);
    episod.Backs = {&first};
    // The back does have pieces for this task, yet none are stored: the prefix decides, not the
    // lack of pieces. The empty log at the end shows that this is no error.
    episod.AddComplexObject(L"sfind", L"rope", L"", L"camera", 0);
    EXPECT_EQ(Complex(L"sfind", L"rope"), nullptr);
    EXPECT_EQ(first.targets, std::vector<std::wstring>{L"OpenComplex:camera"});
    // The rope has two pieces, but the camera list takes a single object for the task.
    EXPECT_EQ(first.GetCameraObjects().size(), 1u);
    EXPECT_EQ(qmxcore::CoreLog().Entries().size(), 0u);
}

TEST_F(BaseEpisodTasksTest, WithoutTheQuestDriverNoComplexTaskOpens) {
    // The pieces of a find task come from the backs, yet the missing driver still stops the
    // opening before anything is stored or sent.
    Logic = nullptr;
    first.Complex(L"find", L"vase", 2);
    episod.Backs = {&first};
    episod.AddComplexObject(L"find", L"vase", L"", L"", 0);
    EXPECT_TRUE(Store().ComplexInfos.empty());
    EXPECT_TRUE(first.targets.empty());
}

// Runs four task operations against four mixes of mode and target. The camera must not be pulled
// by a back that is not shown, so the others get an empty target in place of the camera word;
// other keywords reach both backs unchanged.
TEST_F(BaseEpisodTasksTest, CameraTargetReachesOnlyTheBackOnScreen) {
    using Operation = void (*)(CBaseEpisod&, const std::wstring&);
    struct Case {
        const wchar_t* call;
        Operation run;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    const Case cases[] = {
        {L"OpenSimple:",
         [](CBaseEpisod& e, const std::wstring& t) {
             e.AddSimpleObject(L"find", L"key", L"", t, 0);
         }},
        {L"OpenComplex:",
         [](CBaseEpisod& e, const std::wstring& t) {
             e.AddComplexObject(L"find", L"vase", L"", t, 0);
         }},
        {L"SimpleVisible:",
         [](CBaseEpisod& e, const std::wstring& t) {
             e.SetSimpleObjectVisible(L"find", L"key", 1, t, 0);
         }},
        {L"ComplexVisible:",
         [](CBaseEpisod& e, const std::wstring& t) {
             e.SetComplexObjectVisible(L"find", L"vase", 1, t, 0);
         }},
    };
    // Both scenes hold the same tasks, so a difference in the recorded targets can come only from
    // which back is on screen.
    first.Simple(L"find", L"key");
    first.Complex(L"find", L"vase", 1);
    second.Simple(L"find", L"key");
    second.Complex(L"find", L"vase", 1);
    episod.Backs = {&first, &second};
    episod.CurrentBack = &second;
    for (const Case& c : cases) {
        const std::wstring call = c.call;
        // Labels the operation by the length of its name: 11, 12, 14 and 15, all different.
        SCOPED_TRACE(call.size());
        struct Expect {
            int mode;
            const wchar_t* target;
            std::wstring first;
            std::wstring second;
        };
        // Expected records for second on screen. In the first row the back behind gets an empty
        // target, leaving just the bare call name, while second gets the word in lower case
        // whatever its spelling in the command.
        const Expect expects[] = {
            {EM_Level, L"Camera", call, call + L"camera"},
            {EM_Map, L"CAMERA", call, call + L"camera"},
            // Without a back on screen every back gets the target as given.
            {EM_Rolik, L"Camera", call + L"Camera", call + L"Camera"},
            {EM_Level, L"alpha+_0.5", call + L"alpha+_0.5", call + L"alpha+_0.5"},
        };
        for (const Expect& e : expects) {
            // The same tasks are opened again in each round, so the lists are emptied to leave
            // exactly one record per back.
            first.targets.clear();
            second.targets.clear();
            episod.Mode = e.mode;
            c.run(episod, e.target);
            EXPECT_EQ(first.targets, std::vector<std::wstring>{e.first}) << e.mode;
            EXPECT_EQ(second.targets, std::vector<std::wstring>{e.second}) << e.mode;
        }
    }
}

TEST_F(BaseEpisodTasksTest, OnlyTheBackOnScreenListsACameraTask) {
    first.Simple(L"find", L"key");
    second.Simple(L"find", L"key");
    episod.Backs = {&first, &second};
    episod.CurrentBack = &first;
    episod.Mode = EM_Level;
    episod.AddSimpleObject(L"find", L"key", L"", L"camera", 0);
    // The camera list is checked in place of the recorded keyword, to show that the rule reaches
    // what the scene really does.
    EXPECT_EQ(first.GetCameraObjects().size(), 1u);
    EXPECT_TRUE(second.GetCameraObjects().empty());
    // The other back still opens the task, only without the camera.
    EXPECT_EQ(second.Record(L"S_key").State, 1);
}

TEST_F(BaseEpisodTasksTest, DeletedComplexTaskKeepsOnlyItsClosedState) {
    first.Complex(L"find", L"vase", 2);
    episod.Backs = {&first};
    episod.AddComplexObject(L"find", L"vase", L"tip_vase", L"", 0);
    // Cleared after the opening, so that the 1 below can come only from the deletion.
    episod.StateChanged = 0;

    episod.DeleteComplexObject(L"find", L"vase");

    EXPECT_EQ(episod.StateChanged, 1);
    ASSERT_NE(Complex(L"find", L"vase"), nullptr);
    // Apart from the name and state 3, all fields keep their defaults. The comparison thus fails
    // if the tip or the two pieces survive the deletion.
    SComplexSaveInfo closed;
    closed.Name = L"vase";
    closed.State = 3;
    EXPECT_EQ(*Complex(L"find", L"vase"), closed);
    // The pieces in the scene are closed along with the stored task, though the stored entry no
    // longer lists them.
    EXPECT_EQ(first.Record(L"vase_1").State, 3);
    EXPECT_EQ(first.Record(L"vase_2").State, 3);
    EXPECT_TRUE(episod.IsComplexObjectDeleted(L"find", L"vase"));
}

TEST_F(BaseEpisodTasksTest, FindingEveryPieceClosesTheTask) {
    first.Complex(L"find", L"vase", 2);
    episod.Backs = {&first};
    episod.AddComplexObject(L"find", L"vase", L"", L"", 0);
    episod.StateChanged = 0;

    // Piece 2 goes first: pieces may be found in any order, and the task stays at state 1 while
    // another is left.
    EXPECT_TRUE(episod.SetComplexPieceFound(L"find", L"vase", 2, nullptr));
    EXPECT_EQ(episod.StateChanged, 1);
    EXPECT_EQ(Complex(L"find", L"vase")->State, 1);
    // One of two pieces is found, so the remaining count is 2 - 1 = 1.
    EXPECT_TRUE(episod.CheckComplexRestCount(L"find", L"vase", 1));

    // The last piece moves the task to 3, the same state a deletion sets, with no separate command
    // to close it.
    EXPECT_TRUE(episod.SetComplexPieceFound(L"find", L"vase", 1, nullptr));
    EXPECT_EQ(Complex(L"find", L"vase")->State, 3);
}

TEST_F(BaseEpisodTasksTest, HogPieceIsFoundOnlyWhenThePanelTakesIt) {
    // Count 2 with no pieces described gives the task the numbers 1 and 2.
    AddHogItem(L"anchor", 2, 0);
    episod.Backs = {&first};
    episod.AddComplexObject(L"hog", L"anchor", L"", L"", 0);
    // A copy, not the pointer: the entry it came from is the one the finds would change.
    const SComplexSaveInfo before = *Complex(L"hog", L"anchor");

    // No panel: nothing to tell, nothing changes.
    EXPECT_FALSE(episod.SetComplexPieceFound(L"hog", L"anchor", 1, nullptr));
    EXPECT_EQ(*Complex(L"hog", L"anchor"), before);

    CHogPanel panel(&data.core, nullptr);
    GamePanel = &panel;
    // A refusal must leave the piece unfound, so the same piece 1 can be offered again below.
    panel.accept = false;
    EXPECT_FALSE(episod.SetComplexPieceFound(L"hog", L"anchor", 1, nullptr));
    EXPECT_EQ(*Complex(L"hog", L"anchor"), before);
    // The panel's list is renewed after an accepted find, not after a refused one.
    EXPECT_TRUE(panel.hogLists.empty());

    panel.accept = true;
    qmxgame::CBaseGeometryObject object(&data.core);
    EXPECT_TRUE(episod.SetComplexPieceFound(L"hog", L"anchor", 1, &object));
    // The clicked object passes through the episode unchanged; the next find passes null and is
    // accepted as well.
    EXPECT_EQ(panel.foundObject, &object);
    EXPECT_EQ(Complex(L"hog", L"anchor")->State, 1);
    EXPECT_TRUE(episod.SetComplexPieceFound(L"hog", L"anchor", 2, nullptr));
    EXPECT_EQ(Complex(L"hog", L"anchor")->State, 3);
    // Piece 1 stands twice, once refused and once accepted. The first attempt, made without a
    // panel, left no trace.
    EXPECT_EQ(panel.found, (std::vector<std::wstring>{L"anchor#1", L"anchor#1", L"anchor#2"}));
    // Two accepted finds give two renewals, the second one even though it closes the task.
    EXPECT_EQ(panel.hogLists, (std::vector<std::wstring>{L"anchor", L"anchor"}));
}

// Sends seven object commands through the episode by the name of a back. That name only picks the
// receiver; the remaining arguments must arrive complete and in order, including empty regions and
// keywords.
TEST_F(BaseEpisodTasksTest, ObjectCommandsGoToTheNamedBack) {
    using Operation = void (*)(CBaseEpisod&, const std::wstring&);
    struct Case {
        Operation run;
        const wchar_t* call;
    };
    // The expected texts follow the formats in CTaskScene. An empty string leaves a gap, as in
    // "Render2D(, obj, 0)", so a region lost or swapped on the way shows up.
    const Case cases[] = {
        {[](CBaseEpisod& e, const std::wstring& b) { e.SetObjUpdate(b, L"R", L"obj", 1); },
         L"Update(R, obj, 1)"},
        {[](CBaseEpisod& e, const std::wstring& b) { e.SetObjRender2D(b, L"", L"obj", 0); },
         L"Render2D(, obj, 0)"},
        {[](CBaseEpisod& e, const std::wstring& b) { e.SetObjTopRender(b, L"R", L"obj", 1); },
         L"TopRender(R, obj, 1)"},
        {[](CBaseEpisod& e, const std::wstring& b) {
             e.SetObjVisible(b, L"R", L"obj", 1, L"alpha+_0.5", 1);
         },
         L"Visible(R, obj, 1, alpha+_0.5, 1)"},
        {[](CBaseEpisod& e, const std::wstring& b) { e.SetObjTriVisible(b, L"R", L"obj", 0); },
         L"TriVisible(R, obj, 0)"},
        {[](CBaseEpisod& e, const std::wstring& b) {
             e.SetObjVisibleMask(b, L"R", L"S_crate_", 1, L"", 0, 1, 3);
         },
         L"VisibleMask(R, S_crate_, 1, , 0, 1, 3)"},
        {[](CBaseEpisod& e, const std::wstring& b) {
             e.SetObjTriVisibleMask(b, L"", L"T_rope_", 1, 2, 4);
         },
         L"TriVisibleMask(, T_rope_, 1, 2, 4)"},
    };
    episod.Backs = {&first, &second};
    for (const Case& c : cases) {
        first.objectCommands.clear();
        second.objectCommands.clear();
        // An empty or unknown name must match nothing; falling back to the first back or to all of
        // them would fill the lists checked next.
        for (const wchar_t* none : {L"", L"Back_None"})
            c.run(episod, none);
        EXPECT_TRUE(first.objectCommands.empty() && second.objectCommands.empty()) << c.call;
        // The back is named Back_Second, so this also shows that the lookup ignores case.
        c.run(episod, L"BACK_SECOND");
        EXPECT_TRUE(first.objectCommands.empty()) << c.call;
        // Comparing with a list of one entry rules out a command delivered twice.
        EXPECT_EQ(second.objectCommands, std::vector<std::wstring>{c.call});
    }
}

}  // namespace
