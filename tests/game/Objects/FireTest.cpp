// The procedural fire (its grid, steps, palette, quad and refusals) and the fire part (its two
// pools, their timing, curves and emission place, and the program-wide timers).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "ParticleFixture.h"
#include "qmxcore/Texture.h"

namespace fire_test {

using particle_test::ParticleTest;
using testing_support::LogCount;

// S_crate_1 of the wharf's model: 64 x 64 around (92, 9, -112).
constexpr const char* kCrate = R"(NameModel="S_crate_1")";

class FireTest : public ParticleTest {
protected:
    // Hands back the fire even if its load failed, so a test can check how a refused fire behaves.
    // The result is written only if asked for.
    std::unique_ptr<CFire> LoadFire(const std::string& attributes, int* result = nullptr) {
        auto fire = std::make_unique<CFire>(&data.core);
        const int loaded =
            fire->Load(Xml("<Properties " + attributes + "/>"), L"Back_Wharf.qmxm", 0, 0);
        if (result != nullptr)
            *result = loaded;
        return fire;
    }
    // The fire on the crate for tests that need a working one: a load that does not return 0 fails
    // the test at once.
    std::unique_ptr<CFire> Fire(const std::string& more = "", int w = 32, int h = 32) {
        int result = -1;
        auto fire = LoadFire(std::string(kCrate) + " TSizeX=\"" + std::to_string(w) +
                                 "\" TSizeY=\"" + std::to_string(h) + "\" " + more,
                             &result);
        EXPECT_EQ(result, 0);
        return fire;
    }
};

TEST_F(FireTest, TheQuadCoversTheModelsBoxWithTextureRow0AtItsBottom) {
    auto fire = Fire();
    const qmxcore::SVertexXYZTex1* quad = fire->GetQuad();
    // upper left, upper right, lower left, lower right: a strip.
    const float x[4] = {-32, 32, -32, 32};
    // The corners lie around the middle of the box, so its 64 units become -32 to 32; z is the
    // height.
    const float z[4] = {32, 32, -32, -32};
    const float u[4] = {0, 1, 0, 1};
    // v runs from 0 at the bottom to 0.99 at the top. The seeds are set in the low rows of the
    // grid, so this puts them at the base of the fire.
    const float v[4] = {0.99f, 0.99f, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad[i].x, x[i]);
        EXPECT_FLOAT_EQ(quad[i].z, z[i]);
        EXPECT_FLOAT_EQ(quad[i].u, u[i]);
        EXPECT_FLOAT_EQ(quad[i].v, v[i]);
    }
    // The box's middle is at z -112 and reaches 32 down, which gives -144.
    EXPECT_EQ(fire->GetCenter(), (qmxmath::Vec3{92, 9, -144})) << "the middle of its base";
    const auto draws = Draws(*fire);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, qmxcore::EDrawKind::PrimitiveUP);
    EXPECT_EQ(draws[0].primitiveType, qmxcore::kPrimTriangleStrip);
    // Four corners in a strip make two triangles.
    EXPECT_EQ(draws[0].primitiveCount, 2);
    EXPECT_EQ(draws[0].texture, L"<created>");
    EXPECT_EQ(draws[0].setting, L"MT_FIRE");
    // The quad is placed by the middle of the box, not by GetCenter, which gives the middle of its
    // base.
    EXPECT_EQ(draws[0].world.GetTranslation(), (qmxmath::Vec3{92, 9, -112}));
    EXPECT_EQ(fire->GetTexture()->GetWidth(), 32);
    EXPECT_EQ(fire->GetTexture()->GetFormat(), qmxcore::kFormatA8R8G8B8);
}

// Loading replaces a bad setting: a DeltaTime of 0 or less becomes 0.1 with one warning, a
// KoefUgasanie of 0 or less becomes 1, and Alpha is clamped, so 2 gives 1 and -1 gives 0.
TEST_F(FireTest, DefaultsAndOutOfRangeSettings) {
    struct {
        const char* attributes;
        float interval;
        int koef;
        float alpha;
        int warnings;
    } rows[] = {
        {"", 0.1f, 1, 1.0f, 0},
        {R"(DeltaTime="0" KoefUgasanie="0" Alpha="2")", 0.1f, 1, 1.0f, 1},
        {R"(DeltaTime="-1" KoefUgasanie="-4" Alpha="-1")", 0.1f, 1, 0.0f, 1},
        {R"(DeltaTime="0.05" KoefUgasanie="3" Alpha="0.5")", 0.05f, 3, 0.5f, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.attributes);
        qmxcore::CoreLog().ClearEntries();
        auto fire = Fire(row.attributes);
        EXPECT_FLOAT_EQ(fire->GetStepInterval(), row.interval);
        EXPECT_EQ(fire->GetKoefUgasanie(), row.koef);
        EXPECT_FLOAT_EQ(fire->GetAlpha(), row.alpha);
        EXPECT_EQ(LogCount(L"DeltaTime must be above 0, 0.1 kept."), row.warnings);
    }
    auto fire = Fire(R"(Alpha="0.5")");
    // The setter differs from the load: it does not clamp but ignores the value, so both the fire
    // and its material stay at 0.5.
    for (const float refused : {1.5f, -0.2f}) {
        fire->SetAlpha(refused);
        EXPECT_FLOAT_EQ(fire->GetAlpha(), 0.5f);
        EXPECT_FLOAT_EQ(fire->GetMaterial().ambient.a, 0.5f);
    }
    fire->SetAlpha(1.0f);
    EXPECT_FLOAT_EQ(fire->GetMaterial().diffuse.a, 1.0f);
    // The setter takes 1 to 49 and ignores the rest; 0 and 50 lie just outside both ends.
    for (const int refused : {0, 50})
        fire->SetKoefUgasanie(refused);
    EXPECT_EQ(fire->GetKoefUgasanie(), 1);
    fire->SetKoefUgasanie(49);
    EXPECT_EQ(fire->GetKoefUgasanie(), 49);
}

TEST_F(FireTest, LoadFailuresSayWhy) {
    // The sizes 15 and 1025 lie just outside the accepted 16 to 1024. Most failures after the
    // model is found log their own cause, if any, and then the general "Init fire from xml."
    struct {
        const char* name;
        std::string attributes;
        qmxcore::CRenderSystem::SRefusals refusals;
        std::vector<const wchar_t*> messages;
    } rows[] = {
        {"no model", R"(TSizeX="32" TSizeY="32")", {}, {L"No_find attribute NameModel"}},
        {"unknown model",
         R"(NameModel="S_nowhere" TSizeX="32" TSizeY="32")",
         {},
         {L"Load mesh for fire"}},
        {"TSizeX 15",
         std::string(kCrate) + R"( TSizeX="15" TSizeY="32")",
         {},
         {L"Init fire from xml."}},
        {"TSizeY 1025",
         std::string(kCrate) + R"( TSizeX="32" TSizeY="1025")",
         {},
         {L"Init fire from xml."}},
        {"no sizes", kCrate, {}, {L"Init fire from xml."}},
        {"setting",
         std::string(kCrate) + R"( TSizeX="16" TSizeY="16" NameRender="MT_NOPE")",
         {},
         {L"No find render seting MT_NOPE", L"Init fire from xml."}},
        {"declaration",
         std::string(kCrate) + R"( TSizeX="16" TSizeY="16")",
         {true, false, false},
         {L"No find declaration XYZTex1", L"Init fire from xml."}},
        {"texture",
         std::string(kCrate) + R"( TSizeX="16" TSizeY="16")",
         {false, false, true},
         {L"Create texture fire", L"Init fire from xml."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        qmxcore::CoreLog().ClearEntries();
        // Makes the render system refuse to create a declaration or a texture, which these
        // otherwise valid attributes would not bring about.
        render->SetRefusals(row.refusals);
        int result = 0;
        auto fire = LoadFire(row.attributes, &result);
        // Refusals are lifted straight after the load, so they cannot spill over into the next row
        // or the checks that follow.
        render->SetRefusals({});
        EXPECT_LT(result, 0);
        for (const wchar_t* message : row.messages)
            EXPECT_EQ(LogCount(message), 1) << qmxcore::ToUtf8(message);
        // A fire whose load failed still has to take an update and a render without harm.
        fire->Update(1.0f);
        EXPECT_EQ(fire->Render(), 0);
    }
    CFire fire(&data.core);
    EXPECT_LT(fire.Load(nullptr, L"Back_Wharf.qmxm", 0, 0), 0);
    EXPECT_EQ(LogCount(L"Null xml element."), 1);
    auto biggest = Fire("", 1024, 16);
    EXPECT_EQ(biggest->GetWidth(), 1024) << "1024 is still taken";
}

// Ten seconds at 0.1 per step would be 100 steps, but one update runs five at most. The result
// must equal five single steps with the same random numbers.
TEST_F(FireTest, ALongFrameRunsFiveStepsAndDropsTheRest) {
    auto once = Fire(R"(KoefRand="0.5")");
    auto stepwise = Fire(R"(KoefRand="0.5")");
    qmxcore::SeedRandom(11);
    once->Update(10.0f);
    // The generator is shared, so it is seeded again to give the second fire the numbers the first
    // one had.
    qmxcore::SeedRandom(11);
    for (int i = 0; i < 5; ++i)
        stepwise->Update(0.1f);
    EXPECT_EQ(once->GetGrid(), stepwise->GetGrid());
    const int uploads = device->GetUploads();
    // If the 95 missed steps had been kept, this short update would run some of them and upload a
    // texture.
    once->Update(0.09f);
    EXPECT_EQ(device->GetUploads(), uploads) << "the rest was dropped: no step, no upload";
    // 0.09 and 0.01 together reach the interval of 0.1, so exactly one step and one upload follow.
    once->Update(0.01f);
    EXPECT_EQ(device->GetUploads(), uploads + 1);
    std::vector<uint32_t> expected;
    // A grid cell holds a palette index, so the expected pixel is the palette's colour at that
    // index.
    for (const int32_t value : once->GetGrid())
        expected.push_back(once->GetPalette()[value]);
    EXPECT_EQ(once->GetTexture()->GetPixels(), expected) << "the colours of the grid, row 0 first";
}

TEST_F(FireTest, SeedsGoOnlyToRow2AroundTheMiddle) {
    // Cooling by the hottest index leaves nothing but the seeds hot after one step.
    auto fire = Fire(R"(KoefRand="1" KoefUgasanie="99")", 40, 16);
    fire->Update(0.1f);
    int hot = 0;
    for (size_t j = 0; j < fire->GetGrid().size(); ++j) {
        if (fire->GetGrid()[j] == 0)
            continue;
        ++hot;
        // The grid is stored row by row, 40 cells to a row: the quotient is the row and the
        // remainder the column. The middle is column 20, and the seeds may fall from 8 before it
        // to 7 after it.
        EXPECT_EQ(j / 40, 2u) << j;
        EXPECT_GE(j % 40, 12u) << j;
        EXPECT_LE(j % 40, 27u) << j;
        // 99 is the last index of the built-in palette of 100 colours.
        EXPECT_EQ(fire->GetGrid()[j], 99);
    }
    // Sixteen columns can be seeded; which of them are hot is left to chance, so the test asks
    // only for more than half.
    EXPECT_GT(hot, 8);
}

TEST_F(FireTest, TheLastTwoColumnsNeverSpreadRightwardsColumn0IsReachedLeftwards) {
    auto fire = Fire(R"(KoefRand="1")", 32, 16);
    // The largest value each column has ever held. 400 steps give the heat ample time to wander to
    // the edges.
    int lastColumn = 0;
    int beforeLast = 0;
    int first = 0;
    for (int step = 0; step < 400; ++step) {
        fire->Update(0.1f);
        for (size_t row = 0; row < 16; ++row) {
            lastColumn = std::max(lastColumn, fire->GetGrid()[row * 32 + 31]);
            beforeLast = std::max(beforeLast, fire->GetGrid()[row * 32 + 30]);
            first = std::max(first, fire->GetGrid()[row * 32]);
        }
    }
    // Column 31 could only be reached from column 30, which does not spread to the right, so it
    // stays cold. Column 0 is heated by flames drifting left.
    EXPECT_EQ(lastColumn, 0);
    EXPECT_GT(beforeLast, 0) << "reached from column 29";
    EXPECT_GT(first, 0);
}

TEST_F(FireTest, PaletteFromAnAlphaTextureOrTheBuiltInOne) {
    // The palette takes one colour per texel, so 4 by 2 gives 8 entries.
    WriteTexture("palette_argb.tga", particle_test::Tga(4, 2, {0x00000000, 0xFF102030}, true));
    WriteTexture("palette_rgb.tga", particle_test::Tga(4, 2, {0xFF102030}, false));
    auto taken = Fire(R"(TexturePalitra="palette_argb.tga")");
    ASSERT_EQ(taken->GetPalette().size(), 8u);
    EXPECT_EQ(taken->GetPalette()[1], 0xFF102030u);
    // No name, a missing file and a texture without alpha all fall back to the built-in palette.
    for (const char* builtIn :
         {"", R"(TexturePalitra="nowhere.tga")", R"(TexturePalitra="palette_rgb.tga")"}) {
        SCOPED_TRACE(builtIn);
        auto fire = Fire(builtIn);
        const std::vector<uint32_t>& palette = fire->GetPalette();
        ASSERT_EQ(palette.size(), 100u);
        // The lowest ten indices are fully transparent, so cells that have almost cooled down do
        // not show.
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(palette[i], 0u);
        EXPECT_EQ(palette[99], palette[98]);
        EXPECT_EQ(palette[10] & 0xFFu, 0u) << "no blue";
        EXPECT_EQ((palette[10] >> 16) & 0xFF, 90u) << "red from 90";
        EXPECT_EQ((palette[65] >> 8) & 0xFF, 0u) << "green only past 65";
        EXPECT_GT((palette[66] >> 8) & 0xFF, 0u);
        // Starts at 11 because each entry is compared with the one before it; neighbours may be
        // equal, but alpha must not fall.
        for (int i = 11; i < 99; ++i)
            EXPECT_GE(palette[i] >> 24, palette[i - 1] >> 24) << "alpha rises at " << i;
        EXPECT_EQ(palette[98] >> 24, 255u);
    }
}

class FirePartTest : public ParticleTest {
protected:
    // The base set-up runs first, and the particle textures are written before any part is loaded.
    void SetUp() override {
        ParticleTest::SetUp();
        WriteTexture("FX_part_fire_x32_2.tga", particle_test::Tga(64, 2, {0xFFFFFFFF}, true));
        WriteTexture("spot_part.tga", particle_test::Tga(4, 4, {0xFFFFFFFF}, true));
        // The timers belong to the whole program, so time left over from an earlier test would
        // shift the first emission here.
        FirePartEmitTimers[0] = FirePartEmitTimers[1] = 0.0f;
    }
    // `scale` holds attributes of the outer element, `inside` its children.
    std::unique_ptr<CFirePart> Part(const std::string& inside, const std::string& scale = "") {
        auto part = std::make_unique<CFirePart>(&data.core);
        EXPECT_EQ(part->Load(Xml("<Properties " + scale + ">" + inside + "</Properties>"),
                             L"Back_Wharf.qmxm", 0, 0),
                  0);
        return part;
    }
    static std::string Pools(const std::string& flame = "", const std::string& glow = "") {
        return "<FirePart><Fire " + flame + "/><Overlay " + glow + "/></FirePart>";
    }
};

TEST_F(FirePartTest, TwoPoolsAroundAFireDrawnFlameFireGlow) {
    auto part = Part(std::string("<Fire ") + kCrate + R"( TSizeX="16" TSizeY="16"/>)" + Pools());
    ASSERT_NE(part->GetFire(), nullptr);
    ASSERT_NE(part->GetFlamePool(), nullptr);
    ASSERT_NE(part->GetGlowPool(), nullptr);
    // The <Fire> and <Overlay> elements are empty, so these are the default sizes and lifetimes.
    EXPECT_EQ(part->GetFlamePool()->GetSize(), 200);
    EXPECT_FLOAT_EQ(part->GetFlamePool()->GetLife(), 2.0f);
    EXPECT_EQ(part->GetGlowPool()->GetSize(), 50);
    EXPECT_FLOAT_EQ(part->GetGlowPool()->GetLife(), 1.0f);
    // Without a <Pos> the particles gather around the fire's own centre.
    EXPECT_EQ(part->GetCentre(), part->GetFire()->GetCenter());
    // Gives both pools some particles; the expected order is flames behind, then the fire, then
    // the glow on top.
    part->Update(0.2f);
    const auto draws = Draws(*part);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].texture, L"FX_part_fire_x32_2.tga");
    EXPECT_EQ(draws[0].setting, L"MT_PARTICLE");
    EXPECT_EQ(draws[1].setting, L"MT_FIRE");
    EXPECT_EQ(draws[2].texture, L"spot_part.tga");
    EXPECT_EQ(draws[2].setting, L"MT_PARTICLE_OVERLAY");

    auto bare = Part(std::string("<Fire ") + kCrate + R"( TSizeX="16" TSizeY="16"/>)");
    EXPECT_NE(bare->GetFire(), nullptr);
    EXPECT_EQ(bare->GetFlamePool(), nullptr) << "no <FirePart>: just the fire";
    EXPECT_EQ(bare->GetGlowPool(), nullptr);
    EXPECT_EQ(Draws(*bare).size(), 1u);
}

TEST_F(FirePartTest, FireFlamesAndGlowRunOnTheirOwnClocks) {
    auto part = Part(std::string("<Fire ") + kCrate +
                     R"( TSizeX="16" TSizeY="16" DeltaTime="0.13"/>)" + Pools());
    const int uploads = device->GetUploads();
    // The fire's time runs about 1.32 times as fast as the frame's and the flames' emission twice
    // as fast. After 0.098 the fire is just short of its 0.13, while the flames stand at 0.196 and
    // have emitted one.
    part->Update(0.098f);  // the fire sees 0.129
    EXPECT_EQ(device->GetUploads(), uploads);
    part->Update(0.003f);  // 0.133 now
    EXPECT_EQ(device->GetUploads(), uploads + 1);
    // 2 * (0.098 + 0.003) = 0.202, which passes the second mark of 0.1. The glow passed its 0.15
    // in the first update and is still short of 0.3.
    ASSERT_EQ(part->GetFlamePool()->GetCount(), 2) << "0.202 of flame time, one per 0.1";
    ASSERT_EQ(part->GetGlowPool()->GetCount(), 1) << "one per 0.15";
    // The second flame was emitted in the last update and aged by it alone; the glow came
    // in the first.
    EXPECT_FLOAT_EQ(part->GetFlamePool()->GetParticle(1).Age, 0.003f * 4.42f);
    // The first flame was emitted in the first update and aged by all of both, so a new particle
    // ages by the full frame that creates it. Flames age 4.42 times as fast as the frame, the glow
    // twice.
    EXPECT_FLOAT_EQ(part->GetFlamePool()->GetParticle(0).Age, 0.101f * 4.42f);
    EXPECT_FLOAT_EQ(part->GetGlowPool()->GetParticle(0).Age, 2.0f * 0.101f);
}

TEST_F(FirePartTest, TheCurvesAtTheirMarks) {
    // A program-wide factor that multiplies the sizes. At 2 the first curve falls from 80 to 40,
    // at 1 from 40 to 20.
    FirePartCurveScale = 2.0f;
    EXPECT_FLOAT_EQ(FirePartSizeCurve(0.0f), 80.0f);
    EXPECT_FLOAT_EQ(FirePartSizeCurve(1.0f), 40.0f);
    EXPECT_FLOAT_EQ(FirePartSizeCurve2(0.5f), 40.0f);
    // Put back to 1 for the remaining checks and so that the doubled size does not reach other
    // tests.
    FirePartCurveScale = 1.0f;
    EXPECT_FLOAT_EQ(FirePartSizeCurve(0.5f), 30.0f);
    EXPECT_FLOAT_EQ(FirePartSizeCurve2(0.0f), 40.0f);
    EXPECT_FLOAT_EQ(FirePartSizeCurve2(1.0f), 0.0f);
    struct {
        float x;
        int frame;
        uint32_t flame;
        uint32_t glowAlpha;
    } rows[] = {
        // flame: red 255, green 0.7 -> 0.5 -> 0.24 -> 0 over thirds, alpha sin(pi x)
        {0.0f, 6, 0x00FFB300, 0},
        {0.1f, 7, 0x4FFFA300, 51},
        {0.5f, 15, 0xFFFF5D00, 28},
        {1.0f, 25, 0x00FF0000, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        // The marks fit 6 + 19 * x with the fraction dropped: 0.1 gives 7.9 and so frame 7, and
        // 0.5 gives 15.5 and so frame 15.
        EXPECT_EQ(FirePartFrameCurve(row.x), row.frame);
        EXPECT_EQ(FirePartFlameColorCurve(row.x), row.flame);
        // The glow stays white and only its alpha changes; it sits in the top byte, so 51 gives
        // 0x33FFFFFF.
        EXPECT_EQ(FirePartGlowColorCurve(row.x), (row.glowAlpha << 24) | 0xFFFFFFu);
    }
}

TEST_F(FirePartTest, WhereParticlesStart) {
    // Still particles (no gravity, no speed) stay where they started.
    auto aroundOrigin = Part(R"(<FirePart><F x="0" y="0" z="0" Ks="0"/>)"
                             R"(<Fire Dx="10" Dz="10" DVx="0" DVz="0"/></FirePart>)",
                             R"(Scale="2")");
    // With neither a <Fire> nor a <Pos> the centre is the origin, so the positions below can be
    // read as plain offsets.
    EXPECT_EQ(aroundOrigin->GetFire(), nullptr);
    EXPECT_EQ(aroundOrigin->GetCentre(), (qmxmath::Vec3{0, 0, 0}));
    aroundOrigin->Update(0.2f);
    PointsSystem& flames = *aroundOrigin->GetFlamePool();
    // 0.2 seconds are 0.4 of flame time, or four intervals of 0.1; asking for three leaves room
    // for rounding.
    ASSERT_GE(flames.GetCount(), 3);
    for (int i = 0; i < flames.GetCount(); ++i) {
        const SPointsParticle& p = flames.GetParticle(i);
        // Dx 10 times Scale 2 gives 20 to either side. The z range is as wide but shifted up by
        // 0.7 of it, from -6 to 34.
        EXPECT_GE(p.Position.x, -20.0f);
        EXPECT_LE(p.Position.x, 20.0f);
        EXPECT_GE(p.Position.z, -0.3f * 20.0f);
        EXPECT_LE(p.Position.z, 1.7f * 20.0f);
        EXPECT_NEAR(qmxmath::Length(p.Up), 1.0f, 1e-5) << "a random turn in the XZ plane";
        // The spin may go either way, so only its size is checked.
        EXPECT_GE(std::fabs(p.Spin), 0.4f);
        EXPECT_LE(std::fabs(p.Spin), 0.8f);
    }
    auto placed =
        Part(std::string("<Fire ") + kCrate +
             R"( TSizeX="16" TSizeY="16"/><FirePart><Pos NameModel="S_crate_2"/></FirePart>)");
    // S_crate_2: 70 to the right of S_crate_1, its base 32 below its middle.
    EXPECT_EQ(placed->GetCentre(), (qmxmath::Vec3{162, 9, -144})) << "<Pos> wins over the fire";
}

TEST_F(FirePartTest, TwoFirePartsShareTheEmissionTimers) {
    auto first = Part(Pools());
    auto second = Part(Pools());
    // Adds 0.08 of flame time to the shared timer, which is below the interval of 0.1, so nothing
    // is emitted yet. The second part brings the timer to 0.16, and the particle goes to the part
    // being updated.
    first->Update(0.04f);
    second->Update(0.04f);
    EXPECT_EQ(first->GetFlamePool()->GetCount(), 0);
    EXPECT_EQ(second->GetFlamePool()->GetCount(), 1) << "0.16 of shared flame time";
}

TEST_F(FirePartTest, ABadIntervalKeepsItsDefaultATinyOneCannotStallAFrame) {
    auto bad = Part(Pools(R"(DTime="0")", R"(DTime="-2")"));
    // Zero and a negative interval are both refused, with one warning for each pool.
    EXPECT_FLOAT_EQ(bad->GetFlame().DTime, 0.1f);
    EXPECT_FLOAT_EQ(bad->GetGlow().DTime, 0.15f);
    EXPECT_EQ(LogCount(L"must be above 0"), 2);

    auto tiny = Part(Pools(R"(DTime="1e-12")", R"(DTime="1e-12")"));
    // At this interval 0.4 of flame time would ask for some 400 billion particles, so emission has
    // to end when the pool has no free slot.
    tiny->Update(0.2f);
    EXPECT_EQ(tiny->GetFlamePool()->GetCount(), 200) << "the free slots, and no more";
    EXPECT_EQ(tiny->GetGlowPool()->GetCount(), 50);
    // The time that could not be turned into particles is thrown away. Kept, it would refill each
    // slot as soon as it came free, in any fire part, since the timer is shared.
    EXPECT_LE(FirePartEmitTimers[0], 1e-12f) << "only the remainder is kept";
    // The flames have aged about 0.93 of their 2 seconds by now, so none has freed its slot and
    // the count cannot move.
    tiny->Update(0.01f);
    EXPECT_EQ(tiny->GetFlamePool()->GetCount(), 200);
}

}  // namespace fire_test
