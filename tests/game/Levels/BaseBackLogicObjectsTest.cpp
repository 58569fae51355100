// Logic objects: open, delete, show, hide and restore against the game-state store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "SceneTestData.h"
#include "SparkleCallRecorder.h"

namespace {

using testing_support::SceneTestData;

// Opens, deletes, hides, shows and restores a scene's logic objects, then checks what that leaves
// in the render records, the saved values, the recorded sparkle calls and the game-state store.
// Simple objects own one record, complex ones a row of numbered pieces. Most tests build both by
// hand in CLogicScene, write matching store entries, call the scene and read back through the
// fixture's helpers, while the episode and panel doubles just note what they were asked. Complex
// objects take their active pieces from the store, so a store entry has to be written before the
// object is opened. The store, GamePanel and HogListSize live outside the scene.
class CCountingEpisod : public CBaseEpisod {
public:
    int changes = 0;
    std::vector<std::wstring> hogLists;
    void SetStateChanged() override { ++changes; }
    // The lines are left untouched and 0 is returned, so a restore gets no entries from here; the
    // recorded names show which lists were requested and in what order.
    int GetHogList(std::vector<SHogListEntry>& /*lines*/, const std::wstring& name) override {
        hogLists.push_back(name);
        return 0;
    }
};

// The lists the panel was asked to show.
class CHogListPanel : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    // The base version is not called, so the test sees the request without the real panel doing
    // any work.
    void SetHogList(const std::wstring& taskName) override { lists.push_back(taskName); }
    std::vector<std::wstring> lists;
};

// A scene whose records and logic maps the test writes itself.
class CLogicScene : public CSparkleCallRecorder<CBaseBack> {
public:
    using CSparkleCallRecorder<CBaseBack>::CSparkleCallRecorder;
    // The index is read before the record is added, so with two records present the new one is
    // expected at 2. The logic entry stores this number to reach its record.
    int Add(const std::wstring& name) {
        const int index = static_cast<int>(mRenderObjects.size());
        AddRecord(name, L"T" + name, index);
        return index;
    }
    // The logic name and the record name differ: object "a" owns record "S_a". Scene calls take
    // the first, Record and Saved take the second.
    void Simple(const std::wstring& prefix, const std::wstring& name, int sel = -1) {
        mSimpleLogic[prefix].push_back({name, Add(L"S_" + name), sel});
    }
    // Pieces are numbered from 1 and their records are named after the object, so "vase" with 3
    // pieces gives vase_1 to vase_3. No piece is active yet; opening the object does that.
    void Complex(const std::wstring& prefix, const std::wstring& name, int pieces) {
        SLogicComplexObject object;
        object.Name = name;
        for (int n = 1; n <= pieces; ++n)
            object.pieces.push_back({n, Add(name + L"_" + std::to_wstring(n)), -1});
        mComplexLogic[prefix].push_back(object);
    }
    // Returns the first object under the prefix, so Complex must have been called for that prefix
    // before; front on an empty list is undefined.
    SLogicComplexObject& ComplexEntry(const std::wstring& prefix) {
        return mComplexLogic[prefix].front();
    }
    // The scene keeps the bare pointer, so the episode has to outlive its use by the scene.
    void Attach(CBaseEpisod* episod) { mEpisod = episod; }
    // Counts exact matches of the whole recorded text, arguments and spacing included, over
    // everything recorded since the scene was set up.
    int Calls(const std::wstring& call) const {
        return static_cast<int>(
            std::count(GetRecordedCalls().begin(), GetRecordedCalls().end(), call));
    }
};

class BaseBackLogicObjectsTest : public ::testing::Test {
protected:
    // The scene's name matters beyond labelling: the region test uses "Back_Test" as the key of
    // the parent's counter.
    void SetUp() override {
        scene.SetCallRecording(true);
        scene.SetName(L"Back_Test");
        scene.Attach(&episod);
    }
    // The index goes unchecked into the records, so the name must belong to a record already
    // added.
    SRenderObject& Record(const std::wstring& name) {
        return scene.GetRenderObjects()[scene.FindObjectIndex(name)];
    }
    // The getter's bool is ignored. A value still at -7 afterwards means that nothing was saved
    // under the name, which one test relies on.
    int Saved(const std::wstring& name, bool (CBaseBack::*get)(const std::wstring&, int&)) {
        int value = -7;
        (scene.*get)(name, value);
        return value;
    }
    // The pieces go into the store in the order given, and that order later shows up in
    // activePieces.
    void StoreComplex(const std::wstring& prefix, const std::wstring& name, std::vector<int> nums,
                      int state = 1) {
        SComplexSaveInfo entry;
        entry.Name = name;
        entry.State = state;
        for (int n : nums)
            entry.Kusoks.push_back({n, 1, 0, L""});
        CurrentUser.LogicSaveInfo.SetComplex(prefix, entry);
    }
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }

    // Declaration order matters: the scene is built from data.core and points at episod, so it
    // comes last and is destroyed first.
    SceneTestData data;
    CCountingEpisod episod;
    CLogicScene scene{&data.core};
};

TEST_F(BaseBackLogicObjectsTest, DemoFindObjectOpensVisibleClickableAndSaved) {
    CSparkleCallRecorder<CBaseBack> level(&data.core);
    level.SetCallRecording(true);
    ASSERT_EQ(level.Init(L"Data\\Level\\Back_Wharf.xml"), 1);
    level.SetName(L"Back_Wharf.xml");
    level.OpenSimpleObject(L"find", L"brass_key", L"", 0);
    // Held by reference so that the checks after the delete see the same record change.
    const SRenderObject& key = level.GetRenderObjects()[1];
    EXPECT_EQ(key.Visible, 1);
    EXPECT_EQ(key.Clickable, 1);
    EXPECT_EQ(key.State, 1);
    int v = 0;
    ASSERT_TRUE(level.GetSavedState(1, v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(level.GetSavedVisible(1, v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(level.GetSavedClickable(1, v));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(level.GetRecordedCalls(), std::vector<std::wstring>{L"AddZoneSparkle(1, 1)"});

    // Deleting does not take the state back to 0: it goes from 1 to 3, and the 3 is saved as well.
    level.DeleteSimpleObject(L"find", L"brass_key");
    EXPECT_EQ(key.State, 3);
    EXPECT_EQ(key.Visible, 0);
    ASSERT_TRUE(level.GetSavedState(1, v));
    EXPECT_EQ(v, 3);
}

// Opening always makes the object clickable with state 1, but visibility depends on the prefix:
// the push kinds and "region" stay at Visible 0. Sparkles differ too, with flag 0 for "hog" and
// none for "free", "click" and "lupa".
TEST_F(BaseBackLogicObjectsTest, OpenByPrefix) {
    struct Case {
        const wchar_t* prefix;
        int visible;
        int sparkle;  // -1 none, else the sparkle flag
        bool key;     // asks for the selection glow
    };
    const Case cases[] = {
        {L"find", 1, 1, false},  {L"sfind", 1, 1, false},  {L"mouse", 1, 1, false},
        {L"free", 1, -1, false}, {L"click", 1, -1, false}, {L"lupa", 1, -1, false},
        {L"push", 0, 1, true},   {L"spush", 0, 1, true},   {L"hpush", 0, 1, true},
        {L"hog", 1, 0, false},   {L"region", 0, 1, false},
    };
    for (const Case& c : cases) {
        // Each prefix gets its own object, such as record "S_find_obj", because the recorded calls
        // pile up over the rows and are told apart by index.
        const std::wstring name = std::wstring(c.prefix) + L"_obj";
        scene.Simple(c.prefix, name, 0);
        // The last argument is the always-pick flag; 1 must reach both the record and its saved
        // value.
        scene.OpenSimpleObject(c.prefix, name, L"", 1);
        SCOPED_TRACE(std::wstring(c.prefix).size());
        const SRenderObject& r = Record(L"S_" + name);
        const int index = scene.FindObjectIndex(L"S_" + name);
        EXPECT_EQ(r.Visible, c.visible);
        EXPECT_EQ(r.Clickable, 1);
        EXPECT_EQ(r.State, 1);
        EXPECT_EQ(r.AlwaysPick, 1);
        EXPECT_EQ(Saved(L"S_" + name, &CBaseBack::GetSavedAlwaysPickByName), 1);
        EXPECT_EQ(scene.Calls(L"AddZoneSparkle(" + std::to_wstring(index) + L", " +
                              std::to_wstring(c.sparkle) + L")"),
                  c.sparkle < 0 ? 0 : 1);
        EXPECT_EQ(scene.Calls(L"SetSparkleKey(" + std::to_wstring(index) + L", 0)"), c.key ? 1 : 0);
    }
    // morph leaves always-pick alone.
    scene.Simple(L"morph", L"m");
    scene.OpenSimpleObject(L"morph", L"m", L"", 1);
    EXPECT_EQ(Record(L"S_m").Visible, 1);
    EXPECT_EQ(Record(L"S_m").AlwaysPick, 0);
    // Unknown objects and prefixes change nothing but still mark the state changed.
    const int before = episod.changes;
    scene.OpenSimpleObject(L"find", L"nobody", L"", 0);
    // The counter already holds the changes from the opens above, so only the difference is
    // compared.
    EXPECT_EQ(episod.changes, before + 1);
}

// Three deletes lower the counter only from 5 to 4: the second delete of "a" no longer counts, and
// neither does the "click" object. The sparkle and highlight of "a" are still removed on both
// deletes, so that part runs even for an object already deleted.
TEST_F(BaseBackLogicObjectsTest, DeletingInARegionCountsItsEndDownOnce) {
    CLogicScene parent(&data.core);
    parent.SetName(L"Back_Parent");
    scene.SetParent(&parent);
    // The counter is found by the parent's name first and the region scene's own name second, so
    // both names must be set before anything is deleted.
    Store().SadanieInfos[L"Back_Parent"].RegionEnd[L"Back_Test"] = 5;
    scene.Simple(L"find", L"a");
    scene.Simple(L"click", L"b");
    scene.OpenSimpleObject(L"find", L"a", L"", 0);
    scene.OpenSimpleObject(L"click", L"b", L"", 0);
    scene.DeleteSimpleObject(L"find", L"a");
    scene.DeleteSimpleObject(L"find", L"a");
    scene.DeleteSimpleObject(L"click", L"b");
    SSadanieInfo* info = nullptr;
    ASSERT_TRUE(Store().FindSadanieInfo(L"Back_Parent", info));
    EXPECT_EQ(info->RegionEnd.at(L"Back_Test"), 4);
    const int index = scene.FindObjectIndex(L"S_a");
    EXPECT_EQ(scene.Calls(L"RemoveZoneSparkle(" + std::to_wstring(index) + L", 0)"), 2);
    EXPECT_EQ(scene.Calls(L"RemoveHighlight(" + std::to_wstring(index) + L")"), 2);
    // The parent is a local that dies before the fixture's scene, so the link is cut first.
    scene.SetParent(nullptr);
}

TEST_F(BaseBackLogicObjectsTest, ComplexObjectsThroughTheirStorePieces) {
    scene.Complex(L"find", L"vase", 3);
    scene.Complex(L"push", L"gate", 2);
    // Not in the store: nothing activates, the camera entry is still made.
    scene.OpenComplexObject(L"find", L"vase", L"camera", 0);
    EXPECT_TRUE(scene.ComplexEntry(L"find").activePieces.empty());
    ASSERT_EQ(scene.GetCameraObjects().size(), 1u);

    // Piece 2 is left out on purpose: it must stay at state 0, be absent from activePieces and not
    // be counted, which gives 2 findable pieces out of 3.
    StoreComplex(L"find", L"vase", {3, 1});
    scene.OpenComplexObject(L"find", L"vase", L"", 1);
    const auto& active = scene.ComplexEntry(L"find").activePieces;
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].num, 3);  // store order
    EXPECT_EQ(Record(L"vase_3").Visible, 1);
    EXPECT_EQ(Record(L"vase_3").State, 1);
    EXPECT_EQ(Record(L"vase_2").State, 0);
    EXPECT_TRUE(scene.HasActiveComplexPiece(L"find", L"vase"));
    EXPECT_TRUE(scene.HasComplexPieceAt(scene.FindObjectIndex(L"vase_1")));
    EXPECT_FALSE(scene.HasComplexPieceAt(scene.FindObjectIndex(L"vase_2")));
    EXPECT_EQ(scene.CountFindablePieces(1), 2);

    StoreComplex(L"push", L"gate", {1, 2});
    scene.OpenComplexObject(L"push", L"gate", L"", 0);
    // The push prefix leaves pieces hidden but clickable, just as it does for simple objects.
    EXPECT_EQ(Record(L"gate_1").Visible, 0);
    EXPECT_EQ(Record(L"gate_1").Clickable, 1);
    // Opened with always-pick 0, so no value is saved and the helper's -7 comes back.
    EXPECT_EQ(Saved(L"gate_1", &CBaseBack::GetSavedAlwaysPickByName), -7);
    EXPECT_EQ(scene.Calls(L"AddZoneSparkle(" + std::to_wstring(scene.FindObjectIndex(L"gate_2")) +
                          L", 1)"),
              1);

    scene.DeleteComplexObject(L"find", L"vase");
    EXPECT_TRUE(scene.ComplexEntry(L"find").activePieces.empty());
    EXPECT_EQ(Record(L"vase_3").State, 3);
    EXPECT_EQ(Saved(L"vase_1", &CBaseBack::GetSavedStateByName), 3);

    SComplexSaveInfo entry;
    entry.Name = L"gate";
    // The object is looked up by the entry's Name, which must be filled in first. Piece numbers
    // start at 1, so Kusoks[1] is piece 2.
    scene.FillComplexPieces(L"push", entry);
    ASSERT_EQ(entry.Kusoks.size(), 2u);
    EXPECT_EQ(entry.Kusoks[1].Num, 2);
    EXPECT_EQ(entry.Kusoks[1].ToFind, 1);
}

TEST_F(BaseBackLogicObjectsTest, RestoreLaysTheStoreOverTheRecords) {
    scene.Simple(L"find", L"open_one");
    scene.Simple(L"find", L"closed_one");
    scene.Complex(L"hog", L"list", 3);
    scene.Complex(L"hog2", L"small", 2);
    // This leaves a record that disagrees with the store. Restoring must bring it back to state 0,
    // in the record and in the saved value, so the store wins.
    scene.OpenSimpleObject(L"find", L"closed_one", L"", 0);  // state 1, but not in the store
    Store().SetSimpleState(L"find", L"open_one", 1);
    StoreComplex(L"hog", L"list", {2});
    StoreComplex(L"hog2", L"small", {1});
    CHogListPanel panel(&data.core, nullptr);
    // The global points at a local panel, so it is cleared again before the test returns.
    GamePanel = &panel;

    scene.HideLogicObjects();
    EXPECT_EQ(Record(L"S_open_one").Visible, 0);
    scene.RestoreLogicObjects(1);
    EXPECT_EQ(Record(L"S_closed_one").State, 0);
    EXPECT_EQ(Saved(L"S_closed_one", &CBaseBack::GetSavedStateByName), 0);
    // Every piece of a hidden-object list is in play, however few the store lists.
    EXPECT_EQ(scene.ComplexEntry(L"hog").activePieces.size(), 3u);
    EXPECT_EQ(scene.ComplexEntry(L"hog2").activePieces.size(), 2u);
    // The pieces are 3 and 2 and the stored lists hold one each, yet the size is 4: it is the
    // value left by the last list restored, not a piece count.
    EXPECT_EQ(HogListSize, 4);  // hog2 comes after hog in the map
    EXPECT_EQ(episod.hogLists, (std::vector<std::wstring>{L"list", L"small"}));
    // The panel shows the "hog" list again; a "hog2" list is the row's business.
    EXPECT_EQ(panel.lists, std::vector<std::wstring>{L"list"});
    EXPECT_EQ(scene.Calls(L"AddZoneSparkle(" +
                          std::to_wstring(scene.FindObjectIndex(L"S_open_one")) + L", 1)"),
              1);
    // Without sparkles (a saved game laid over the records) the panel is left alone.
    scene.RestoreLogicObjects(0);
    EXPECT_EQ(panel.lists.size(), 1u);
    GamePanel = nullptr;
    // HogListSize outlives the test, so the changed value is replaced before other tests run.
    HogListSize = 8;
}

TEST_F(BaseBackLogicObjectsTest, ShowAndHideThroughTheLogicNames) {
    scene.Simple(L"find", L"a");
    scene.Complex(L"find", L"c", 2);
    // The third argument is the new visibility; it is written to the record and saved too.
    scene.SetSimpleObjectVisible(L"find", L"a", 0, L"", 1);
    EXPECT_EQ(Record(L"S_a").Visible, 0);
    EXPECT_EQ(Saved(L"S_a", &CBaseBack::GetSavedVisibleByName), 0);
    scene.SetSimpleObjectVisible(L"find", L"a", 1, L"CAMERA", 0);
    EXPECT_EQ(Record(L"S_a").Visible, 1);
    // Every piece, active or not; the camera entry is asked for once per piece.
    scene.SetComplexObjectVisible(L"find", L"c", 0, L"", 0);
    EXPECT_EQ(Saved(L"c_1", &CBaseBack::GetSavedVisibleByName), 0);
    EXPECT_EQ(Saved(L"c_2", &CBaseBack::GetSavedVisibleByName), 0);
    // An unknown name is ignored and leaves the camera list at its one entry.
    scene.SetComplexObjectVisible(L"find", L"nobody", 0, L"", 0);
    EXPECT_EQ(scene.GetCameraObjects().size(), 1u);
}

TEST_F(BaseBackLogicObjectsTest, NothingToFindWhenTheStoreHasItAllClosed) {
    scene.Simple(L"find", L"a");
    scene.Simple(L"free", L"b");
    scene.Complex(L"find", L"c", 2);
    scene.OpenSimpleObject(L"find", L"a", L"", 0);
    scene.OpenSimpleObject(L"free", L"b", L"", 0);
    // Both objects are open in their records, but the count goes by the store, which has no entry
    // for them yet.
    EXPECT_EQ(scene.CountFindablePieces(0), 0);
    Store().SetSimpleState(L"find", L"a", 1);
    Store().SetSimpleState(L"free", L"b", 1);
    StoreComplex(L"find", L"c", {1, 2});
    // The complex pieces count by their click meshes, which this scene lacks.
    EXPECT_EQ(scene.CountFindablePieces(0), 2);
    // With 0 only "a" and "b" count, giving 2; with 1 the two stored pieces of "c" join them,
    // giving 4. "c" was never opened, so the store entry alone is enough.
    EXPECT_EQ(scene.CountFindablePieces(1), 4);
}

}  // namespace
