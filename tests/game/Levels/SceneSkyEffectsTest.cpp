// The effects that move, sway and flash models inside a scene: the models of the flip-book
// loop, the path, the tree, the lightning and the discharges are drawn once, by the effect; the
// AnimModelLoop, AnimationList and MoveSpline rows reach the real classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ActionTestScene.h"
#include "Levels/BaseBack.h"
#include "Objects/Derevo.h"
#include "Objects/MolniiElektr.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "SceneTestData.h"
#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"

namespace scene_sky_effects_test {

using testing_support::SceneTestData;

// Every render object of the test scene by name. The plain names are models; the A_ names are the
// rows that the anim file's NameObj values attach their effects to. A name spelled differently in
// the two files leaves its effect without a row, and Effect() then has nothing to return.
constexpr const char* kSkyScene = R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="sky_effects.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject>
    <Object NameModel="Fan01"/><Object NameModel="Fan02"/><Object NameModel="Fan03"/>
    <Object NameModel="Fan04"/><Object NameModel="Gull"/><Object NameModel="Trunk"/>
    <Object NameModel="Branch_Near"/><Object NameModel="Branch_Far"/>
    <Object NameModel="Branch_Tip"/><Object NameModel="Sky"/><Object NameModel="Bolt1"/>
    <Object NameModel="Spark1"/><Object NameModel="Glow"/><Object NameModel="Fan"/>
    <Object NameModel="A_loop"/><Object NameModel="A_gull"/><Object NameModel="A_tree"/>
    <Object NameModel="A_sky"/><Object NameModel="A_sparks"/><Object NameModel="A_list"/>
  </RenderObject>
</Level>
)";

// One effect of each kind, each hung on its A_ row. The loop's CountKadr of 4 matches the models
// Fan01 to Fan04. The tree is nested two deep, Trunk over Branch_Near over Branch_Tip, so the draw
// counts also cover a child of a child. Plain Fan belongs to the clip list alone.
constexpr const char* kSkyAnim = R"(<?xml version="1.0"?>
<Objects>
  <Object Type="ANIM_MODEL_LOOP" NameObj="A_loop">
    <Properties NameModel="Fan" CountKadr="4" CountKadrSek="4"/></Object>
  <Object Type="MOVE_SPLINE" NameObj="A_gull"><Properties>
    <Model Model="Gull" Spline="Climb"/><Move TimeMove="1" Rand="0" TimeStop1="0" TimeStop2="0"/>
  </Properties></Object>
  <Object Type="DEREVO" NameObj="A_tree"><Properties><Korni><Koren NameModel="Trunk">
    <Child NameModel="Branch_Near"><Child NameModel="Branch_Tip"/></Child>
    <Child NameModel="Branch_Far"/></Koren></Korni></Properties></Object>
  <Object Type="MOLNIA" NameObj="A_sky"><Properties>
    <BaseProperties Time1="9" Time2="9"/><Obj Model="Sky"/><Obj Model="Bolt1" IsMoln="1"/>
  </Properties></Object>
  <Object Type="MOLNII_ELEKTR" NameObj="A_sparks"><Properties koef_rand="0">
    <Molniya NameModel="Spark1"/><Zasvet NameModel="Glow"/></Properties></Object>
  <Object Type="MODEL_ANIMATOIN_LIST" NameObj="A_list"><Properties>
    <Model NameModel="Fan"/><Anim Name="hop" File="sky_scene_clips.xml" Click="2"/>
  </Properties></Object>
</Objects>
)";

// The file that A_list names in its File attribute. It holds a single clip, hop, so the first and
// only valid clip index is 0.
constexpr const char* kSkyClips = R"(<?xml version="1.0"?>
<Animations Model="sky_effects.qmxm">
  <Clip Name="hop" Mesh="Gull" Duration="1.0"><Key Time="0" Z="0"/><Key Time="1" Z="5"/></Clip>
</Animations>
)";

// A real scene loaded from the three XML texts above, on a null device that records draws instead
// of showing them. Tests read the results in two ways: the state of an effect object found by row
// name, and the number of recorded draws of a model.
class SceneSkyEffectsTest : public ::testing::Test {
protected:
    // The files have to be on disk and the device ready before the scene loads, because loading
    // reads both. A failed ASSERT here keeps the test body from running on a half-built scene.
    void SetUp() override {
        namespace fs = std::filesystem;
        // The target folder already exists, since the SceneTestData constructor fills Data/Models
        // first.
        const fs::path models = fs::path(LW_FIXTURES_DIR) / "models";
        for (const char* file :
             {"sky_effects.qmxm", "sky_effects.qmxp", "red.png", "green.png", "blue.png"})
            fs::copy_file(models / file, fs::path(data.temp.Path()) / "Data/Models" / file,
                          fs::copy_options::overwrite_existing);
        data.temp.Write("Data/Animation/sky_scene_clips.xml", kSkyClips);
        data.WriteLevelFile("sky_scene.xml", kSkyScene);
        // Init below is given only sky_scene.xml; this companion is tied to it by the shared stem
        // with _anim added.
        data.WriteLevelFile("sky_scene_anim.xml", kSkyAnim);
        data.core.GetRenderSystem()->Init(data.core.GetWindowSystem(), qmxcore::SDeviceParams{});
        // The cast gives null for any other kind of device, which the ASSERT catches before
        // recording is switched on.
        device =
            dynamic_cast<qmxnull::CNullRenderDevice*>(data.core.GetRenderSystem()->GetDevice());
        ASSERT_NE(device, nullptr);
        device->SetRecording(true);
        // A fixed seed set before loading, so random numbers drawn by the effects, while loading
        // or later, repeat from run to run.
        qmxcore::SeedRandom(5);
        ASSERT_EQ(scene.Init(L"Data\\Level\\sky_scene.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
    }
    // Gives null both when the row has no object and when its object is of another class, so a
    // non-null result proves the type too. The index is used as found: pass only names listed in
    // the scene XML.
    template <class T>
    T* Effect(const wchar_t* name) {
        return dynamic_cast<T*>(scene.GetRenderObjects()[scene.FindObjectIndex(name)].Object);
    }
    // Empties the record, renders with both arguments and counts over the two together, so a model
    // drawn once by the scene and once by an effect gives 2. No time passes here: effects are
    // drawn in the state the last update left.
    int DrawsOf(const std::wstring& model) {
        device->ClearDraws();
        scene.RenderObjects(0);
        scene.RenderObjects(1);
        const std::vector<qmxnull::SDrawRecord>& draws = device->GetDraws();
        return static_cast<int>(std::count_if(draws.begin(), draws.end(),
                                              [&](const auto& d) { return d.what == model; }));
    }
    // Wraps the row in an action named a and runs only its first command, so pass one row at a
    // time. A failed ASSERT leaves this helper, not the calling test.
    void Execute(const std::string& xml) {
        TActionMap actions = action_test::ParseActions("<Action Name=\"a\">" + xml + "</Action>");
        ASSERT_EQ(actions.count(L"a"), 1u);
        ASSERT_FALSE(actions.at(L"a").Commands.empty());
        scene.ExecuteCommand(actions.at(L"a").Commands.front(), RUN_NORMAL, 1);
    }

    // Must stay above scene, which takes the address of its core: members are built in this order
    // and destroyed in reverse, so the scene is gone before the core is.
    SceneTestData data;
    qmxnull::CNullRenderDevice* device = nullptr;
    CBaseBack scene{&data.core};
};

TEST_F(SceneSkyEffectsTest, TheModelsOfTheFiveEffectsAreDrawnOnceByThem) {
    ASSERT_NE(Effect<CROAnimModelLoop>(L"A_loop"), nullptr);
    ASSERT_NE(Effect<CROMoveSpline>(L"A_gull"), nullptr);
    ASSERT_NE(Effect<CDerevo>(L"A_tree"), nullptr);
    auto* sky = Effect<CROMolnia>(L"A_sky");
    auto* sparks = Effect<CMolniiElektr>(L"A_sparks");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sparks, nullptr);
    // A null object means the scene itself has nothing to draw for this model; the counts below
    // then show that the effect draws it.
    for (const wchar_t* name : {L"Fan01", L"Fan02", L"Gull", L"Trunk", L"Branch_Tip", L"Sky",
                                L"Bolt1", L"Spark1", L"Glow"}) {
        EXPECT_EQ(scene.GetRenderObjects()[scene.FindObjectIndex(name)].Object, nullptr)
            << qmxcore::ToUtf8(name);
    }
    // DrawsOf never updates, so the lightning and the discharge are first brought by hand to a
    // moment at which their models show.
    sky->SetTimer(0.3f);
    sparks->Start(true);
    sparks->Update(0.1f);
    for (const wchar_t* name : {L"Fan01", L"Gull", L"Trunk", L"Branch_Near", L"Branch_Far",
                                L"Branch_Tip", L"Sky", L"Bolt1", L"Spark1", L"Glow"})
        EXPECT_EQ(DrawsOf(name), 1) << qmxcore::ToUtf8(name);
    // The clip list names no models to the scene: its resting model is the scene's too.
    EXPECT_NE(scene.GetRenderObjects()[scene.FindObjectIndex(L"Fan")].Object, nullptr);
}

TEST_F(SceneSkyEffectsTest, RunRowsReachTheRealEffects) {
    auto* loop = Effect<CROAnimModelLoop>(L"A_loop");
    ASSERT_NE(loop, nullptr);
    // par_i1 of 1 runs the loop backwards, hence direction -1.
    Execute(R"(<Run Type="AnimModelLoop" par1="A_loop" par_i1="1"/>)");
    EXPECT_EQ(loop->GetDirection(), -1);
    EXPECT_EQ(loop->GetPlayState(), CROAnimModelLoop::kStatePlaying);
    Execute(R"(<Stop Type="AnimModelLoop" par1="A_loop" par_i1="1"/>)");
    EXPECT_EQ(loop->GetPlayState(), CROAnimModelLoop::kStateStopped);

    auto* list = Effect<CROModelAnimatoinList>(L"A_list");
    ASSERT_NE(list, nullptr);
    Execute(R"(<Run Type="AnimationList" par1="A_list"/>)");
    EXPECT_EQ(list->GetCurrentClip(), 0);

    auto* gull = Effect<CROMoveSpline>(L"A_gull");
    ASSERT_NE(gull, nullptr);
    // The row names no known object, yet the run itself still takes hold: par_i1 of 1 gives
    // kRunOnce from point 0.
    Execute(R"(<Run Type="MoveSpline" par1="A_gull" par2="S_nowhere" par_i1="1"/>)");
    EXPECT_EQ(gull->GetCarried(), nullptr) << "no object to carry: nothing changes";
    EXPECT_EQ(gull->GetRunState(), CROMoveSpline::kRunOnce);
    EXPECT_EQ(gull->GetPointIndex(), 0);
    // With a name that does exist, the carried object is the very one the scene holds for A_loop.
    Execute(R"(<Run Type="MoveSpline" par1="A_gull" par2="A_loop" par_i1="2"/>)");
    EXPECT_EQ(gull->GetCarried(), loop);
    Execute(R"(<Stop Type="MoveSpline" par1="A_gull" par_i1="1"/>)");
    EXPECT_EQ(gull->GetRunState(), CROMoveSpline::kRunStopped);
}

}  // namespace scene_sky_effects_test
