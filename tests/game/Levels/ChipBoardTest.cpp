// The chips-on-tracks level driven headless: its own chip and node objects, scripted mouse
// and a cursor without a camera, so a design point (x, y) is the board point (x, -y).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Levels/Level_9_MG.h"
#include "Player/SUserInfo.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using qmxmath::Vec3;

// Places are in board coordinates on the y = 0 plane; the constructor below puts each node's mesh
// at (x, 0, z).
struct SNodePlace {
    const wchar_t* name;
    float x;
    float z;
};

// Each crossing where its tracks meet.
const SNodePlace kNodes[] = {
    {L"T_Prod_05", 5, 54},     {L"T_Prod_07", 5, 162},  {L"T_Prod_08", 101, 105},
    {L"T_Prod_11", 101, 10},   {L"T_Prod_09", 5, -45},  {L"T_Prod_12", -91, 10},
    {L"T_Prod_10", -94, 110},  {L"T_Prod_03", 5, 262},  {L"T_Prod_14", 183, 151},
    {L"T_Prod_17", 186, -33},  {L"T_Prod_16", 5, -138}, {L"T_Prod_19", -176, -34},
    {L"T_Prod_02", -179, 144},
};

// The level under test with its object lookups answered from maps and its side effects written
// down as text. Actions, sounds and custom-render switches are recorded instead of carried out, so
// a test reads back what the board asked for.
class CChipLevel : public CLevel_9_MG {
public:
    explicit CChipLevel(qmxgame::CGameCore* core) : CLevel_9_MG(core) {
        for (int k = 1; k <= 7; ++k) {
            models[qmxcore::FormatWide(L"S_Fishka_%.2d", k)] =
                std::make_unique<qmxgame::CStaticObject3D>(core);
            // The highlight quads are made at the origin with a half size of 10; PutChip moves
            // them together with their chip's model. The node quads below are larger, 15, and get
            // their crossing's place at once.
            meshes[qmxcore::FormatWide(L"T_Podsvetka_%.2d", k)] = Mesh(core, 10.0f, {});
        }
        for (const SNodePlace& node : kNodes)
            meshes[node.name] = Mesh(core, 15.0f, {node.x, 0.0f, node.z});
    }
    // Release runs here, while the maps and the overrides still exist; in a base destructor
    // virtual calls would no longer reach this class.
    ~CChipLevel() override { Release(); }

    // Loads the shared fixture quad and scales it into a square reaching half units each way from
    // its centre, then places that centre at the given point.
    static std::unique_ptr<qmxgame::CTriangleObject3D> Mesh(qmxgame::CGameCore* core, float half,
                                                            const Vec3& at) {
        // The fixture quad spans x -100..100, z -50..50.
        auto mesh = std::make_unique<qmxgame::CTriangleObject3D>(core);
        const std::wstring file =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/pointer_scene.qmxt");
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot stand in
        // a function that returns the mesh.
        EXPECT_EQ(mesh->LoadModel(file.c_str(), L"T_low", 8, 0), 1);
        // The quad is twice as wide as deep, so the two scales differ: for half = 15 they are 0.15
        // and 0.30, and 100 * 0.15 and 50 * 0.30 both give 15.
        mesh->SetScale({half / 100.0f, 1.0f, half / 50.0f});
        mesh->SetPosition3D(at);
        return mesh;
    }

    qmxgame::CStaticObject3D* GetStaticObject(const std::wstring& name) const override {
        const auto found = models.find(name);
        return found != models.end() ? found->second.get() : nullptr;
    }
    qmxgame::CTriangleObject3D* GetTMesh(const std::wstring& name) const override {
        // The name set in missing is answered with null even though the map holds its mesh, which
        // lets a test take one object away without rebuilding the level.
        if (missing == name)
            return nullptr;
        const auto found = meshes.find(name);
        return found != meshes.end() ? found->second.get() : nullptr;
    }
    // Keeps name, type and mask in one string, so "Level_9_MG_Final_Effect 0 -1" stands for that
    // action with type 0 and mask -1. The action itself is not run, and the answer 1 is the same
    // for each name.
    int RunAction(const std::wstring& name, int type, const SActionCommand*, int mask) override {
        runs.push_back(qmxcore::FormatWide(L"%s %d %d", name, type, mask));
        return 1;
    }
    void PlaySound(const std::wstring& name, float, float, int) override { sounds.push_back(name); }
    void SetCustomRender(const std::wstring& name, int value) override {
        customRender.push_back(qmxcore::FormatWide(L"%s %d", name, value));
    }

    // Moves a chip's objects behind the board's back.
    void PutChip(int k, const Vec3& at) {
        // k has to be 1 to 7: indexing the map with an unknown name would insert a null pointer
        // and then call through it.
        models[qmxcore::FormatWide(L"S_Fishka_%.2d", k)]->SetPosition3D(at);
        meshes[qmxcore::FormatWide(L"T_Podsvetka_%.2d", k)]->SetPosition3D(at);
    }
    // Reads the map directly, so it finds a node also when missing hides it from the level; an
    // unknown name throws.
    Vec3 NodeAt(const std::wstring& name) const { return meshes.at(name)->GetPosition3D(); }

    std::map<std::wstring, std::unique_ptr<qmxgame::CStaticObject3D>> models;
    std::map<std::wstring, std::unique_ptr<qmxgame::CTriangleObject3D>> meshes;
    std::wstring missing;
    std::vector<std::wstring> runs;
    std::vector<std::wstring> sounds;
    std::vector<std::wstring> customRender;
};

// CurrentUser is a global that the level writes its progress to, so it is reset before and after
// each test; otherwise a mini-game passed in one test would already be recorded in the next.
class ChipBoardTest : public ::testing::Test {
protected:
    ChipBoardTest() {
        CurrentUser = SUserInfo();
        input.Init(core.GetWindowSystem());
    }
    ~ChipBoardTest() override { CurrentUser = SUserInfo(); }

    // The first action builds the layout and leaves the board in state 0; the second puts it in
    // state 1, in which drags are taken. The order matters, since there is nothing to play before
    // the layout exists.
    void Start() {
        level.OnAction(L"a_back_start", 0);
        level.OnAction(L"Level_9_MG_Start", 0);
    }
    // One frame with the pointer at a board point; 'd' press, 'u' release, '-' as it was.
    void Frame(float x, float z, char mouse = '-', float dt = 0.02f) {
        // The cursor works in design coordinates, whose y is the negated board z: the board point
        // (5, 260) is the cursor point (5, -260).
        cursor.SetPosition2D({x, -z});
        if (mouse == 'd')
            script.PressButton(0);
        if (mouse == 'u')
            script.ReleaseButton(0);
        // The button change is scripted first, then the input is updated, then the level, so a
        // press is seen by the board in the same frame.
        input.Update();
        level.UpdateLevel(dt, &cursor);
    }
    // Chips are numbered from 1 here, as in their object names, while the board's vectors count
    // from 0; Board().dragged == 0 therefore means chip 1.
    Vec3 Chip(int k) const { return level.Board().chips[k - 1].GetPosition(); }
    void ExpectChip(int k, float x, float z) {
        SCOPED_TRACE(testing::Message() << "chip " << k);
        EXPECT_NEAR(Chip(k).x, x, 0.01f);
        EXPECT_NEAR(Chip(k).z, z, 0.01f);
    }
    int Count(const std::vector<std::wstring>& list, const std::wstring& item) const {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }

    // The core is declared first and so destroyed last: input and script refer into it, and the
    // cursor and the level are built on a pointer to it.
    qmxgame::CGameCore core;
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CMouseCursor cursor{&core};
    CChipLevel level{&core};
};

struct SChipAt {
    int chip;
    float x;
    float z;
};

const SChipAt kStartLayout[] = {{1, 5, 260}, {2, 183, 151},  {3, 254, -72}, {4, 5, -225},
                                {5, 5, -40}, {6, -176, -34}, {7, -179, 145}};

TEST_F(ChipBoardTest, EveryActionAnswersAQueryAndTheStartBuildsTheLayout) {
    // The second argument 1 makes the call a query, which is answered with 1 even for a name the
    // level does not know.
    for (const wchar_t* name : {L"a_back_start", L"a_skip", L"anything", L""})
        EXPECT_EQ(level.OnAction(name, 1), 1);
    EXPECT_TRUE(level.Board().chips.empty()) << "a query changes nothing";

    // Action names are matched without regard to case, here and for the start action below.
    level.OnAction(L"A_BACK_START", 0);
    EXPECT_EQ(level.customRender, std::vector<std::wstring>{L"S_Fishka_01 1"});
    EXPECT_EQ(level.Board().state, 0);
    ASSERT_EQ(level.Board().chips.size(), 7u);
    EXPECT_EQ(level.Board().tracks.size(), 5u);
    EXPECT_EQ(level.Board().nodes.size(), 13u);
    for (const SChipAt& at : kStartLayout)
        ExpectChip(at.chip, at.x, at.z);
    // One entry per chip, from chip 1 on: chips 1, 4 and 5 begin on track 0, chips 2 and 6 on
    // track 1, chips 3 and 7 on track 2.
    EXPECT_EQ(level.Board().chipTrack, (std::vector<int>{0, 1, 2, 0, 0, 1, 2}));

    level.OnAction(L"level_9_mg_start", 0);
    EXPECT_EQ(level.Board().state, 1);
    // The action that stops this board carries the number 10 in its name, and the board goes back
    // to state 0 on it.
    level.OnAction(L"Level_10_MG_Stop", 0);
    EXPECT_EQ(level.Board().state, 0);
}

TEST_F(ChipBoardTest, AShortDragDropsInPlace) {
    Start();
    Frame(5, 260, 'd');
    EXPECT_EQ(level.Board().dragState, 2);
    EXPECT_EQ(level.Board().dragged, 0);
    // The pointer moves by (15, 10), about 18 units, which is too little to engage a track. The
    // release then goes from state 2 straight to 0, without the settling state 3 and without its
    // sound.
    Frame(20, 270);
    Frame(20, 270, 'u');
    EXPECT_EQ(level.Board().dragState, 0);
    for (const SChipAt& at : kStartLayout)
        ExpectChip(at.chip, at.x, at.z);
    EXPECT_TRUE(level.sounds.empty());
}

TEST_F(ChipBoardTest, ADragAlongALineMovesItsChipsTogether) {
    Start();
    Frame(5, 260, 'd');
    // A move of 60 units is enough to choose a track; engaged turns to 1 and the chip keeps track
    // 0, which the pull runs along.
    Frame(5, 320);
    EXPECT_EQ(level.Board().engaged, 1);
    EXPECT_EQ(level.Board().chipTrack[0], 0);
    Frame(5, 340);
    EXPECT_EQ(level.Board().dragState, 2);
    Frame(5, 340, 'u');
    // On release the group does not jump: state 3 carries the chips to their points over the next
    // frames.
    EXPECT_EQ(level.Board().dragState, 3);
    EXPECT_EQ(level.sounds, std::vector<std::wstring>{L"09_Otpuskaem_shar"});
    // Three frames of 0.1 s give the settling time to finish; the places are compared once the
    // state is back at 0.
    for (int n = 0; n < 3; ++n)
        Frame(5, 340, '-', 0.1f);
    EXPECT_EQ(level.Board().dragState, 0);
    // One point up each: the chips of track 0 only.
    const SChipAt after[] = {{1, 5, 345},   {4, 5, -135},   {5, 5, 60},    {2, 183, 151},
                             {3, 254, -72}, {6, -176, -34}, {7, -179, 145}};
    for (const SChipAt& at : after)
        ExpectChip(at.chip, at.x, at.z);
}

// The diagonal tracks move like the upright one: after that first drag, chip 2 dragged down its
// diagonal at a hand's pace takes the chip at the centre and chip 6 along, one point each, and
// the group stops where chip 6 meets the track's end.
TEST_F(ChipBoardTest, ADragAlongADiagonalMovesItsChipsTogether) {
    // The first drag is repeated here because it brings chip 5 to the centre (5, 60), where the
    // diagonal crosses; from its start at (5, -40) it would not be pulled along.
    Start();
    Frame(5, 260, 'd');
    Frame(5, 320);
    Frame(5, 340);
    Frame(5, 340, 'u');
    for (int n = 0; n < 3; ++n)
        Frame(5, 340, '-', 0.1f);
    ASSERT_EQ(level.Board().dragState, 0);
    Frame(183, 151, 'd');
    std::vector<float> chip6Seen;
    for (int step = 1; step <= 12; ++step) {
        // The pointer runs from (183, 151) along (-82, -46): at t = 1 it is on the crossing (101,
        // 105), and the last two steps go past it, to about (84.6, 95.8) at t = 1.2.
        const float t = step / 10.0f;
        Frame(183 - 82 * t, 151 - 46 * t);
        chip6Seen.push_back(Chip(6).x);
    }
    EXPECT_EQ(level.Board().chipTrack[1], 1);
    // Chip 6 seen sliding down its track on the way, not jumping.
    EXPECT_LT(chip6Seen[2], -176.0f);
    // Index 2 is the third step, t = 0.3: chip 6 has left its start at -176 but has not reached
    // -253, where it ends.
    EXPECT_GT(chip6Seen[2], -253.0f);
    Frame(93, 101, 'u');
    for (int n = 0; n < 3; ++n)
        Frame(93, 101, '-', 0.1f);
    EXPECT_EQ(level.Board().dragState, 0);
    const SChipAt after[] = {{2, 101, 105}, {5, -91, 10},  {6, -253, -76}, {1, 5, 345},
                             {4, 5, -135},  {3, 254, -72}, {7, -179, 145}};
    for (const SChipAt& at : after)
        ExpectChip(at.chip, at.x, at.z);
}

TEST_F(ChipBoardTest, ADragAroundARingWrapsAndPullsInTheChipsOnItsCrossings) {
    Start();
    Frame(183, 151, 'd');
    // Pulling chip 2 almost straight down picks the ring through its crossing rather than the
    // diagonal it started on, so its track changes from 1 to 3.
    Frame(185, 100);
    ASSERT_EQ(level.Board().engaged, 1);
    // Chips 1, 6 and 7 sat on ring crossings but last moved on the lines.
    EXPECT_EQ(level.Board().chipTrack, (std::vector<int>{3, 3, 2, 0, 0, 3, 3}));
    Frame(186, 0);
    // A drop undoes the latest step: the group settles from the step before it.
    Frame(186, -1);
    Frame(186, -1, 'u');
    for (int n = 0; n < 3; ++n)
        Frame(186, 0, '-', 0.1f);
    EXPECT_EQ(level.Board().dragState, 0);
    // Each ring chip moves on by one crossing: chip 2 goes down, chip 1 takes the place chip 2
    // had, chip 7 that of chip 1 and chip 6 that of chip 7. Chips 3, 4 and 5 are not on the ring
    // and stay.
    const SChipAt after[] = {{2, 187, -34}, {1, 184, 152}, {6, -179, 144}, {7, 5, 264},
                             {3, 254, -72}, {4, 5, -225},  {5, 5, -40}};
    for (const SChipAt& at : after)
        ExpectChip(at.chip, at.x, at.z);
}

TEST_F(ChipBoardTest, OutwardAtALineEndTheGroupStepsBack) {
    Start();
    // Chip 4 sits on the last point of track 0: dragging chip 1 down pushes it off.
    Frame(5, 260, 'd');
    Frame(5, 230);
    // The board lets go by itself: the state is 3 and the sound has played although the button is
    // still held.
    EXPECT_EQ(level.Board().dragState, 3);
    EXPECT_EQ(level.sounds, std::vector<std::wstring>{L"09_Otpuskaem_shar"});
    for (int n = 0; n < 3; ++n)
        Frame(5, 230, '-', 0.1f);
    EXPECT_EQ(level.Board().dragState, 0);
    for (const SChipAt& at : kStartLayout)
        ExpectChip(at.chip, at.x, at.z);
}

TEST_F(ChipBoardTest, CoveredTargetsSolveOnceTheDragEnds) {
    Start();
    Frame(5, 260, 'd');
    const std::vector<std::wstring>& targets = CLevel_9_MG::TargetNames();
    // Target k - 1 is given to chip k. The objects are moved while chip 1 is held, so the board is
    // covered before the drag is over.
    for (int k = 1; k <= 7; ++k)
        level.PutChip(k, level.NodeAt(targets[k - 1]));
    Frame(5, 260);
    EXPECT_EQ(level.Board().state, 1) << "no completion while a chip is held";
    Frame(5, 260, 'u');
    EXPECT_EQ(level.Board().dragState, 0);
    // The board is looked at over further frames after the release; the final action must still
    // have run once, not once per frame.
    for (int n = 0; n < 3; ++n)
        Frame(5, 260);
    EXPECT_EQ(level.Board().state, 4);
    EXPECT_EQ(Count(level.runs, L"Level_9_MG_Final_Effect 0 -1"), 1);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B9_MG"});
    for (const CLevel_9_MG::SFishka& chip : level.Board().chips)
        EXPECT_EQ(chip.highlighted, 0);

    // A solved board takes no drags.
    const Vec3 first = Chip(1);
    Frame(first.x, first.z, 'd');
    Frame(first.x, first.z + 80);
    Frame(first.x, first.z + 80, 'u');
    ExpectChip(1, first.x, first.z);
    EXPECT_EQ(level.Board().dragState, 0);
}

TEST_F(ChipBoardTest, SkipSolvesAndRecordsTheKeyOnce) {
    Start();
    level.OnAction(L"a_skip", 0);
    // The second skip, spelled in capitals, must add no second key to PassedMiniGames.
    level.OnAction(L"A_SKIP", 0);
    EXPECT_EQ(level.Board().state, 4);
    EXPECT_EQ(CurrentUser.PassedMiniGames, std::vector<std::wstring>{L"B9_MG"});
    // The final action comes from the level's update and not from the skip itself, so frames have
    // to pass before it is counted.
    for (int n = 0; n < 3; ++n)
        Frame(0, 0);
    EXPECT_EQ(Count(level.runs, L"Level_9_MG_Final_Effect 0 -1"), 1);
}

TEST_F(ChipBoardTest, WithoutACursorNothingRuns) {
    Start();
    level.OnAction(L"a_skip", 0);
    // With a null cursor the update does nothing, so the solved board's final action is not run.
    level.UpdateLevel(0.02f, nullptr);
    EXPECT_TRUE(level.runs.empty());
}

TEST_F(ChipBoardTest, AMissingTargetMeshMakesItUnwinnable) {
    // Set before Start, so that the mesh is already absent when the layout is built. Even a skip
    // then leaves the board in state 1 and runs nothing.
    level.missing = CLevel_9_MG::TargetNames().back();
    Start();
    level.OnAction(L"a_skip", 0);
    Frame(0, 0);
    EXPECT_EQ(level.Board().state, 1);
    EXPECT_TRUE(level.runs.empty());
}

TEST_F(ChipBoardTest, TheSolvedRegisterShowsTheSolvedLayout) {
    // The register has to be set before a_back_start, which then puts the chips on their targets
    // instead of the start layout. The state stays 0, as the start action is not sent.
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"Level_9_MG_Complete", 1);
    level.OnAction(L"a_back_start", 0);
    const std::vector<std::wstring>& targets = CLevel_9_MG::TargetNames();
    for (int k = 1; k <= 7; ++k) {
        const Vec3 at = level.NodeAt(targets[k - 1]);
        ExpectChip(k, at.x, at.z);
    }
    EXPECT_EQ(level.Board().state, 0);
}

}  // namespace
