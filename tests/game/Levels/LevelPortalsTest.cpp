// Portals of a level: the portal set, the active portals and their cursor, and the click
// that walks through one. The scene is tests/fixtures/levels/portal_quay.xml with its own
// click meshes; the pointer is scripted, the episode answers as each case needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/BackTwin.h"
#include "Levels/BaseLevel.h"
#include "Logic/BaseEpisod.h"
#include "SceneTestData.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/BaseGeometryObject.h"
#include "qmxgame/Camera.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace {

using testing_support::SceneTestData;

const std::wstring kQuay = L"Data\\Level\\portal_quay.xml";
const std::wstring kQuayName = L"portal_quay.xml";
constexpr wchar_t kPortalSound[] = L"I_Perehod_na_bek";

// Record indexes of the fixture.
constexpr int kPath = 0;
constexpr int kPathCamera = 1;
constexpr int kGate = 3;
constexpr int kShed = 4;
constexpr int kCrate = 5;

// Design points inside the portals' click meshes.
constexpr float kPathX = 200.0f, kPathY = 200.0f;
constexpr float kGateX = 500.0f, kGateY = 200.0f;
constexpr float kShedX = 800.0f, kShedY = 200.0f;

struct SCursorCall {
    int mode;
    qmxgame::CBaseGeometryObject* object;
    qmxgame::CBaseGeometryObject* target;
};

class CCursorPanel : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    void SetCursorMode(int mode, qmxgame::CBaseGeometryObject* object,
                       qmxgame::CBaseGeometryObject* target) override {
        calls.push_back({mode, object, target});
    }
    bool IsCursorOverPanel(qmxgame::CMouseCursor*, int) override { return false; }
    bool HasMode(int mode) const {
        return std::any_of(calls.begin(), calls.end(),
                           [mode](const SCursorCall& call) { return call.mode == mode; });
    }
    std::vector<SCursorCall> calls;
};

// Says whether the click asked to leave, and answers the actions it is asked to run.
class CPortalEpisod : public CBaseEpisod {
public:
    int RunAction(const std::wstring& name, int, const SActionCommand*, int) override {
        runs.push_back(name);
        const auto forced = answers.find(name);
        return forced != answers.end() ? forced->second : 1;
    }
    bool IsLeavingBack() override { return leaving; }
    int Ran(const std::wstring& name) const {
        return static_cast<int>(std::count(runs.begin(), runs.end(), name));
    }

    std::vector<std::wstring> runs;
    std::map<std::wstring, int> answers;
    bool leaving = false;
};

// The level's own actions are none: each name reaches the class hook, where a portal's
// click action asks the episode to leave when the case wants it.
class CPortalLevel : public CBaseLevel {
public:
    CPortalLevel(qmxgame::CGameCore* core, CPortalEpisod& episod)
        : CBaseLevel(core), mTestEpisod(episod) {}
    int OnAction(const std::wstring& name, int type) override {
        if (type == RUN_NORMAL) {
            actions.push_back(name);
            if (leaveOnClick && name.rfind(L"mc_portal_", 0) == 0)
                mTestEpisod.leaving = true;
        }
        return 1;
    }
    int Ran(const std::wstring& name) const {
        return static_cast<int>(std::count(actions.begin(), actions.end(), name));
    }

    std::vector<std::wstring> actions;
    bool leaveOnClick = false;

private:
    CPortalEpisod& mTestEpisod;
};

class LevelPortals : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path fixtures(LW_FIXTURES_DIR);
        data.CopyFixture("portal_quay.xml");
        fs::copy_file(fixtures / "models/portal_quay.qmxt",
                      fs::path(data.temp.Path()) / "Data/Models/portal_quay.qmxt");
        fs::create_directories(fs::path(data.temp.Path()) / "DataLoc");
        fs::copy(fs::path(LW_SOURCE_DIR) / "DataLoc/Sounds",
                 fs::path(data.temp.Path()) / "DataLoc/Sounds", fs::copy_options::recursive);
        sounds = data.core.GetSoundSystem();
        ASSERT_EQ(sounds->Init(), 0);
        ASSERT_TRUE(sounds->Load(L"DataLoc\\Sounds\\Sounds.xml"));
        data.core.GetRenderSystem()->Set2DSizeInfo(1280.0f, 960.0f);
        input.Init(data.core.GetWindowSystem());
        GamePanel = &panel;

        ASSERT_EQ(level.Init(kQuay), 1);
        level.SetName(kQuayName);
        ASSERT_EQ(level.Load(1), 1);
        CurrentUser.LogicSaveInfo.SadanieInfos[kQuayName];
        ASSERT_EQ(level.AttachEpisode(&episod, nullptr), 1);
    }
    void TearDown() override { GamePanel = nullptr; }

    // What the episode's Open command does: the store first, then the scene.
    void Open(const wchar_t* name) {
        SSimpleSaveInfo record;
        record.Name = name;
        record.State = 1;
        CurrentUser.LogicSaveInfo.SetSimple(L"portal", record);
        level.OpenSimpleObject(L"portal", name, L"", 0);
    }
    // Both portals of the path's record: entry closes a record any of whose portals the
    // store does not list as open.
    void OpenPath() {
        Open(L"path");
        Open(L"path_alias");
    }
    // One frame of the pointer at a design point; a press goes down and up in it.
    void Frame(float x, float y, bool press = false) {
        cursor.SetPosition2D({x, y});
        if (press)
            script.PressButton(0);
        input.Update();
        level.UpdateMouse(0.0f, &cursor, 0);
        if (press) {
            script.ReleaseButton(0);
            input.Update();
        }
    }
    const SRenderObject& Record(int index) const { return level.GetRenderObjects()[index]; }
    const SCursorCall* LastCursor() const {
        return panel.calls.empty() ? nullptr : &panel.calls.back();
    }

    SceneTestData data;
    qmxcore::CInputSystem& input = *data.core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CCamera camera{&data.core};
    qmxgame::CMouseCursor cursor{&data.core};
    qmxsound::CSoundSystem* sounds = nullptr;
    CCursorPanel panel{&data.core, nullptr};
    CPortalEpisod episod;
    CPortalLevel level{&data.core, episod};
};

TEST_F(LevelPortals, SetHoldsTheFirstCameraPointOfEachPortalRecord) {
    // "path_alias" names the path's record too, with a camera point of its own: the first
    // entry stays. "gate" has no camera point, "crate" no click mesh at all.
    EXPECT_EQ(level.GetPortals(), (std::map<int, int>{{kPath, kPathCamera}}));
    EXPECT_TRUE(level.GetPortalEffects().empty());
}

TEST_F(LevelPortals, SetIsTheSameFromTheTwin) {
    std::vector<uint8_t> bytes;
    std::wstring problem;
    ASSERT_TRUE(BuildBackTwin(&data.core, kQuay, bytes, problem)) << qmxcore::ToUtf8(problem);
    data.WriteLevelFile("portal_quay.dat", std::string(bytes.begin(), bytes.end()));
    AllLoadedFromDat = 1;
    CBaseLevel twin(&data.core);
    ASSERT_EQ(twin.Init(kQuay), 1);
    EXPECT_EQ(AllLoadedFromDat, 1) << "the twin was read";
    EXPECT_EQ(twin.IsForceXml(), 0);
    EXPECT_EQ(twin.GetPortals(), level.GetPortals());
    // A failed load leaves no set behind.
    data.WriteLevelFile("portal_quay.dat", std::string(bytes.begin(), bytes.end() - 3));
    data.RemoveLevelFile("portal_quay.xml");
    EXPECT_EQ(twin.Init(kQuay), 0);
    EXPECT_TRUE(twin.GetPortals().empty());
}

TEST_F(LevelPortals, EntryActivatesTheOpenPortalsAndHidesTheCameraPoints) {
    Open(L"gate");
    OpenPath();
    Open(L"crate");
    ASSERT_EQ(level.EnterBack(1), 1);
    // Logic-file order, not the order they were opened in; the crate has no click mesh.
    EXPECT_EQ(level.GetPortalEffects(), (std::vector<int32_t>{kPath, kGate}));
    EXPECT_EQ(Record(kCrate).State, 1);
    EXPECT_EQ(Record(kPathCamera).Visible, 0);
    EXPECT_EQ(Record(kPathCamera).Clickable, 0);
    // Hidden for the visit only: nothing of it is saved.
    int saved = -1;
    EXPECT_FALSE(CurrentUser.GetBackVisible(kQuayName, L"", L"TPOC_path", saved));
    // A second entry starts from an empty list.
    ASSERT_EQ(level.EnterBack(0), 1);
    EXPECT_EQ(level.GetPortalEffects(), (std::vector<int32_t>{kPath, kGate}));
}

TEST_F(LevelPortals, CursorShowsOnlyOverActivePortals) {
    struct SCase {
        const char* what;
        int record;
        bool portalCursor;
    };
    OpenPath();
    Open(L"gate");
    Open(L"crate");
    ASSERT_EQ(level.EnterBack(0), 1);
    const SCase cases[] = {
        {"with a camera point", kPath, true},
        {"without a camera point", kGate, true},
        {"closed at entry", kShed, false},
        {"without a click mesh", kCrate, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        panel.calls.clear();
        level.OnCursorObject(L"portal", c.record);
        if (!c.portalCursor) {
            EXPECT_TRUE(panel.calls.empty());
            continue;
        }
        ASSERT_EQ(panel.calls.size(), 1u);
        EXPECT_EQ(panel.calls[0].mode, 6);
        // The portal's model on the cursor, pointing at its click mesh.
        EXPECT_EQ(panel.calls[0].object, Record(c.record).Object);
        EXPECT_EQ(panel.calls[0].target, Record(c.record).TMesh);
    }
    // The pointer over the gate goes the same way.
    panel.calls.clear();
    Frame(kGateX, kGateY);
    ASSERT_NE(LastCursor(), nullptr);
    EXPECT_EQ(LastCursor()->mode, 6);
    // A region object's cursor is mode 4.
    panel.calls.clear();
    level.OnCursorObject(L"region", kShed);
    ASSERT_EQ(panel.calls.size(), 1u);
    EXPECT_EQ(panel.calls[0].mode, 4);
}

TEST_F(LevelPortals, OpenAndDeleteCommandsActivateAndRetireAPortal) {
    ASSERT_EQ(level.EnterBack(0), 1);
    panel.calls.clear();
    Frame(kShedX, kShedY);
    EXPECT_FALSE(panel.HasMode(6)) << "closed: not even picked";

    Open(L"shed");
    EXPECT_EQ(level.GetPortalEffects(), std::vector<int32_t>{kShed});
    EXPECT_EQ(Record(kShed).Visible, 1);
    EXPECT_EQ(Record(kShed).Clickable, 1);
    EXPECT_EQ(Record(kShed).State, 1);
    int saved = -1;
    ASSERT_TRUE(CurrentUser.GetBackState(kQuayName, L"S_net_shed", L"TPO_shed", saved));
    EXPECT_EQ(saved, 1);
    Frame(kShedX, kShedY);
    ASSERT_NE(LastCursor(), nullptr);
    EXPECT_EQ(LastCursor()->mode, 6);
    // Opening twice keeps one entry.
    Open(L"shed");
    EXPECT_EQ(level.GetPortalEffects(), std::vector<int32_t>{kShed});

    level.DeleteSimpleObject(L"portal", L"shed");
    EXPECT_TRUE(level.GetPortalEffects().empty());
    EXPECT_EQ(Record(kShed).State, 3);
    ASSERT_TRUE(CurrentUser.GetBackState(kQuayName, L"S_net_shed", L"TPO_shed", saved));
    EXPECT_EQ(saved, 3);
    // An unknown portal changes nothing.
    level.OpenSimpleObject(L"portal", L"nowhere", L"", 0);
    level.DeleteSimpleObject(L"portal", L"nowhere");
    EXPECT_TRUE(level.GetPortalEffects().empty());
}

TEST_F(LevelPortals, ClickThroughAPortal) {
    struct SCase {
        const char* what;
        float x, y;
        const wchar_t* name;
        bool leaves;
        bool zooming;
        int cameraAnswer;
        bool sound;
        bool cameraRun;
        bool flies;
    };
    const SCase cases[] = {
        {"leaving by the path", kPathX, kPathY, L"path", true, false, 1, true, true, true},
        {"actions that do not leave", kPathX, kPathY, L"path", false, false, 1, false, false,
         false},
        {"leaving while the view zooms", kPathX, kPathY, L"path", true, true, 1, true, false,
         false},
        {"camera action refused", kPathX, kPathY, L"path", true, false, 0, true, true, false},
        {"leaving by a portal without camera point", kGateX, kGateY, L"gate", true, false, 1, true,
         false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPath();
        Open(L"gate");
        ASSERT_EQ(level.EnterBack(0), 1);
        sounds->StopAll();
        sounds->Update();
        episod.runs.clear();
        level.actions.clear();
        episod.leaving = false;
        level.leaveOnClick = c.leaves;
        const std::wstring camera = std::wstring(L"beg_camera_portal_") + c.name;
        episod.answers[camera] = c.cameraAnswer;
        if (c.zooming) {
            ASSERT_TRUE(level.ZoomTo({100.0f, 0.0f, 100.0f}, 2.0f, 2.0f, 1.0f, 1));
        }
        panel.calls.clear();

        Frame(c.x, c.y, true);
        EXPECT_EQ(level.Ran(std::wstring(L"mc_portal_") + c.name), 1);
        EXPECT_EQ(sounds->IsPlaying(kPortalSound), c.sound);
        EXPECT_EQ(episod.Ran(camera), c.cameraRun ? 1 : 0);
        if (c.flies) {
            EXPECT_EQ(level.GetZoomState(), 1);
            EXPECT_FLOAT_EQ(level.GetTargetZoom(), 1.5f);
            EXPECT_FLOAT_EQ(level.GetTargetFrameScale(), 1.5f);
            for (int frame = 0; frame < 100 && level.GetZoomState() == 1; ++frame)
                level.UpdateZoom(0.05f, 1);
            const qmxmath::Vec3 point = Record(kPathCamera).TMesh->GetPosition3D();
            EXPECT_NEAR(level.GetZoomPosition().x, point.x, 0.01f);
            EXPECT_NEAR(level.GetZoomPosition().z, point.z, 0.01f);
        } else if (!c.zooming) {
            EXPECT_EQ(level.GetZoomState(), 0);
        }
        // Leaving puts the cursor back to the plain one as the last thing.
        ASSERT_NE(LastCursor(), nullptr);
        EXPECT_EQ(LastCursor()->mode == 0, c.leaves);
        level.CancelZoom();
        level.ResetZoom();
    }
}

TEST_F(LevelPortals, PortalOpenedDuringAVisitKeepsTheStandardMeshInPlace) {
    // The quay's slip lies under the panel: the entry swaps in the standard mesh, lifted
    // above the others and shifted for a screen taller than the layout's.
    Height2D = 960.0f;
    ASSERT_EQ(level.EnterBack(0), 1);
    const int slip = level.FindTriangleIndex(L"TPO_slip");
    ASSERT_GE(slip, 0);
    ASSERT_NE(Record(slip).TMesh, nullptr);
    const qmxmath::Vec3 placed = Record(slip).TMesh->GetPosition3D();
    EXPECT_FLOAT_EQ(placed.y, 1000.0f);

    // Opened now, the record is put back to its mesh transform: the standard mesh must not
    // fall back to the file's place.
    Open(L"slip");
    const qmxmath::Vec3 opened = Record(slip).TMesh->GetPosition3D();
    EXPECT_FLOAT_EQ(opened.x, placed.x);
    EXPECT_FLOAT_EQ(opened.y, placed.y);
    EXPECT_FLOAT_EQ(opened.z, placed.z);

    // A portal with its own mesh stays where its file puts it.
    const int gate = level.FindTriangleIndex(L"TPO_gate");
    ASSERT_GE(gate, 0);
    ASSERT_NE(Record(gate).TMesh, nullptr);
    const qmxmath::Vec3 own = Record(gate).TMesh->GetPosition3D();
    Open(L"gate");
    const qmxmath::Vec3 gateOpened = Record(gate).TMesh->GetPosition3D();
    EXPECT_FLOAT_EQ(gateOpened.y, own.y);
    EXPECT_FLOAT_EQ(gateOpened.z, own.z);
    EXPECT_NE(gateOpened.y, 1000.0f);
    Height2D = 768.0f;
}

// On a 1280 x 800 window the ways up to the lamp room, into and through the lift, down the
// boathouse's slipway and into the rock pools' pile are clicked where the player sees them:
// the middle of each way's picture lies in its click mesh, its own and not the standard one
// swapped in at the screen's foot (where the panel opens).
TEST_F(LevelPortals, TheWaysToTheChaptersEndTakeClicksWhereTheyAreDrawn) {
    struct SWay {
        const wchar_t* scene;
        const wchar_t* portal;
        const wchar_t* picture;
        // The picture fills its rectangle: the click area is that rectangle, no more.
        bool filled = false;
    };
    const SWay ways[] = {
        {L"Back_Wharf.xml", L"lighthouse_path", L"S_lighthouse_path_picture"},
        {L"Back_LampRoom.xml", L"wharf_stairs", L"S_wharf_stairs_picture"},
        {L"Back_LampRoom.xml", L"lift_door", L"S_lift_door_picture"},
        {L"Back_7.xml", L"B7BackLamp", L"S_B7BackLamp_picture"},
        {L"Back_7.xml", L"B7Back8", L"S_B7Back8_picture"},
        {L"Back_7.xml", L"B7Back4", L"S_B7Back4_picture"},
        {L"Back_19.xml", L"B19Lift", L"S_B19Lift_picture"},
        {L"Back_34.xml", L"B34Lift", L"S_B34Lift_picture"},
        {L"Back_Boathouse.xml", L"pools_slipway", L"S_pools_slipway_picture", true},
        {L"Back_RockPools.xml", L"pools_pile", L"S_pools_pile_picture", true},
    };
    Height2D = 800.0f;
    for (const SWay& way : ways) {
        SCOPED_TRACE(qmxcore::ToUtf8(std::wstring(way.scene) + L" " + way.portal));
        CBaseLevel scene(&data.core);
        ASSERT_EQ(scene.Init(std::wstring(L"Data\\Level\\") + way.scene), 1);
        scene.SetName(way.scene);
        ASSERT_EQ(scene.Load(1), 1);
        CurrentUser.LogicSaveInfo.SadanieInfos[way.scene];
        ASSERT_EQ(scene.AttachEpisode(&episod, nullptr), 1);
        ASSERT_EQ(scene.EnterBack(0), 1);
        const int record = scene.FindTriangleIndex(std::wstring(L"TPO_") + way.portal);
        ASSERT_GE(record, 0);
        const qmxgame::CTriangleObject3D* mesh = scene.GetRenderObjects()[record].TMesh;
        ASSERT_NE(mesh, nullptr);
        const auto* picture =
            dynamic_cast<const qmxgame::CBaseGeometryObject*>(scene.GetObject(way.picture));
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(mesh->GetPosition3D().y, 1000.0f) << "the standard mesh took the way's place";
        EXPECT_TRUE(mesh->PickOrthoPointY(picture->GetPosition3D()))
            << "the middle of the way's picture takes no click";
        const auto* model = dynamic_cast<const qmxgame::CStaticObject3D*>(picture);
        if (!way.filled || model == nullptr)
            continue;
        const qmxmath::AABBox3 drawn = model->GetAABBox(1);
        const qmxmath::Vec3 at = model->GetPosition3D();
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const qmxmath::Vec3& p : mesh->GetWorldTriangles()) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.z);
            top = std::max(top, p.z);
        }
        EXPECT_NEAR(left, drawn.min.x + at.x, 1.0f);
        EXPECT_NEAR(right, drawn.max.x + at.x, 1.0f);
        EXPECT_NEAR(bottom, drawn.min.z + at.z, 1.0f);
        EXPECT_NEAR(top, drawn.max.z + at.z, 1.0f);
    }
    Height2D = 768.0f;
}

// The harbour master's and the chapel's puzzles: each way back keeps its arrow in the scene
// while the pointer carries the way's sign, and the arrow's middle still takes the click.
TEST_F(LevelPortals, ThePuzzlesWaysBackKeepTheirPictureUnderTheSign) {
    const std::pair<const wchar_t*, const wchar_t*> ways[] = {
        {L"Back_12_MG17.xml", L"b12_exit"}, {L"Back_27_MG1.xml", L"b27_exit"},
        {L"Back_32_MG2.xml", L"b32_exit"},  {L"Back_33_MG2.xml", L"b33_exit"},
        {L"Back_36_MG.xml", L"b36_exit"},   {L"Back_39_MG.xml", L"b39_exit"},
        {L"Back_50_MG1.xml", L"b50_exit"},  {L"Back_55_MG7.xml", L"b55_exit"},
    };
    for (const auto& [file, portal] : ways) {
        SCOPED_TRACE(qmxcore::ToUtf8(std::wstring(file) + L" " + portal));
        CBaseLevel scene(&data.core);
        ASSERT_EQ(scene.Init(std::wstring(L"Data\\Level\\") + file), 1);
        scene.SetName(file);
        ASSERT_EQ(scene.Load(1), 1);
        const std::wstring sign = std::wstring(L"S_") + portal;
        const auto* picture =
            dynamic_cast<const qmxgame::CBaseGeometryObject*>(scene.GetObject(sign + L"_picture"));
        ASSERT_NE(picture, nullptr) << "the way's arrow would follow the pointer";
        EXPECT_NE(scene.GetObject(sign), nullptr);
        EXPECT_NE(scene.FindObjectIndex(sign), scene.FindObjectIndex(sign + L"_picture"));
        const int record = scene.FindTriangleIndex(std::wstring(L"TPO_") + portal);
        ASSERT_GE(record, 0);
        EXPECT_EQ(record, scene.FindObjectIndex(sign)) << "the sign is not the way's record";
        const qmxgame::CTriangleObject3D* mesh = scene.GetRenderObjects()[record].TMesh;
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->PickOrthoPointY(picture->GetPosition3D()))
            << "the middle of the way's arrow takes no click";
    }
}

TEST_F(LevelPortals, ReleaseForgetsThePortals) {
    OpenPath();
    ASSERT_EQ(level.EnterBack(0), 1);
    ASSERT_FALSE(level.GetPortalEffects().empty());
    level.Release();
    EXPECT_TRUE(level.GetPortals().empty());
    EXPECT_TRUE(level.GetPortalEffects().empty());
}

}  // namespace
