// Effects that change how a model's surface looks: texture flip-books on a mesh of their own
// and on a scene model, scrolled textures, a rippled reflection and two pictures cross-faded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Objects/AnimTexture3D.h"
#include "Objects/FrameAnimTextures.h"
#include "Objects/Morfing.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/SimpleFrameAnim.h"
#include "SurfaceEffectsFixture.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Texture.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/MathConstants.h"

namespace texture_effects_test {

using surface_effects_test::SurfaceEffectsTest;
using testing_support::LogCount;

// Loads surface effects onto fixture meshes, steps them with Update, and checks both their own
// state and what the recording device was asked to draw. The flip-books turn elapsed time into a
// frame index and hold their textures through the shared, counted map FrameAnimTextures, so those
// tests depend on each effect giving up its share. The scrolling effect passes its offset through
// the texture transform, the ripple rewrites vertices, and the cross-fade splits alpha between two
// models. Play, pause and stop rules differ between the effects and are pinned separately.
constexpr int kEFail = static_cast<int>(0x80004005u);

using AnimTextureTest = SurfaceEffectsTest;

// The timer counts whole intervals and keeps the rest: 0.35 / 0.1 is 3 steps with 0.05 left.
// Adding 0.85 gives 0.9, nine more steps, and 3 + 9 = 12 wraps to frame 0.
TEST_F(AnimTextureTest, NumberedFramesLoadUntilOneIsMissingAndAdvanceByWholeIntervals) {
    WriteFrames("fire", 12);
    int result = -1;
    auto effect = LoadEffect<CAnimTexture3D>(
        R"(NameModel="Quad" BaseTexture="fire" ExtTexture=".png" DeltaTime="0.1")", "", &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(effect->GetFrameCount(), 12);
    EXPECT_EQ(effect->GetFrames()[11]->GetName().find(L"fire12.png") != std::wstring::npos, true);
    effect->Update(0.35f);
    EXPECT_EQ(effect->GetFrameIndex(), 3);
    EXPECT_NEAR(effect->GetTimer(), 0.05f, 1e-5f);
    effect->Update(0.85f);
    EXPECT_EQ(effect->GetFrameIndex(), 0) << "wrapped after the twelfth";
    std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].what, L"Quad");
    EXPECT_NE(draws[0].texture.find(L"fire01.png"), std::wstring::npos);
    // Placed where the model file puts the quad.
    EXPECT_EQ(effect->GetLocationMatrix3D().GetTranslation(), (qmxmath::Vec3{-290, 5, 155}));
    effect->SetAlpha(0.25f);
    EXPECT_EQ(effect->GetMesh()->GetSubMesh(0)->GetAlpha(), 0.25f);

    // A tiny interval does not loop once per interval: one update, whole intervals at once.
    auto tiny = LoadEffect<CAnimTexture3D>(
        R"(NameModel="Quad" BaseTexture="fire" ExtTexture=".png" DeltaTime="1e-9")");
    // 1000 / 1e-9 is 1e12 intervals, more than a 32-bit int holds, so the step count has to be
    // reduced to the frame range without passing through such an int. The remainder must also end
    // below the interval.
    tiny->Update(1000.0f);
    EXPECT_GE(tiny->GetFrameIndex(), 0);
    EXPECT_LT(tiny->GetFrameIndex(), 12);
    EXPECT_LT(tiny->GetTimer(), tiny->GetInterval());
    auto still = LoadEffect<CAnimTexture3D>(
        R"(NameModel="Quad" BaseTexture="fire" ExtTexture=".png" Alpha="3")");
    still->Update(5.0f);
    EXPECT_EQ(still->GetFrameIndex(), 0) << "no interval, no animation";
    EXPECT_EQ(still->GetMesh()->GetSubMesh(0)->GetAlpha(), 1.0f) << "alpha clamped";
}

TEST_F(AnimTextureTest, MissingPropertiesFailWithTheirMessagesAndAMissingMeshLoadsEmpty) {
    // A missing attribute is an error, whereas a mesh or picture that is not found gives a load
    // result of 0 with no frames. A null message means that the row checks no log entry.
    const struct {
        const char* attributes;
        int result;
        const wchar_t* message;
    } cases[] = {
        {R"(BaseTexture="fire")", kEFail, L"No find attribute NameModel"},
        {R"(NameModel="Quad")", kEFail, L"No find attribute BaseTexture"},
        {R"(NameModel="Nowhere" BaseTexture="fire")", 0, L"Load animation texture mesh model."},
        {R"(NameModel="Quad" BaseTexture="none")", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        qmxcore::CoreLog().ClearEntries();
        // 1 matches neither expected result, so a helper that failed to store the code would be
        // noticed.
        int result = 1;
        auto effect = LoadEffect<CAnimTexture3D>(c.attributes, "", &result);
        EXPECT_EQ(result, c.result);
        if (c.message != nullptr) {
            EXPECT_EQ(LogCount(c.message), 1);
        }
        EXPECT_EQ(effect->GetFrameCount(), 0);
        // An effect left empty by its load must still take Update and Render, and draw nothing.
        effect->Update(1.0f);
        EXPECT_TRUE(Draws(*effect).empty());
    }
    qmxcore::CoreLog().ClearEntries();
    CAnimTexture3D noElement(&data.core);
    EXPECT_EQ(noElement.Load(nullptr, surface_effects_test::kModelFile, 0, 0), kEFail);
    EXPECT_EQ(LogCount(L"Null xml element."), 1);
    // The element is null here as well, yet the message is about the render system.
    CAnimTexture3D noCore(nullptr);
    EXPECT_EQ(noCore.Load(nullptr, surface_effects_test::kModelFile, 0, 0), kEFail);
    EXPECT_EQ(LogCount(L"Null render system"), 1);
}

// Flip-books of one picture series hold one engine texture per picture, through the shared
// map, and the last one released empties it.
TEST_F(AnimTextureTest, FlipBooksOfOnePictureShareItsTexturesUntilTheLastGoes) {
    // The map is global, so an entry left over from elsewhere would upset the sizes and user
    // counts below.
    ASSERT_TRUE(FrameAnimTextures.empty());
    PicturesAsTextures();
    WriteFrames("fire", 3);
    auto first =
        LoadEffect<CAnimTexture3D>(R"(NameModel="Quad" BaseTexture="fire" ExtTexture=".png")");
    auto second =
        LoadEffect<CAnimTexture3D>(R"(NameModel="Quad" BaseTexture="fire" ExtTexture=".png")");
    // The loop builds its file names from TextreName, the number and TextreName2, which gives the
    // same three names as the flip-books. It therefore joins their entries, and each picture has
    // three users.
    auto loop = LoadEffect<CROAnimTextureLoop>(
        R"(NameModel="Quad" CountKadr="3" TextreName="fire" TextreName2=".png")");
    ASSERT_EQ(first->GetFrameCount(), 3);
    ASSERT_EQ(second->GetFrameCount(), 3);
    EXPECT_EQ(FrameAnimTextures.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first->GetFrames()[i], second->GetFrames()[i]);
        EXPECT_EQ(loop->GetFrame(i), first->GetFrames()[i]);
    }
    EXPECT_EQ(FrameAnimTextures.begin()->second.users, 3);

    // Two model flip-books: each picture of their frames is one shared texture.
    auto models = LoadEffect<CSimpleFrameAnim>(R"(TemplateModelName="Frame" NumOfFrames="5")");
    auto again = LoadEffect<CSimpleFrameAnim>(R"(TemplateModelName="Frame" NumOfFrames="5")");
    ASSERT_EQ(again->GetFrames().size(), 5u);
    EXPECT_EQ(FrameAnimTextures.size(), 6u) << "red, green and blue beside the fire";
    EXPECT_EQ(models->GetFrames()[0]->GetMesh()->GetSubMesh(0)->GetTexture(0),
              again->GetFrames()[4]->GetMesh()->GetSubMesh(0)->GetTexture(0));

    // Each reset lowers user counts only: the fire pictures still have two users, and the model
    // pictures still have one.
    first.reset();
    models.reset();
    EXPECT_EQ(FrameAnimTextures.size(), 6u) << "still in use";
    // The others still draw what the released ones shared.
    second->Update(0.0f);
    std::vector<qmxnull::SDrawRecord> draws = Draws(*second);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].texture.find(L"fire01.png"), std::wstring::npos);
    draws = Draws(*again);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, L"red.png");
    // Release gives up the shares without waiting for the destructor. The last user of red, green
    // and blue goes here, and after the next line the loop alone holds the fire pictures.
    again->Release();
    second->Release();
    EXPECT_EQ(FrameAnimTextures.size(), 3u);
    EXPECT_EQ(FrameAnimTextures.begin()->second.users, 1);
    loop.reset();
    EXPECT_TRUE(FrameAnimTextures.empty());
}

// An entry another render system left behind (its animations were never released) is not
// handed out: the flip-book gets its own render system's texture, and its release empties
// the map.
TEST_F(AnimTextureTest, AnEntryOfAnotherRenderSystemIsNotHandedOut) {
    ASSERT_TRUE(FrameAnimTextures.empty());
    WriteFrames("fire", 1);
    // A second data folder and core bring a render system of their own. The picture is copied
    // there so that both systems can load a texture under the same name.
    testing_support::SceneTestData other;
    qmxcore::CRenderSystem& otherRender = *other.core.GetRenderSystem();
    otherRender.Init(other.core.GetWindowSystem(), qmxcore::SDeviceParams{});
    std::filesystem::copy_file(
        std::filesystem::path(data.temp.Path()) / "Data/Textures/fire01.png",
        std::filesystem::path(other.temp.Path()) / "Data/Textures/fire01.png");
    qmxcore::CTexture* stale = nullptr;
    ASSERT_EQ(otherRender.LoadTexture(L"fire01.png", stale, true, false), 1);
    // The entry is planted by hand with two users, under the very key the flip-book is about to
    // look up.
    FrameAnimTextures[L"fire01.png"] = SFrameAnimTexture{stale, 2};

    auto effect =
        LoadEffect<CAnimTexture3D>(R"(NameModel="Quad" BaseTexture="fire" ExtTexture=".png")");
    ASSERT_EQ(effect->GetFrameCount(), 1);
    EXPECT_NE(effect->GetFrames()[0], stale);
    // A count of 1 shows that the entry was replaced. Joining the old one would have made it 3 and
    // handed out a texture that belongs to another device.
    EXPECT_EQ(FrameAnimTextures.at(L"fire01.png").users, 1);
    effect.reset();
    EXPECT_TRUE(FrameAnimTextures.empty());
    EXPECT_EQ(stale->GetWidth(), 4) << "the other render system's texture is left alone";
    // The map no longer refers to this texture, so the test, which loaded it, has to release it.
    otherRender.ReleaseTexture(stale);
}

// The resource calls reach the frames (with the textures flag) and the mesh; drawing after an
// unload still shows the frame.
TEST_F(AnimTextureTest, UnloadedAndLoadedAgainThroughTheEffect) {
    PicturesAsTextures();
    WriteFrames("fire", 2);
    auto effect = LoadEffect<CAnimTexture3D>(
        R"(NameModel="Quad" BaseTexture="fire" ExtTexture=".png" DeltaTime="1")");
    ASSERT_EQ(effect->GetFrameCount(), 2);
    qmxcore::CTexture* frame = effect->GetFrames()[0];
    // Taken before the effect has updated or drawn, so this is the texture of the mesh itself and
    // not one of the flip-book's frames.
    qmxcore::CTexture* part = effect->GetMesh()->GetSubMesh(0)->GetTexture(0);
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(frame->IsLoaded()) << "loaded without the textures flag: not yet";
    // Bit 4 is the textures flag that reaches the frames. Loading the effect from its properties
    // used flags 0, which created the frames without loading them.
    EXPECT_EQ(effect->Load(4u), 1);
    EXPECT_TRUE(frame->IsLoaded());
    EXPECT_TRUE(effect->GetFrames()[1]->IsLoaded());

    // 3 sets bits 1 and 2 but not 4, so the call reaches the mesh and passes the frames by.
    EXPECT_EQ(effect->UnLoad(3u), 1);
    EXPECT_TRUE(frame->IsLoaded()) << "without the textures flag the frames stay";
    EXPECT_FALSE(part->IsLoaded()) << "the mesh is unloaded";
    EXPECT_EQ(effect->UnLoad(4u), 1);
    EXPECT_FALSE(frame->IsLoaded());
    // 5 is 4 + 1, which brings back the frames and the mesh in one call.
    EXPECT_EQ(effect->Load(5u), 1);
    EXPECT_TRUE(frame->IsLoaded());
    EXPECT_TRUE(part->IsLoaded());

    // With everything unloaded, one second at an interval of 1 moves on to the second frame. Its
    // texture has to be loaded on demand by the draw.
    effect->UnLoad(7u);
    effect->Update(1.0f);
    std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].texture.find(L"fire02.png"), std::wstring::npos);
    EXPECT_TRUE(effect->GetFrames()[1]->IsLoaded()) << "the draw brought it back";
}

using TextureLoopTest = SurfaceEffectsTest;

TEST_F(TextureLoopTest, FramesRunForwardsOrBackwardsOnTheModelsFirstPart) {
    WriteFrames("lamp", 40);
    // Forty frames are asked for and 32 are kept. The rate is CountKadrSek over the kept count, 32
    // / 32 = 1 loop a second; dividing by the requested 40 would give 0.8 and play too slowly.
    auto big = LoadEffect<CROAnimTextureLoop>(
        R"(NameModel="Quad" CountKadr="40" CountKadrSek="32" TextreName="lamp" TextreName2=".png")");
    EXPECT_EQ(big->GetFrameCount(), 32);
    EXPECT_NE(big->GetFrame(31), nullptr);
    EXPECT_FLOAT_EQ(big->GetRate(), 1.0f);

    // Running backwards, the phase goes from 0 towards -1. After 0.2 seconds it is -0.2, and (1 -
    // 0.2) x 4 = 3.2 selects frame 3; the next phases -0.45, -0.7 and -0.95 give 2.2, 1.2 and 0.2.
    // The steps are chosen to stay clear of the frame borders.
    auto back = LoadEffect<CROAnimTextureLoop>(
        R"(NameModel="Quad" CountKadr="4" CountKadrSek="4" Napr="-1" TextreName="lamp" TextreName2=".png")");
    std::vector<int> seen;
    for (const float dt : {0.2f, 0.25f, 0.25f, 0.25f}) {
        back->Update(dt);
        seen.push_back(back->GetFrameIndex());
        // The picture is already on the model's part after Update, before any Render.
        const qmxcore::CTexture* texture =
            back->GetModel()->GetMesh()->GetSubMesh(0)->GetTexture(0);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture, back->GetFrame(seen.back()));
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));

    // Infinity 0 starts the loop stopped, so Update neither moves the phase nor picks a frame, and
    // the index keeps its -1. Code that uses the index must allow for that value.
    auto stopped = LoadEffect<CROAnimTextureLoop>(
        R"(NameModel="Quad" CountKadr="4" Infinity="0" TextreName="lamp" TextreName2=".png")");
    stopped->Update(0.6f);
    EXPECT_EQ(stopped->GetPlayState(), CROAnimTextureLoop::kStateStopped);
    EXPECT_EQ(stopped->GetPhase(), 0.0f);
    EXPECT_EQ(stopped->GetFrameIndex(), -1) << "never animates";
}

TEST_F(TextureLoopTest, ThePhaseWrapsFullyAndTheIndexStaysWithinTheFrames) {
    WriteFrames("lamp", 8);
    // The rates and steps make the phase pass many whole loops in one update: 1000 / 8 is 125
    // loops a second, or 12500 in 100 seconds. Taking off a single loop would leave the phase
    // outside -1 ... 1 and the index outside the frames.
    const char* cases[] = {R"(CountKadrSek="1000")", R"(Napr="3" CountKadrSek="8")",
                           R"(Napr="-5" CountKadrSek="8")", R"(Napr="-1" CountKadrSek="500")"};
    for (const char* rate : cases) {
        SCOPED_TRACE(rate);
        auto effect = LoadEffect<CROAnimTextureLoop>(
            std::string(R"(NameModel="Quad" CountKadr="8" TextreName="lamp" TextreName2=".png" )") +
            rate);
        for (const float dt : {0.016f, 0.5f, 3.7f, 100.0f}) {
            effect->Update(dt);
            EXPECT_GT(effect->GetPhase(), -1.0f);
            EXPECT_LT(effect->GetPhase(), 1.0f);
            EXPECT_GE(effect->GetFrameIndex(), 0);
            EXPECT_LT(effect->GetFrameIndex(), 8);
        }
    }
}

TEST_F(TextureLoopTest, TheColourTintsThePartAndAlphaKeepsTheTint) {
    // The colour is read as alpha, red, green, blue: 80, FF, 80, 40 in hex give 128, 255, 128 and
    // 64 out of 255. No texture names are given, and the model is still tinted and drawn.
    auto effect = LoadEffect<CROAnimTextureLoop>(
        R"(NameModel="Quad" CountKadr="2" Color="0x80FF8040" Material="MT_OVERLAY")");
    qmxcore::CMesh* mesh = effect->GetModel()->GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(effect->GetModel()->GetRender2D(), 0);
    EXPECT_EQ(mesh->GetSubMesh(0)->GetRenderSeting(), qmxcore::kSetingOverlayId);
    qmxcore::SMaterial material = mesh->GetD3DMaterial(0);
    EXPECT_FLOAT_EQ(material.diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(material.diffuse.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(material.diffuse.b, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(material.diffuse.a, 128.0f / 255.0f);
    // The effect's alpha multiplies the alpha of the colour, 128 x 0.5 = 64, and is written to
    // diffuse, ambient and specular alike without touching the tint.
    effect->SetAlpha(0.5f);
    material = mesh->GetD3DMaterial(0);
    for (const qmxcore::SColorValue& set :
         {material.diffuse, material.ambient, material.specular}) {
        EXPECT_FLOAT_EQ(set.g, 128.0f / 255.0f) << "the tint stays";
        EXPECT_FLOAT_EQ(set.a, 64.0f / 255.0f);
    }
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].material.diffuse.b, 64.0f / 255.0f);

    // Stop and pause hold it for good; Stop(0) of an endless loop only rewinds it.
    WriteFrames("lamp", 2);
    auto loop = LoadEffect<CROAnimTextureLoop>(
        R"(NameModel="Quad" CountKadr="2" TextreName="lamp" TextreName2=".png")");
    loop->Update(0.3f);
    loop->Stop(0);
    EXPECT_EQ(loop->GetPlayState(), CROAnimTextureLoop::kStatePlaying);
    EXPECT_EQ(loop->GetPhase(), 0.0f);
    // The phase was just rewound to 0, so the pause is proved by its staying there for another 0.3
    // seconds.
    loop->Pause();
    loop->Update(0.3f);
    EXPECT_EQ(loop->GetPhase(), 0.0f);
    loop->Stop(1);
    EXPECT_EQ(loop->GetPlayState(), CROAnimTextureLoop::kStateStopped);
}

using MoveTextureTest = SurfaceEffectsTest;

TEST_F(MoveTextureTest, TheOffsetScrollsWrapsAndReachesTheTextureTransform) {
    // Vx stands beside Vu to show that the offset follows Vu: 0.5 x 3 seconds is 1.5, wrapped to
    // 0.5. V reaches -0.75, which is still above -1 and stays as it is.
    auto effect = LoadEffect<CROMoveTexture>(R"(NameModel="Quad" Vx="9" Vu="0.5" Vv="-0.25")");
    ASSERT_NE(effect->GetHeldModel().Get(), nullptr);
    // The part must not clamp its texture, since scrolled coordinates leave the 0 ... 1 range and
    // have to repeat.
    EXPECT_FALSE(effect->GetHeldModel().Get()->GetMesh()->GetSubMesh(0)->IsTextureClamp());
    for (int i = 0; i < 6; ++i)
        effect->Update(0.5f);
    EXPECT_FLOAT_EQ(effect->GetOffsetU(), 0.5f) << "1.5 wrapped once";
    EXPECT_FLOAT_EQ(effect->GetOffsetV(), -0.75f);
    std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].textureTransform(2, 0), 0.5f);
    EXPECT_FLOAT_EQ(draws[0].textureTransform(2, 1), -0.75f);
    EXPECT_EQ(draws[0].textureTransformFlags, 2u);
    EXPECT_NE(draws[0].setting, qmxcore::kSetingOverlay);
    qmxcore::CRenderSystem* render = data.core.GetRenderSystem();
    // The transform and its flags belong to the render system, not to the effect, so they must be
    // reset after the draw or later meshes would scroll as well.
    EXPECT_EQ(render->GetTransform(qmxcore::kTransformTexture0), qmxmath::Mat4::Identity());
    EXPECT_EQ(render->GetTextureStageState(0, qmxcore::kTssTextureTransformFlags), 0u);

    // Backwards from 0.
    effect->Play(1);
    effect->Update(0.5f);
    EXPECT_FLOAT_EQ(effect->GetOffsetU(), -0.25f);
    EXPECT_FLOAT_EQ(effect->GetOffsetV(), 0.125f);
    // In this effect Stop(0) leaves an endless scroll entirely alone, offset included: U is still
    // -0.25 after the pause. The texture loop differs, as its Stop(0) goes back to phase 0.
    effect->Stop(0);
    EXPECT_EQ(effect->GetPlayState(), CROMoveTexture::kStatePlaying) << "endless: mode 0 leaves it";
    effect->Pause();
    effect->Update(0.5f);
    EXPECT_FLOAT_EQ(effect->GetOffsetU(), -0.25f);
    effect->Play(0);
    // Stop(1) ends even an endless scroll and puts the offset back to 0, and the following Update
    // must not move it.
    effect->Stop(1);
    effect->Update(0.5f);
    EXPECT_EQ(effect->GetPlayState(), CROMoveTexture::kStateStopped);
    EXPECT_EQ(effect->GetOffsetU(), 0.0f);
}

TEST_F(MoveTextureTest, OverlayPassesPlayStateAndAlpha) {
    // Infinity 0 starts stopped unless Play 1 overrides it, and Play 0 starts paused. AsOverlay is
    // the number of overlay passes: a negative one falls back to a single ordinary draw, and a
    // huge one is cut to kMaxOverlayPasses so that a file cannot ask for endless drawing.
    const struct {
        const char* attributes;
        int state;
        size_t draws;
    } cases[] = {
        {R"(AsOverlay="2")", CROMoveTexture::kStatePlaying, 2},
        {R"(Infinity="0")", CROMoveTexture::kStateStopped, 1},
        {R"(Infinity="0" Play="1")", CROMoveTexture::kStatePlaying, 1},
        {R"(Play="0" AsOverlay="-3")", CROMoveTexture::kStatePaused, 1},
        {R"(AsOverlay="2000000000")", CROMoveTexture::kStatePlaying,
         static_cast<size_t>(CROMoveTexture::kMaxOverlayPasses)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto effect =
            LoadEffect<CROMoveTexture>(std::string(R"(NameModel="Quad" Vu="1" )") + c.attributes);
        EXPECT_EQ(effect->GetPlayState(), c.state);
        const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
        ASSERT_EQ(draws.size(), c.draws);
        // This shortcut holds because no row here asks for exactly one overlay pass; such a row
        // would need a column of its own.
        for (const qmxnull::SDrawRecord& draw : draws)
            EXPECT_EQ(draw.setting == qmxcore::kSetingOverlay, c.draws != 1);
    }
    auto faint = LoadEffect<CROMoveTexture>(R"(NameModel="Quad" Alpha="0.5" AsOverlay="1")");
    EXPECT_FLOAT_EQ(faint->GetHeldModel().Get()->GetMesh()->GetSubMesh(0)->GetAlpha(), 0.5f);
    // The set alpha multiplies the one from the file, 0.5 x 0.5 = 0.25, and does not replace it.
    faint->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(faint->GetHeldModel().Get()->GetMesh()->GetSubMesh(0)->GetAlpha(), 0.25f);
    auto none = LoadEffect<CROMoveTexture>(R"(NameModel="Nowhere" Vu="1")");
    none->Update(1.0f);
    EXPECT_TRUE(Draws(*none).empty());
}

using RippleTest = SurfaceEffectsTest;

TEST_F(RippleTest, TheMeshBendsAtMostEverySecondFrameAtSixtyAndThePhaseEveryFrame) {
    auto effect = LoadEffect<CROOtragenie>(R"(NameModel="Ripple" Amplituda="4")");
    ASSERT_NE(effect->GetHeldModel().Get(), nullptr);
    qmxcore::CSubMesh* part = effect->GetHeldModel().Get()->GetMesh()->GetSubMesh(0);
    EXPECT_EQ(effect->GetRestX().size(), 45u) << "5 x 9 vertices of 4 x 8 cells";
    EXPECT_FLOAT_EQ(part->GetAlpha(), CROOtragenie::kDefaultAlpha);
    // The version number changes when the vertices are rewritten, which lets the loop count
    // rewrites without comparing positions.
    uint32_t version = part->GetVersion();
    int changes = 0;
    float phase = 0.0f;
    bool changedLast = false;
    for (int i = 0; i < 60; ++i) {
        effect->Update(1.0f / 60.0f);
        // The phase has to advance in the frames that skip the rewrite too; otherwise the wave
        // would run at half speed at this frame rate.
        EXPECT_GT(effect->GetPhase(), phase);
        phase = effect->GetPhase();
        const bool changed = part->GetVersion() != version;
        EXPECT_FALSE(changed && changedLast) << "two rewrites in a row at frame " << i;
        changedLast = changed;
        changes += changed ? 1 : 0;
        version = part->GetVersion();
    }
    // At most every second of 60 frames may rewrite, which gives 30; the lower limit leaves room
    // for rounding in the summed frame times.
    EXPECT_GE(changes, 28);
    EXPECT_LE(changes, 30);
    EXPECT_FLOAT_EQ(phase, 5.0f) << "five radians a second";
    // Only X moves, by at most the amplitude.
    const std::vector<float>& rest = effect->GetRestX();
    for (size_t i = 0; i < rest.size(); ++i)
        EXPECT_LE(std::fabs(part->GetVertices()[i].x - rest[i]), 4.0f + 1e-4f);
}

TEST_F(RippleTest, AZFadeOfAtMostOneRipplesTheWholeMesh) {
    // No fade, 50 and 100 percent must all give the same full wave, because a fade only takes
    // effect above 1.
    for (const char* fade : {"", R"(StopProcent="50")", R"(StopProcent="100")"}) {
        SCOPED_TRACE(fade);
        auto effect = LoadEffect<CROOtragenie>(std::string(R"(NameModel="Ripple" )") + fade);
        effect->Update(0.05f);
        const qmxcore::CMesh* mesh = effect->GetHeldModel().Get()->GetMesh();
        const float extent = mesh->GetBox().max.z - mesh->GetBox().min.z;
        // The division 45 / 6 is a whole-number one and gives 7, so the wave number is pi x 10 /
        // extent x 1.3. Writing it in floats would give 7.5 and a different wave. The 1.5 below is
        // the amplitude used when the file gives none.
        const float k = qmxmath::kPi / (extent / (45 / 6 + 3)) * 1.3f;
        const std::vector<qmxcore::SVertexXYZDiffuseTex1>& vertices =
            mesh->GetSubMesh(0)->GetVertices();
        for (size_t i = 0; i < vertices.size(); ++i)
            EXPECT_NEAR(
                vertices[i].x,
                effect->GetRestX()[i] + std::sin(effect->GetPhase() + k * vertices[i].z) * 1.5f,
                1e-3f);
    }
    // Above 1 the wave grows downwards: the lowest row moves fully, the middle row not at all.
    auto faded = LoadEffect<CROOtragenie>(R"(NameModel="Ripple" StopProcent="150" Alpha="0.4")");
    EXPECT_FLOAT_EQ(faded->GetZFade(), 1.5f);
    faded->Update(0.05f);
    const std::vector<qmxcore::SVertexXYZDiffuseTex1>& vertices =
        faded->GetHeldModel().Get()->GetMesh()->GetSubMesh(0)->GetVertices();
    // Rows hold five vertices, so index 20 starts the fifth of nine rows, the middle one, where
    // the faded wave is zero.
    EXPECT_FLOAT_EQ(vertices[20].x, faded->GetRestX()[20]) << "z = 0";
    EXPECT_FLOAT_EQ(faded->GetHeldModel().Get()->GetMesh()->GetSubMesh(0)->GetAlpha(), 0.4f);
    faded->SetAlpha(0.2f);
    EXPECT_FLOAT_EQ(faded->GetAlpha(), 0.2f);

    // A mesh without height stays a number.
    auto flat = LoadEffect<CROOtragenie>(R"(NameModel="Flat" StopProcent="300")");
    flat->Update(0.1f);
    for (const auto& vertex : flat->GetHeldModel().Get()->GetMesh()->GetSubMesh(0)->GetVertices())
        EXPECT_TRUE(std::isfinite(vertex.x));
}

using MorfingTest = SurfaceEffectsTest;

TEST_F(MorfingTest, PicturesSwapEveryPeriodAfterATwoSecondCrossFade) {
    auto effect =
        LoadEffect<CMorfing>(R"(NameModel="Picture_A" NameModel2="Picture_B" T1="5" T2="5")");
    qmxgame::CStaticObject3D* first = effect->GetModel(0);
    qmxgame::CStaticObject3D* second = effect->GetModel(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::vector<std::wstring> names;
    effect->GetModelNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Picture_A", L"Picture_B"}));
    // Over a period of 5 the fade fills the last 2 seconds: at 4 the halves are equal, and at 4.9
    // they are 0.05 and 0.95. The timer restarts from 0 at the swap and drops the 0.1 overshoot.
    // If it were carried over, the 3 second step after the swap would reach 3.1 and already show a
    // fade.
    const struct {
        float dt;
        int shown;
        float first;
        float second;
    } steps[] = {{0.0f, 0, 1.0f, 0.0f},   {3.0f, 0, 1.0f, 0.0f}, {1.0f, 0, 0.5f, 0.5f},
                 {0.9f, 0, 0.05f, 0.95f}, {0.2f, 1, 0.0f, 1.0f}, {3.0f, 1, 0.0f, 1.0f},
                 {1.5f, 1, 0.75f, 0.25f}, {0.6f, 0, 1.0f, 0.0f}};
    for (const auto& step : steps) {
        effect->Update(step.dt);
        EXPECT_EQ(effect->GetShown(), step.shown) << effect->GetTimer();
        EXPECT_NEAR(first->GetAlpha(), step.first, 1e-4f) << effect->GetTimer();
        EXPECT_NEAR(second->GetAlpha(), step.second, 1e-4f) << effect->GetTimer();
    }
    // Both drawn at the first picture's place (counted with every draw sent: the second one
    // is at alpha 0 and would not reach the device).
    data.core.GetRenderSystem()->SetSkipInvisibleDraws(false);
    const std::vector<qmxnull::SDrawRecord> draws = Draws(*effect);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].world, draws[1].world);
    // The picture's file position 730 is moved by 640, which puts both models at x = 90.
    EXPECT_FLOAT_EQ(draws[0].world(3, 0), 730.0f - 640.0f);
    // The transform is loaded again and the world matrix reset, after which x must still come out
    // as 90, not shifted a second time.
    effect->LoadTransformForMesh();
    effect->SetWorldMatrix3D(qmxmath::Mat4::Identity());
    const std::vector<qmxnull::SDrawRecord> reset = Draws(*effect);
    ASSERT_EQ(reset.size(), 2u);
    EXPECT_FLOAT_EQ(reset[0].world(3, 0), 730.0f - 640.0f) << "placed once after the reset";
}

TEST_F(MorfingTest, AShortPeriodFadesAtOnceAndAlphaScalesBoth) {
    // The period of 1 is shorter than the 2 second fade. With 1 second left at the start the fade
    // is already half done, so both alphas are 0.5 straight after Load, before any Update.
    auto quick =
        LoadEffect<CMorfing>(R"(NameModel="Picture_A" NameModel2="Picture_B" T1="1" T2="1")");
    EXPECT_FLOAT_EQ(quick->GetModel(0)->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(quick->GetModel(1)->GetAlpha(), 0.5f);

    auto effect =
        LoadEffect<CMorfing>(R"(NameModel="Picture_A" NameModel2="Picture_B" T1="5" T2="5")");
    // At 4.5 half a second is left, so the shares are 0.25 and 0.75, and the effect's alpha of 0.5
    // halves each of them.
    effect->Update(4.5f);
    effect->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(effect->GetModel(0)->GetAlpha(), 0.125f);
    EXPECT_FLOAT_EQ(effect->GetModel(1)->GetAlpha(), 0.375f);

    // Without T1 and T2 the period falls between 5 and 7, so only the range can be checked. The
    // second model is not found, its slot stays null, and the name list leaves it out.
    auto one = LoadEffect<CMorfing>(R"(NameModel="Picture_A" NameModel2="Missing")");
    EXPECT_EQ(one->GetModel(1), nullptr);
    EXPECT_GE(one->GetPeriod(), 5.0f);
    EXPECT_LE(one->GetPeriod(), 7.0f);
    std::vector<std::wstring> names;
    one->GetModelNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Picture_A"}));
    // Twenty seconds cover at least two swaps, so the effect also passes through the turns of the
    // absent picture. The remaining one may be at alpha 0 at the end, hence at most one draw.
    for (int i = 0; i < 20; ++i)
        one->Update(1.0f);
    EXPECT_LE(Draws(*one).size(), 1u);
}

}  // namespace texture_effects_test
