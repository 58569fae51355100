// The keyframe animation played on a driven clock: the play modes, the frame index and its
// weight, rotation, alpha, data that must neither hang nor leave its tables, and what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../Levels/ActionTestScene.h"
#include "Levels/BaseBack.h"
#include "MaxAnimFixture.h"
#include "Objects/HeldModel.h"
#include "qmxcore/Mesh.h"
#include "qmxgame/StaticObject3D.h"

namespace max_anim_play_test {

using max_anim_test::Animation;
using max_anim_test::FloatController;
using max_anim_test::MaxAnimTest;
using max_anim_test::Node;
using qmxmath::Vec3;

// Five samples at x = 0 … 4, ten a second (0.4 s); the last one turned towards +X.
std::string Walk(const std::string& controllers = "") {
    // The node has five samples at 10 frames a second, so it lasts (5 - 1) / 10 = 0.4 s. Reading
    // swaps Y and Z: the exported direction "0 1 0" becomes (0, 0, 1), while the last sample's "1
    // 0 0" stays (1, 0, 0). X is untouched by the swap, which lets the tests compare it directly,
    // with x equal to ten times the time. Controllers go inside the same node, so their names have
    // to start with "N ".
    return Animation(R"(<Node name="N" parentNode="Scene Root"><Samples count="5">
<S v="0 0 0 0 1 0 0 0 1 0 0 0"/><S v="0 0 0 0 1 0 0 0 1 1 0 0"/><S v="0 0 0 0 1 0 0 0 1 2 0 0"/>
<S v="0 0 0 0 1 0 0 0 1 3 0 0"/><S v="0 0 0 1 0 0 0 0 1 4 0 0"/></Samples>)" +
                     controllers + "</Node>\n");
}

// Runs the five-sample walk on the green sprite. Walker writes walk.xml again on each call and
// then loads node N from it, so controllers given to one call do not carry over to the next.
// `more` ends up as attributes of the Anim element, not of Properties.
class MaxAnimPlayTest : public MaxAnimTest {
protected:
    std::unique_ptr<CMaxAnim> Walker(const std::string& more = "",
                                     const std::string& controllers = "") {
        WriteAnim("walk.xml", Walk(controllers));
        return Loaded("walk.xml", "N", more);
    }
    // Reads the target, which is the effect's own model until SetModel hands over another object.
    static Vec3 Position(const CMaxAnim& effect) { return effect.GetTarget()->GetPosition3D(); }
};

TEST_F(MaxAnimPlayTest, PlayOnceEndsStoppedInTheFirstPoseAndUndrawn) {
    // AlwaysVisible changes only what is drawn while stopped: one draw instead of none. States and
    // poses are the same in both rounds.
    for (const bool always : {false, true}) {
        SCOPED_TRACE(always ? "AlwaysVisible" : "plain");
        auto effect = Walker(always ? R"(AlwaysVisible="1")" : "");
        ASSERT_NE(effect->GetTarget(), nullptr);
        EXPECT_EQ(effect->GetTarget(), effect->GetOwnModel());
        EXPECT_EQ(effect->GetState(), CMaxAnim::kStateStopped);
        EXPECT_EQ(Draws(*effect).size(), always ? 1u : 0u) << "stopped until played";

        effect->PlayAnim(0);
        EXPECT_EQ(effect->GetState(), CMaxAnim::kStateOnce);
        EXPECT_EQ(Position(*effect), (Vec3{0, 0, 0})) << "the first pose at once";
        EXPECT_EQ(effect->GetOwnModel()->GetRender2D(), 0);
        // 0.2 s at ten frames a second is frame 2, hence x = 2.
        effect->Update(0.2f);
        EXPECT_FLOAT_EQ(Position(*effect).x, 2.0f);
        EXPECT_EQ(Draws(*effect).size(), 1u);
        // The total of 0.7 s is past the 0.4 s length, so the single play finishes inside this
        // update: time returns to 0 and the target to sample 0, not to the last sample.
        effect->Update(0.5f);
        EXPECT_EQ(effect->GetState(), CMaxAnim::kStateStopped);
        EXPECT_EQ(effect->GetTime(), 0.0f);
        EXPECT_EQ(Position(*effect), (Vec3{0, 0, 0}));
        EXPECT_EQ(Draws(*effect).size(), always ? 1u : 0u);
    }
}

TEST_F(MaxAnimPlayTest, PlayAndHoldKeepsAndDrawsTheLastPose) {
    auto effect = Walker();
    // PlayAnim takes the mode as a number: 0 plays once, 1 loops and 2 plays and then holds the
    // last pose.
    effect->PlayAnim(2);
    EXPECT_EQ(effect->GetState(), CMaxAnim::kStatePlayAndHold);
    // One step of 1 s overshoots the 0.4 s length, and the pose must stop at sample 4 rather than
    // run past it. Only that sample faces +X, so the direction shows that the last sample itself
    // was applied.
    effect->Update(1.0f);
    EXPECT_EQ(effect->GetState(), CMaxAnim::kStateHold);
    EXPECT_EQ(Position(*effect), (Vec3{4, 0, 0}));
    EXPECT_EQ(effect->GetTarget()->GetDirection3D(), (Vec3{1, 0, 0}));
    effect->Update(1.0f);
    EXPECT_EQ(Position(*effect), (Vec3{4, 0, 0})) << "held";
    EXPECT_EQ(Draws(*effect).size(), 1u);
}

TEST_F(MaxAnimPlayTest, TheFrameIndexStartsAtZeroAndEndsOnTheFrameBeforeWithWeightOne) {
    auto effect = Walker();
    effect->PlayLoop();
    EXPECT_EQ(effect->GetCurrentPosition(), (Vec3{0, 0, 0})) << "time 0: frame 0";
    // The times add up to 0.1, 0.15, 0.3, 0.35 and 0.4 s. At 0.15 s the position is halfway
    // between samples 1 and 2, so x = 1.5. A time that falls exactly on a frame may be weight 1 of
    // the frame before or weight 0 of the frame itself; both give the same x. The last step has to
    // count as reaching the end, since otherwise x would be close to 4 instead of 0.
    const struct {
        float dt;
        float x;
    } steps[] = {{0.1f, 1.0f}, {0.05f, 1.5f}, {0.15f, 3.0f}, {0.05f, 3.5f}, {0.05f, 0.0f}};
    for (const auto& step : steps) {
        effect->Update(step.dt);
        EXPECT_NEAR(effect->GetCurrentPosition().x, step.x, 1e-4f) << effect->GetTime();
    }
    EXPECT_EQ(effect->GetState(), CMaxAnim::kStateLoop) << "wrapped at 0.4 s";
}

TEST_F(MaxAnimPlayTest, RotateZeroLeavesTheDirectionAndGoToEndSetsIt) {
    // With Rotate 0 the samples move the target but do not turn it during play.
    auto effect = Walker(R"(Rotate="0")");
    EXPECT_EQ(effect->GetRotate(), 0);
    effect->PlayLoop();
    // 0.35 s is halfway from sample 3, facing +Z, to sample 4, facing +X. The direction would
    // already have begun to turn if rotation were applied, so an exact (0, 0, 1) proves it was
    // left alone.
    effect->Update(0.35f);
    EXPECT_NEAR(Position(*effect).x, 3.5f, 1e-4f);
    EXPECT_EQ(effect->GetTarget()->GetDirection3D(), (Vec3{0, 0, 1}));
    // GoToEnd applies the last sample's direction even with Rotate 0. GetCurrentPosition still
    // gives the 3.5 worked out by the last Update, so it cannot be used to read the end pose.
    effect->GoToEnd();
    EXPECT_EQ(effect->GetState(), CMaxAnim::kStateHold);
    EXPECT_EQ(effect->GetTarget()->GetDirection3D(), (Vec3{1, 0, 0}));
    EXPECT_NEAR(effect->GetCurrentPosition().x, 3.5f, 1e-4f) << "GoToEnd leaves it";
}

TEST_F(MaxAnimPlayTest, TheTargetsAlphaIsTheEffectsTimesTheSamples) {
    // The keys lie at ticks 0 and 40, frames 0 and 4, so visibility falls in a straight line from
    // 1 to 0 and is 0.5 at frame 2.
    auto effect = Walker("", FloatController("N Visibility", {{0, 1.0f}, {4, 0.0f}}));
    effect->SetAlpha(0.5f);
    // Before any play the sample alpha counts as 1, leaving the effect's own 0.5.
    EXPECT_FLOAT_EQ(effect->GetTarget()->GetAlpha(), 0.5f);
    effect->PlayLoop();
    effect->Update(0.2f);
    EXPECT_FLOAT_EQ(effect->GetSampleAlpha(), 0.5f);
    // Effect 0.5 times sample 0.5 gives 0.25. Below, SetAlpha(1) raises the target to 0.5 at once,
    // with no Update in between, so the sample alpha has to be remembered.
    EXPECT_FLOAT_EQ(effect->GetTarget()->GetAlpha(), 0.25f);
    effect->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(effect->GetTarget()->GetAlpha(), 0.5f);
    effect->GoToEnd();
    EXPECT_FLOAT_EQ(effect->GetTarget()->GetAlpha(), 0.0f);
    // Drawn at alpha 0 it never reaches the device; with every draw sent it does.
    EXPECT_TRUE(Draws(*effect).empty());
    // The render system does the skipping, not the effect: once it is switched off, the same
    // Render call reaches the device with alpha 0.
    data.core.GetRenderSystem()->SetSkipInvisibleDraws(false);
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].alpha, 0.0f);
}

TEST_F(MaxAnimPlayTest, OddTimingNeitherHangsNorLeavesTheTable) {
    // With a single sample the length is zero, so working out a frame or wrapping the time must
    // not divide by it or look for a second sample.
    const std::string one = Animation(
        R"(<Node name="N"><Samples count="1"><S v="0 0 0 0 1 0 0 0 1 7 0 0"/></Samples></Node>)");
    // Two samples at a million frames a second last a millionth of a second. Near 1000
    // neighbouring floats are about 0.00006 apart, so taking the length off the time again and
    // again would leave it unchanged and never end. Wrapping needs another way.
    const std::string quick = Animation(
        R"(<Node name="N"><Samples count="2"><S v="0 0 0 0 1 0 0 0 1 0 0 0"/><S v="0 0 0 0 1 0 0 0 1 1 0 0"/></Samples></Node>)",
        1000000);
    // Each case runs three updates of dt, so x belongs to 3 * dt. An x of -1 means that the exact
    // position is not predictable and only has to lie between the two samples. Backwards in a
    // loop, the time goes 0.25, 0.1 and then -0.05, which wraps to 0.35 s and x = 3.5. The speed
    // that is not a number gives 0.3 s at speed 1, so x = 3.
    const struct {
        const char* name;
        std::string file;
        std::string anim;
        int play;
        float dt;
        int state;
        float x;
    } cases[] = {
        {"a loop of one sample shows it", one, "", 1, 1.0f, CMaxAnim::kStateLoop, 7.0f},
        {"once with one sample", one, "", 0, 0.0f, CMaxAnim::kStateStopped, 7.0f},
        {"a loop of a millionth of a second", quick, "", 1, 1000.25f, CMaxAnim::kStateLoop, -1.0f},
        {"backwards in a loop wraps from the end", Walk(), R"(Speed="-1")", 1, 0.15f,
         CMaxAnim::kStateLoop, 3.5f},
        {"backwards once stays on the first sample", Walk(), R"(Speed="-1")", 0, 3.0f,
         CMaxAnim::kStateOnce, 0.0f},
        {"a speed that is not a number plays at 1", Walk(), R"(Speed="nan")", 1, 0.1f,
         CMaxAnim::kStateLoop, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAnim("odd.xml", c.file);
        auto effect = Loaded("odd.xml", "N", c.anim);
        effect->PlayAnim(c.play);
        for (int frame = 0; frame < 3; ++frame)
            effect->Update(c.dt);
        EXPECT_EQ(effect->GetState(), c.state);
        // The time is held to the range only for loops; the cases played once are judged by state
        // and position.
        if (c.state == CMaxAnim::kStateLoop) {
            EXPECT_GE(effect->GetTime(), 0.0f);
            EXPECT_LE(effect->GetTime(), std::max(effect->GetDuration(), 0.0f));
        }
        if (c.x >= 0.0f) {
            EXPECT_NEAR(Position(*effect).x, c.x, 1e-3f);
        } else {
            EXPECT_TRUE(Position(*effect).x >= 0.0f && Position(*effect).x <= 1.0f);
        }
    }
}

TEST_F(MaxAnimPlayTest, ModelHandOverStopAndAPoseKeptWhenAlwaysVisible) {
    // AlwaysVisible matters only for the StopAnim at the end; the hand-over does not depend on it.
    auto effect = Walker(R"(AlwaysVisible="1")");
    qmxgame::CStaticObject3D* own = effect->GetOwnModel();
    effect->SetModel(nullptr);
    EXPECT_EQ(effect->GetTarget(), own) << "no object: nothing changes";

    qmxgame::CStaticObject3D other(&data.core);
    ASSERT_EQ(other.LoadModel(L"three_sprites.qmxm", L"Sprite_Red", 8, 0), 1);
    // Taken before the hand-over, so that a later change shows if the effect still poses its own
    // model.
    const Vec3 ownAt = own->GetPosition3D();
    effect->SetModel(&other);
    EXPECT_EQ(effect->GetTarget(), &other);
    EXPECT_EQ(other.GetRender2D(), 0);
    effect->PlayLoop();
    effect->Update(0.3f);
    EXPECT_FLOAT_EQ(other.GetPosition3D().x, 3.0f);
    EXPECT_EQ(own->GetPosition3D(), ownAt) << "the own model is no longer posed";
    // The draw carries the red sprite's name, so the effect draws its target in place of its own
    // model.
    std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].what, L"Sprite_Red");

    // Stopping puts the target back at sample 0 because the effect stays visible while stopped.
    // Without AlwaysVisible the target keeps the pose it had, as the scene test below shows.
    effect->StopAnim();
    EXPECT_EQ(effect->GetState(), CMaxAnim::kStateStopped);
    EXPECT_EQ(other.GetPosition3D().x, 0.0f) << "always visible: back in the first pose";
    EXPECT_EQ(Draws(*effect).size(), 1u);
}

// --- what is drawn ---

TEST_F(MaxAnimPlayTest, AScrollingTextureSetsItsTransformForTheDrawAndResetsIt) {
    // At frame 2 of 4 the offsets are U = 0.5 and V = 0.25. They go into the third row of the
    // matrix, V with its sign turned, so the expected values are 0.5 and -0.25.
    auto effect = Walker("", FloatController("N U Offset", {{0, 0.0f}, {4, 1.0f}}) +
                                 FloatController("N V Offset", {{0, 0.0f}, {4, 0.5f}}));
    effect->PlayLoop();
    effect->Update(0.2f);
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].textureTransformFlags, 2u);
    EXPECT_FLOAT_EQ(draws[0].textureTransform(2, 0), 0.5f);
    EXPECT_FLOAT_EQ(draws[0].textureTransform(2, 1), -0.25f);
    EXPECT_EQ(draws[0].textureTransform(0, 0), 1.0f);
    // The transform and its flags are device state shared by later draws. If they were left set,
    // whatever is drawn next would have its texture shifted too.
    qmxcore::CRenderSystem& render = *data.core.GetRenderSystem();
    EXPECT_EQ(render.GetTransform(qmxcore::kTransformTexture0), qmxmath::Mat4::Identity());
    EXPECT_EQ(render.GetTextureStageState(0, qmxcore::kTssTextureTransformFlags), 0u);

    // Without offset controllers the texture transform is never switched on.
    auto still = Walker();
    still->PlayLoop();
    const std::vector<qmxnull::SDrawRecord> plain = Draws(*still);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].textureTransformFlags, 0u);
}

TEST_F(MaxAnimPlayTest, AnOverlayPassDrawsAtSampleTimesEffectTimesOverlayAlpha) {
    // Declared ahead of the effects that take it as their target, so it outlives each of them.
    qmxgame::CStaticObject3D other(&data.core);
    ASSERT_EQ(other.LoadModel(L"three_sprites.qmxm", L"Sprite_Red", 8, 0), 1);
    // The expected alphas are written as sample times effect times overlay. Visibility at 0.2 s is
    // 0.5 and the effect's alpha is 0.8, so a normal pass is drawn at 0.4 and an overlay pass at
    // 0.2. After a hand-over the normal pass draws the target, but the overlay pass still draws
    // the effect's own model. An OverlayAlpha of 0.01 counts as none and leaves one normal draw.
    const struct {
        const char* name;
        std::string anim;
        bool handOver;
        std::vector<std::wstring> what;
        std::vector<std::wstring> setting;
        std::vector<float> alpha;
    } cases[] = {
        {"overlay alone",
         R"(OverlayAlpha="0.5")",
         false,
         {L"Sprite_Green"},
         {qmxcore::kSetingOverlay},
         {0.5f * 0.8f * 0.5f}},
        {"normal first",
         R"(OverlayAlpha="0.5" OverlayWithNormal="1")",
         false,
         {L"Sprite_Green", L"Sprite_Green"},
         {qmxcore::kSetingDefault, qmxcore::kSetingOverlay},
         {0.5f * 0.8f, 0.5f * 0.8f * 0.5f}},
        {"another target first",
         R"(OverlayAlpha="0.5" OverlayWithNormal="1")",
         true,
         {L"Sprite_Red", L"Sprite_Green"},
         {qmxcore::kSetingDefault, qmxcore::kSetingOverlay},
         {0.5f * 0.8f, 0.5f * 0.8f * 0.5f}},
        {"0.01 is no overlay",
         R"(OverlayAlpha="0.01")",
         false,
         {L"Sprite_Green"},
         {qmxcore::kSetingDefault},
         {0.5f * 0.8f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto effect = Walker(c.anim, FloatController("N Visibility", {{0, 1.0f}, {4, 0.0f}}));
        if (c.handOver)
            effect->SetModel(&other);
        effect->SetAlpha(0.8f);
        effect->PlayLoop();
        effect->Update(0.2f);
        std::vector<std::wstring> what;
        std::vector<std::wstring> setting;
        std::vector<float> alpha;
        for (const qmxnull::SDrawRecord& draw : Draws(*effect)) {
            what.push_back(draw.what);
            setting.push_back(draw.setting);
            alpha.push_back(draw.alpha);
        }
        EXPECT_EQ(what, c.what);
        EXPECT_EQ(setting, c.setting);
        // Has to be fatal, because the loop below indexes both lists by the same i.
        ASSERT_EQ(alpha.size(), c.alpha.size());
        for (size_t i = 0; i < alpha.size(); ++i)
            EXPECT_NEAR(alpha[i], c.alpha[i], 1e-5f) << i;
    }
}

TEST_F(MaxAnimPlayTest, TheMaskIsDrawnOnlyWhileTheAnimationShows) {
    auto effect = Walker();
    // The draws are not cleared again further down: the stopped call adds nothing, so the single
    // record belongs to the call made while playing.
    device->ClearDraws();
    effect->RenderTruncateTexture();
    EXPECT_TRUE(device->GetDraws().empty());
    effect->PlayLoop();
    effect->RenderTruncateTexture();
    ASSERT_EQ(device->GetDraws().size(), 1u);
    EXPECT_EQ(device->GetDraws()[0].setting, qmxcore::kSetingTruncate);
}

TEST_F(MaxAnimPlayTest, AVertexAnimationRewritesTheOwnModelsFirstPart) {
    // Vertex 1 moves from x = 50 at tick 0 to x = 90 at tick 40. At 100 ticks a second, 0.15 s is
    // tick 15, so x = 50 + 40 * 15 / 40 = 65. Vertex 0 has no controller and must keep its -50.
    auto effect = Walker(
        "",
        R"(<Controller name="N Vertex 1"><Keys count="2"><K t="0" v="50 50 0"/><K t="40" v="90 50 0"/></Keys></Controller>)");
    qmxcore::CSubMesh* part = effect->GetOwnModel()->GetMesh()->GetSubMesh(0);
    // Kept from before the play, since a higher version is the only sign here that the changed
    // vertices are marked for upload.
    const uint32_t version = part->GetVersion();
    effect->PlayLoop();
    effect->Update(0.15f);
    EXPECT_FLOAT_EQ(part->GetVertices()[1].x, 65.0f);
    EXPECT_EQ(part->GetVertices()[0].x, -50.0f);
    EXPECT_GT(part->GetVersion(), version) << "uploaded again";
}

TEST_F(MaxAnimPlayTest, TheInPlaceHeldModelKeepsItsOwnPlacement) {
    TiXmlDocument document;
    const std::string xml =
        R"(<Properties NameModel="Sprite_Green" FileModel="three_sprites.qmxm"/>)";
    ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
    qmxgame::CBaseGeometryObject effect(&data.core);
    // A position unlike the model's own, so that mixing up the two placements in either direction
    // would show.
    effect.SetPosition3D({5, 6, 7});
    CHeldModel held(&data.core);
    ASSERT_TRUE(held.LoadInPlace(document.RootElement(), L"", 0, 0, 9));
    // A second, plain load of the same sprite gives the placement stored in the file to compare
    // with, so no matrix has to be written out by hand.
    qmxgame::CStaticObject3D stored(&data.core);
    ASSERT_EQ(stored.LoadModel(L"three_sprites.qmxm", L"Sprite_Green", 8, 0), 1);
    EXPECT_EQ(held.Get()->GetLocationMatrix3D(), stored.GetLocationMatrix3D());
    EXPECT_EQ(effect.GetPosition3D(), (Vec3{5, 6, 7})) << "the effect untouched";
    EXPECT_EQ(held.Get()->GetRender2D(), 0);
    EXPECT_FALSE(held.Get()->GetMesh()->GetSubMesh(0)->IsSmooth());
    // Follow is given an effect standing at (5, 6, 7), yet the matrix must still match the plain
    // load: loading in place rules out following.
    held.Follow(effect);
    EXPECT_EQ(held.Get()->GetTempMatrix(), stored.GetTempMatrix()) << "nor does it follow";
}

// --- in a scene ---

constexpr const char* kScene = R"(<?xml version="1.0" encoding="utf-8"?>
<Level FileRender="Back_Wharf.qmxm" FileTriangle="Back_Wharf.qmxt">
  <RenderObject>
    <Object NameModel="S_crate_1"/>
    <Object NameModel="S_crate_2"/>
    <Object NameModel="A"/>
    <Object NameModel="B"/>
  </RenderObject>
</Level>
)";

// Plays the same animation through a loaded scene and its Run, Stop and Add commands. The
// animation and both level files must be on disk before Init and Load. Record A gets an effect on
// the green sprite; B names an animation file that does not exist, so its effect is dropped during
// loading.
class MaxAnimSceneTest : public MaxAnimPlayTest {
protected:
    void SetUp() override {
        MaxAnimPlayTest::SetUp();
        WriteAnim("walk.xml", Walk());
        data.WriteLevelFile("anim_scene.xml", kScene);
        data.WriteLevelFile("anim_scene_anim.xml", R"(<?xml version="1.0"?>
<Objects>
  <Object Type="MAX_ANIM" NameObj="A"><Properties NameModel="Sprite_Green" FileModel="three_sprites.qmxm"><Anim FileAnim="Data\Animation\walk.xml" NameAnim="N"/></Properties></Object>
  <Object Type="MAX_ANIM" NameObj="B"><Properties><Anim FileAnim="Data\Animation\gone.xml" NameAnim="N"/></Properties></Object>
</Objects>
)");
        ASSERT_EQ(scene.Init(L"Data\\Level\\anim_scene.xml"), 1);
        ASSERT_EQ(scene.Load(1), 1);
    }
    // Runs just the first command of the wrapped action. A failed ASSERT here leaves only this
    // helper, and the test carries on after the call.
    void Execute(const std::string& xml) {
        TActionMap actions = action_test::ParseActions("<Action Name=\"a\">" + xml + "</Action>");
        ASSERT_EQ(actions.count(L"a"), 1u);
        ASSERT_FALSE(actions.at(L"a").Commands.empty());
        scene.ExecuteCommand(actions.at(L"a").Commands.front(), RUN_NORMAL, 0);
    }
    SRenderObject& Record(const wchar_t* name) {
        return scene.GetRenderObjects()[scene.FindObjectIndex(name)];
    }
    // Gives the names in drawing order and marks mask draws, which would otherwise look the same
    // as a normal draw of that model.
    std::vector<std::wstring> DrawnNames() {
        device->ClearDraws();
        scene.RenderObjects(0);
        std::vector<std::wstring> names;
        for (const qmxnull::SDrawRecord& draw : device->GetDraws())
            names.push_back(draw.what +
                            (draw.setting == qmxcore::kSetingTruncate ? L" mask" : L""));
        return names;
    }

    // Built on the fixture's core; as a member of the derived class it is destroyed before that
    // core.
    CBaseBack scene{&data.core};
};

TEST_F(MaxAnimSceneTest, RunWithAnObjectMovesItAndStopStopsIt) {
    EXPECT_EQ(Record(L"B").Object, nullptr) << "no animation file: deleted";
    EXPECT_EQ(testing_support::LogCount(L"Load object MaxAnim name = B"), 1);
    auto* effect = dynamic_cast<CMaxAnim*>(Record(L"A").Object);
    ASSERT_NE(effect, nullptr);
    auto* crate = dynamic_cast<qmxgame::CStaticObject3D*>(Record(L"S_crate_2").Object);
    ASSERT_NE(crate, nullptr);

    // par2 names the object to move and par_i1 is the play mode, here 2 for play and hold.
    Execute(R"(<Run Type="MaxAnim" par1="A" par2="S_crate_2" par_i1="2"/>)");
    EXPECT_EQ(effect->GetTarget(), crate);
    EXPECT_EQ(effect->GetState(), CMaxAnim::kStatePlayAndHold);
    effect->Update(0.2f);
    EXPECT_FLOAT_EQ(crate->GetPosition3D().x, 2.0f);
    effect->Update(0.1f);
    EXPECT_FLOAT_EQ(crate->GetPosition3D().x, 3.0f);

    Execute(R"(<Stop Type="MaxAnim" par1="A"/>)");
    EXPECT_EQ(effect->GetState(), CMaxAnim::kStateStopped);
    // A stopped effect must leave the crate alone. It stays at x = 3, since without AlwaysVisible
    // stopping does not restore the first pose.
    effect->Update(0.1f);
    EXPECT_FLOAT_EQ(crate->GetPosition3D().x, 3.0f) << "stopped where it was";

    // The unknown name is passed over, but the command still starts the loop, on the target from
    // the earlier Run.
    Execute(R"(<Run Type="MaxAnim" par1="A" par2="no_such_object" par_i1="1"/>)");
    EXPECT_EQ(effect->GetTarget(), crate) << "a name of nothing hands nothing over";
    EXPECT_EQ(effect->GetState(), CMaxAnim::kStateLoop);
}

TEST_F(MaxAnimSceneTest, ATruncateRecordDrawsTheAnimationsMaskFirst) {
    // Ties the crate to the effect on A, whose mask is then drawn directly before the crate, but
    // only while the animation plays.
    Execute(R"(<Add Type="TruncateAlpha" par1="S_crate_1" par2="A" par_i1="1"/>)");
    auto* effect = dynamic_cast<CMaxAnim*>(Record(L"A").Object);
    ASSERT_NE(effect, nullptr);
    std::vector<std::wstring> names = DrawnNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), L"S_crate_1") << "stopped: no mask";

    effect->PlayLoop();
    names = DrawnNames();
    // A lower bound only, since the scene's other objects may be drawn as well.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], L"Sprite_Green mask");
    EXPECT_EQ(names[1], L"S_crate_1");
}

}  // namespace max_anim_play_test
