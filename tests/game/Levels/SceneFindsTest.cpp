// Finds, item use and pieces through a click on a real click mesh, with a recording panel
// and the real episode's tasks; and the counts of what is left to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "PointerSceneTest.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using namespace pointer_test;
using TNames = std::vector<std::wstring>;

// Pointer positions that hit the T_key and T_door meshes. If the test model's meshes move, these
// must move too, or the clicks miss.
constexpr float kKeyX = 1050.0f, kKeyY = 50.0f;
constexpr float kDoorX = 850.0f, kDoorY = 50.0f;

// Throughout these tests state 1 is an open task and 3 a finished one, kept both in the scene's
// record and in the player's store.
class SceneFindsTest : public PointerTest {
protected:
    SLogicSaveInfo& Store() { return CurrentUser.LogicSaveInfo; }
    const SRenderObject& Record(int index) { return level.GetRenderObjects()[index]; }
    int SavedState(int index) {
        // -7 is no state used here, so it comes back only if nothing was saved for the index.
        int v = -7;
        level.GetSavedState(index, v);
        return v;
    }
    // Opens a task of several pieces in the store, numbered from 1: with 3 pieces the entries are
    // 1, 2 and 3. The level's own side is set up separately with Complex, and both must have the
    // same number of pieces.
    void StoreComplex(const std::wstring& prefix, const std::wstring& name, int pieces) {
        SComplexSaveInfo entry;
        entry.Name = name;
        entry.State = 1;
        for (int n = 1; n <= pieces; ++n)
            entry.Kusoks.push_back({n, 1, 0, L""});
        Store().SetComplex(prefix, entry);
    }
    // The task is entered twice on purpose, in the level and as open in the store, because a click
    // looks for both.
    int AddFind() {
        const int key = level.AddMesh(L"S_key", L"T_key");
        level.Simple(L"find", L"key", key);
        Store().SetSimpleState(L"find", L"key", 1);
        return key;
    }
    // The prefix chooses the kind of task for the same door, so the tests use it for push and for
    // free.
    int AddPush(const std::wstring& prefix) {
        const int door = level.AddMesh(L"S_door", L"T_door");
        level.Simple(prefix, L"door", door);
        Store().SetSimpleState(prefix, L"door", 1);
        return door;
    }
};

TEST_F(SceneFindsTest, AFindTakesTheObjectOutOfPlayOnlyWithAnEmptyCursor) {
    const int key = AddFind();
    panel.cursorItem = L"rope";
    // With a rope on the cursor the click on the key runs no branch and leaves the task open.
    Frame(kKeyX, kKeyY, true);
    EXPECT_TRUE(episod.runs.empty());
    EXPECT_EQ(Record(key).State, 1);

    // A branch answering 0 refuses the find: the click was taken, nothing changed.
    panel.cursorItem.clear();
    episod.answers[L"del_find_key"] = 0;
    // 2 means the click was taken but refused; a find that succeeds answers 0, as the region test
    // shows.
    EXPECT_EQ(level.OnObjectClick(key, L"simple", L"find", L"key"), 2);
    EXPECT_EQ(Record(key).Visible, 1);
    EXPECT_EQ(Record(key).Clickable, 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"key"), 1);

    // With the answers cleared the branch is accepted again. This time the click goes through the
    // mesh, so the pointer path is covered too.
    episod.answers.clear();
    episod.runs.clear();
    Frame(kKeyX, kKeyY, true);
    EXPECT_EQ(episod.runs, TNames{L"del_find_key/0"});
    EXPECT_EQ(episod.calls, TNames{L"SavePredmet(key)"});
    EXPECT_EQ(Record(key).Visible, 0);
    EXPECT_EQ(Record(key).Clickable, 0);
    // The finished state has to arrive in three places: the record, the saved state and the
    // store's task.
    EXPECT_EQ(Record(key).State, 3);
    EXPECT_EQ(SavedState(key), 3);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"key"), 3);
    EXPECT_EQ(level.sounds, TNames{L"I_Klik_po_iskomomu_obektu 1.0 0.0 1"});
    // Done: no more clicks reach it.
    episod.runs.clear();
    Frame(kKeyX, kKeyY, true);
    EXPECT_TRUE(episod.runs.empty());
}

TEST_F(SceneFindsTest, ItemsUsedOnPushObjects) {
    // Empty strings mean "none": no item held, no branch refusing, no tip asked for.
    struct SCase {
        const char* what;
        const wchar_t* prefix;
        const wchar_t* held;
        const wchar_t* refusing;
        TNames runs;
        int state;       // of the record afterwards
        int storeState;  // of the prefix's task
        TNames panel;
        const wchar_t* sceneCall;  // the tip asked for, if any
    };
    // Only the item with the object's own name works, here "door" on the door, and it leaves the
    // cursor once the task is done. For spush both branches must agree: if the sfind twin answers
    // 0, the state stays 1 and the item stays on the cursor, although the first branch has already
    // run.
    const SCase cases[] = {
        {"the right item",
         L"push",
         L"door",
         L"",
         {L"del_push_door/0"},
         3,
         3,
         {L"SetCursorMode 1", L"ReturnCursorItem 2"},
         L""},
        {"the wrong item: the default tip at frame end",
         L"push",
         L"rope",
         L"",
         {},
         1,
         1,
         {L"SetCursorMode 1"},
         L"ShowTipText()"},
        {"no item: the object's own tip",
         L"push",
         L"",
         L"",
         {},
         1,
         1,
         {L"SetCursorMode 1"},
         L"ShowLogicTip(door)"},
        {"spush runs its sfind twin too",
         L"spush",
         L"door",
         L"",
         {L"del_spush_door/0", L"del_sfind_door/0"},
         3,
         3,
         {L"SetCursorMode 1", L"ReturnCursorItem 2"},
         L""},
        {"a refused sfind twin leaves the task open",
         L"spush",
         L"door",
         L"del_sfind_door",
         {L"del_spush_door/0", L"del_sfind_door/0"},
         1,
         1,
         {L"SetCursorMode 1"},
         L""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentUser = SUserInfo();
        // Each row gets a scene of its own, because a finished door no longer takes clicks.
        CPointerLevel scene(&core);
        scene.MakeSoundPlayers();
        scene.SetEpisodForTest(&episod);
        const int door = scene.AddMesh(L"S_door", L"T_door");
        scene.Simple(c.prefix, L"door", door);
        Store().SetSimpleState(c.prefix, L"door", 1);
        episod.runs.clear();
        episod.answers.clear();
        if (*c.refusing != 0)
            episod.answers[c.refusing] = 0;
        panel.calls.clear();
        panel.cursorItem = c.held;
        cursor.SetPosition2D({kDoorX, kDoorY});
        // The press must be read by input before the scene looks at the mouse. The release is read
        // afterwards, so that the next row's press counts as a new click.
        script.PressButton(0);
        input.Update();
        scene.UpdateMouse(0.0f, &cursor, 0);
        script.ReleaseButton(0);
        input.Update();
        EXPECT_EQ(episod.runs, c.runs);
        EXPECT_EQ(scene.GetRenderObjects()[door].State, c.state);
        // A used object stays in the picture.
        EXPECT_EQ(scene.GetRenderObjects()[door].Visible, 1);
        // Only a finished object stops taking clicks; after a wrong item the player can try again.
        EXPECT_EQ(scene.GetRenderObjects()[door].Clickable, c.state == 3 ? 0 : 1);
        EXPECT_EQ(Store().GetSimpleState(c.prefix, L"door"), c.storeState);
        EXPECT_EQ(panel.calls, c.panel);
        // Rows without a tip make no claim about the recorded calls; only an expected tip is
        // looked for.
        if (*c.sceneCall != 0) {
            EXPECT_NE(std::find(scene.GetRecordedCalls().begin(), scene.GetRecordedCalls().end(),
                                std::wstring(c.sceneCall)),
                      scene.GetRecordedCalls().end());
        }
        // Unlike a find, using an item makes no click sound, whatever the outcome.
        EXPECT_TRUE(scene.sounds.empty());
    }
}

TEST_F(SceneFindsTest, PiecesOfHogAndPushObjects) {
    const int p1 = level.AddMesh(L"S_piece_1", L"T_piece_1");
    const int p2 = level.AddMesh(L"S_piece_2", L"T_piece_2");
    const int p3 = level.AddMesh(L"S_piece_3", L"T_piece_3");
    level.Complex(L"hog", L"set", {p1, p2, p3});
    StoreComplex(L"hog", L"set", 3);
    for (int index : {p1, p2}) {
        episod.runs.clear();
        // Each piece runs the shared branch with the "_kus" ending and is finished by itself,
        // while the set stays open.
        EXPECT_EQ(level.OnObjectClick(index, L"complex", L"hog", L"set"), 0);
        EXPECT_EQ(episod.runs, TNames{L"del_hog_set_kus/0"});
        EXPECT_EQ(Record(index).State, 3);
    }
    episod.runs.clear();
    EXPECT_EQ(level.OnObjectClick(p3, L"complex", L"hog", L"set"), 0);
    // The last piece runs its own branch first and then the one that closes the whole set.
    EXPECT_EQ(episod.runs, (TNames{L"del_hog_set_kus/0", L"del_hog_set/0"}));
    EXPECT_TRUE(level.ComplexEntry(L"hog").activePieces.empty());
    EXPECT_EQ(level.sounds.size(), 3u);
    // A record of no piece: logged, nothing done.
    EXPECT_EQ(level.OnClickComplex(p1, L"hog", L"set"), 0);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(
        L"No find comlex kusok pref = hog name = set ind_obj = " + std::to_wstring(p1)));
}

TEST_F(SceneFindsTest, AFoundPieceBurstsOverItsModel) {
    // The emitter kinds have to be loaded first, or the burst would not find its kind; the log
    // check near the end guards this.
    ASSERT_TRUE(core.GetParticleStateManager()->Load(
        qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) + "/Data/Particles/Emiters.xml")));
    qmxgame::CParticleSystem overlay(&core);
    level.SetOverlaySystemForTest(&overlay);
    const int p1 = level.AddMesh(L"S_piece_1", L"T_piece_1");
    const int p2 = level.AddMesh(L"S_piece_2", L"T_piece_2");
    auto* model = new qmxgame::CStaticObject3D(&core);
    ASSERT_EQ(
        model->LoadModel(
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/three_sprites.qmxm").c_str(),
            L"Sprite_Red", 8, 0),
        1);
    level.GetRenderObjects()[p1].Object = model;  // the scene deletes it
    level.Complex(L"hog", L"set", {p1, p2});
    StoreComplex(L"hog", L"set", 2);
    // A piece without a model shows nothing; one with a model one burst.
    EXPECT_EQ(level.OnObjectClick(p2, L"complex", L"hog", L"set"), 0);
    EXPECT_EQ(overlay.GetEmiterCount(), 0);
    EXPECT_EQ(level.OnObjectClick(p1, L"complex", L"hog", L"set"), 0);
    EXPECT_EQ(overlay.GetEmiterCount(), 1);
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"unknown emiter kind"));
    // The overlay is a local and dies before the fixture's level, so the level must let go of it
    // here.
    level.SetOverlaySystemForTest(nullptr);
}

TEST_F(SceneFindsTest, AComplexPushKeepsTheItemToItsLastPiece) {
    const int p1 = level.AddMesh(L"S_piece_1", L"T_piece_1");
    const int p2 = level.AddMesh(L"S_piece_2", L"T_piece_2");
    level.Complex(L"push", L"gate", {p1, p2});
    StoreComplex(L"push", L"gate", 2);
    panel.cursorItem = L"gate";
    // The first of two pieces is done without touching the panel; the item is still needed for the
    // second, whose click gives it back.
    EXPECT_EQ(level.OnObjectClick(p1, L"complex", L"push", L"gate"), 0);
    EXPECT_EQ(panel.calls, TNames{});
    EXPECT_EQ(panel.cursorItem, L"gate");
    EXPECT_EQ(level.OnObjectClick(p2, L"complex", L"push", L"gate"), 0);
    EXPECT_EQ(panel.calls, TNames{L"ReturnCursorItem 2"});
    EXPECT_EQ(Store().GetComplexState(L"push", L"gate"), 3);
    EXPECT_TRUE(level.sounds.empty());
}

// The store keeps a count of the region's tasks under the parent's name. It starts at 2: the find
// brings it to 1, which is not yet done, and the free task brings it to 0.
TEST_F(SceneFindsTest, ARegionsFindCountsItsEndDown) {
    CPointerLevel parent(&core);
    parent.SetName(L"Back_Parent");
    // Both names must match the keys used in the store below, since the region's count is looked
    // up by parent name and region name.
    level.SetName(L"Region_Test");
    level.SetParentForTest(&parent);
    Store().SadanieInfos[L"Back_Parent"].RegionEnd[L"Region_Test"] = 2;
    const int key = AddFind();
    EXPECT_EQ(level.OnObjectClick(key, L"simple", L"find", L"key"), 0);
    EXPECT_FALSE(Store().IsRegionEndDone(L"Back_Parent", L"Region_Test"));
    const int door = AddPush(L"free");
    EXPECT_EQ(level.OnObjectClick(door, L"simple", L"free", L"door"), 0);
    EXPECT_TRUE(Store().IsRegionEndDone(L"Back_Parent", L"Region_Test"));
}

// Five open tasks are set up, and each count sees only its own kinds: find and hog together, push
// by itself, mouse by itself.
TEST_F(SceneFindsTest, CountsOfWhatIsLeftWithAndWithoutTheClickTest) {
    AddFind();
    AddPush(L"push");
    const int mouse = level.AddMesh(L"S_mouse", L"T_low");
    level.Simple(L"mouse", L"cat", mouse);
    Store().SetSimpleState(L"mouse", L"cat", 1);
    const int p1 = level.AddMesh(L"S_piece_1", L"T_piece_1");
    const int p2 = level.AddMesh(L"S_piece_2", L"T_piece_2");
    level.Complex(L"push", L"gate", {p1, p2});
    StoreComplex(L"push", L"gate", 2);
    const int h1 = level.AddMesh(L"S_piece_3", L"T_piece_3");
    level.Complex(L"hog", L"set", {h1});
    StoreComplex(L"hog", L"set", 1);

    EXPECT_EQ(level.CountFindObjects(), 2);  // the key and the hog set
    // A push task of several pieces counts by its pieces: the door gives 1 and the gate 2.
    EXPECT_EQ(level.CountPushObjects(), 3);  // the door and two pieces
    EXPECT_EQ(level.CountMouseObjects(0), 1);
    EXPECT_EQ(level.CountMouseObjects(1), 1);
    episod.answers[L"del_mouse_cat"] = 0;
    // With 0 the branch is not asked and the object counts anyway; with 1 the branch's answer of 0
    // takes it out.
    EXPECT_EQ(level.CountMouseObjects(0), 1);
    EXPECT_EQ(level.CountMouseObjects(1), 0);
    // A task closed in the store no longer counts.
    Store().SetSimpleState(L"find", L"key", 3);
    // Only the store was changed, not the level's record, so the count follows the store: the key
    // drops out and the hog set is left.
    EXPECT_EQ(level.CountFindObjects(), 1);
}

}  // namespace
