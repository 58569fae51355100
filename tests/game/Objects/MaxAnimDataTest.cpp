// The keyframe animation's data: the cache's name, the exported XML and its baked channels,
// vertex keys, parents, and the ".anim" cache with every way it can fail back to the XML.
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "MaxAnimFixture.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"

namespace max_anim_data_test {

using max_anim_test::Animation;
using max_anim_test::FloatController;
using max_anim_test::MaxAnimTest;
using max_anim_test::Node;
using max_anim_test::SampleV;
using qmxmath::Vec3;
using testing_support::LogCount;

// Checks how a keyframe animation is read from XML or from its binary cache into one sample per
// frame. Most tests write a small XML, load a node from it and compare samples, timing and
// warnings; this helper collects the u channel, which the key tests use to see how keys are baked.
// The cache tests load the XML first, take the bytes the effect would cache, alter them and load
// again. A cache beside the XML is preferred, and a damaged one makes the loader return to the
// XML.
std::vector<float> UOf(const CMaxAnim& effect) {
    std::vector<float> values;
    for (const SMaxAnimSample& sample : effect.GetSamples())
        values.push_back(sample.u);
    return values;
}

TEST(MaxAnimCacheName, IsTheFileNameBeforeItsFirstDotWithTheNode) {
    const struct {
        const wchar_t* file;
        const wchar_t* cache;
    } cases[] = {
        {L"Data\\Animation\\door.xml", L"Data\\Animation\\door.Box01.anim"},
        {L"door", L"door.Box01.anim"},
        {L"door.max.xml", L"door.Box01.anim"},
        {L"Data\\v1.2\\door.xml", L"Data\\v1.2\\door.Box01.anim"},
    };
    // The name is cut at the first dot after the last folder separator, so door.max.xml becomes
    // door while the dot in the folder v1.2 is left alone. The node name keeps the caches of
    // several nodes in one file apart.
    for (const auto& c : cases)
        EXPECT_EQ(CMaxAnim::CacheName(c.file, L"Box01"), c.cache) << qmxcore::ToUtf8(c.file);
}

TEST_F(MaxAnimTest, SamplesSwapYAndZAndSetTheDuration) {
    WriteAnim("door.xml", Animation(R"(<Node name="Box01" parentNode="Scene Root">
<Samples count="3">
<S v="9 9 9 1 2 3 4 5 6 7 8 9"/><S v="0 0 0 0 1 0 0 0 1 1 1 1"/><S v="0 0 0 0 1 0 0 0 1 2 2 2"/>
</Samples></Node>)",
                                    20));
    auto effect = Loaded("door.xml", "Box01");
    ASSERT_EQ(effect->GetSamples().size(), 3u);
    const SMaxAnimSample& first = effect->GetSamples()[0];
    // Each S holds twelve numbers. The first three are skipped, and the rest are direction, up and
    // position, each with its last two numbers swapped: 1 2 3 becomes (1, 3, 2).
    EXPECT_EQ(first.direction, (Vec3{1, 3, 2}));
    EXPECT_EQ(first.up, (Vec3{4, 6, 5}));
    EXPECT_EQ(first.position, (Vec3{7, 9, 8}));
    // Scale and alpha are not part of S; without a controller both stay 1.
    EXPECT_EQ(first.scale, (Vec3{1, 1, 1}));
    EXPECT_EQ(first.alpha, 1.0f);
    EXPECT_TRUE(first.vertices.empty());
    EXPECT_EQ(effect->GetFrameRate(), 20);
    EXPECT_FLOAT_EQ(effect->GetDuration(), 0.1f) << "(3 - 1) / 20";
    EXPECT_EQ(effect->HasUV(), 0);
}

TEST_F(MaxAnimTest, ControllersAreTakenByTheWordsOfTheirNames) {
    WriteAnim(
        "door.xml",
        Animation(Node(
            "Box01", 4,
            R"(<Controller name="Box01 Scale"><Keys count="2"><K t="0" v="1 2 3"/><K t="30" v="1 2 3"/></Keys></Controller>
<Controller name="Box01 X Scale"><Keys count="2"><K t="0" v="5 5 5"/><K t="30" v="5 5 5"/></Keys></Controller>
)" + FloatController("Box01 V Offset", {{0, 0.25f}, {3, 0.5f}}) +
                FloatController("Box01 Visibility", {{0, 0.0f}, {2, 1.0f}}) +
                FloatController("Box01 W Offset", {{0, 9.0f}, {3, 9.0f}}) +
                FloatController("Visibility", {{0, 9.0f}, {3, 9.0f}}))));
    // Key times are in ticks, at 10 ticks per frame here, so t = 30 is sample 3. FloatController
    // takes frame numbers instead.
    auto effect = Loaded("door.xml", "Box01");
    ASSERT_EQ(effect->GetSamples().size(), 4u);
    for (const SMaxAnimSample& sample : effect->GetSamples())
        EXPECT_EQ(sample.scale, (Vec3{1, 3, 2})) << "Y and Z swapped; the X Scale skipped";
    EXPECT_FLOAT_EQ(effect->GetSamples()[0].v, -0.25f) << "V is stored negated";
    EXPECT_FLOAT_EQ(effect->GetSamples()[3].v, -0.5f);
    EXPECT_EQ(effect->HasUV(), 1);
    // Halfway between the visibility keys at frame 0 (0) and frame 2 (1). Sample 3 lies past the
    // last key and keeps the default alpha of 1.
    EXPECT_FLOAT_EQ(effect->GetSamples()[1].alpha, 0.5f);
    EXPECT_FLOAT_EQ(effect->GetSamples()[3].alpha, 1.0f) << "no after mode: untouched";
    EXPECT_EQ(effect->GetSamples()[0].u, 0.0f) << "W Offset and a one-word name are no channel";
    // Two scale keys, not four: the X Scale controller leaves none behind. The keys are kept
    // beside the samples they were baked into.
    EXPECT_EQ(effect->GetScaleKeys().size(), 2u);
    EXPECT_EQ(effect->GetVKeys().size(), 2u);
    EXPECT_EQ(effect->GetAlphaKeys().size(), 2u);
    EXPECT_EQ(effect->GetOwnModel()->GetMesh()->GetSubMesh(0)->IsTextureClamp(), false)
        << "scrolled coordinates wrap";
}

struct SModeCase {
    const char* before;
    const char* after;
    std::vector<float> expected;  // samples 0-11; keys at 4 (0) and 7 (3)
};

// Mode names are matched by exact case, so Constant acts like no mode. Constant before the keys
// also shows 0 here, because the first key's value is 0. Linear goes on at the slope of 1 per
// frame, down to -4 and up to 7. After the keys, relativeRepeat adds the rise of 3 to the sample
// four places back: sample 8 is 0 + 3 and sample 11 is 3 + 3, so the value 3 appears twice
// running. Before them it goes back through -1, -2, -3 and then -2.
TEST_F(MaxAnimTest, OutOfRangeModesFillBeforeAndAfterTheKeys) {
    // Keys (4, 0) and (7, 3) bake 0 1 2 3 into samples 4-7.
    const std::vector<SModeCase> cases = {
        {"", "", {0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}},
        {"bogus", "Constant", {0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}},
        {"constant", "constant", {0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3}},
        {"oscillate", "oscillate", {2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1}},
        {"loop", "loop", {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
        {"cycle", "cycle", {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
        {"linear", "linear", {-4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}},
        {"relativeRepeat", "relativeRepeat", {-2, -3, -2, -1, 0, 1, 2, 3, 3, 4, 5, 6}},
    };
    for (const SModeCase& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + c.after);
        WriteAnim("modes.xml", Animation(Node("N", 12,
                                              FloatController("N U Offset", {{4, 0.0f}, {7, 3.0f}},
                                                              c.before, c.after))));
        auto effect = Loaded("modes.xml", "N");
        EXPECT_EQ(UOf(*effect), c.expected);
    }
}

TEST_F(MaxAnimTest, CycleAfterKeysAtZeroAndTenOverTwentyFiveSamples) {
    WriteAnim("cycle.xml",
              Animation(Node(
                  "N", 25, FloatController("N U Offset", {{0, 0.0f}, {10, 10.0f}}, "", "cycle"))));
    const std::vector<float> u = UOf(*Loaded("cycle.xml", "N"));
    ASSERT_EQ(u.size(), 25u);
    // The first repeat copies all eleven samples, both keys included, so the value drops from 10
    // at sample 10 to 0 at sample 11.
    for (int j = 11; j <= 21; ++j)
        EXPECT_EQ(u[j], u[j - 11]) << j;
    // From the second repeat on, the starting sample is left out: sample 21 is 10 and sample 22
    // copies sample 1, not sample 0.
    for (int j = 22; j <= 24; ++j)
        EXPECT_EQ(u[j], u[j - 21]) << j;
}

// Keys are joined by straight lines between the samples they fall on, and at least two are needed
// for any change. A key out of range keeps its value but moves to the nearest end: the key at
// frame 40 lands on sample 5, giving 2, 3, 4, 5 from sample 2. The count attribute is just an
// upper limit on the keys read, and both K and Key are accepted as tag names.
TEST_F(MaxAnimTest, OddKeysChangeOnlyWhatTheyMay) {
    struct SCase {
        const char* name;
        std::string controller;
        std::vector<float> expected;  // samples 0-5
        const wchar_t* warning;
    } cases[] = {
        {"one key changes nothing",
         FloatController("N U Offset", {{2, 7.0f}}, "constant", "constant"),
         {0, 0, 0, 0, 0, 0},
         nullptr},
        {"keys meeting on one frame: the later wins",
         FloatController("N U Offset", {{1, 1.0f}, {1, 5.0f}, {3, 7.0f}}),
         {0, 5, 6, 7, 0, 0},
         nullptr},
        {"a key past the samples is clamped to the last",
         FloatController("N U Offset", {{2, 2.0f}, {40, 5.0f}}),
         {0, 0, 2, 3, 4, 5},
         L"AnimKeyU out of range"},
        {"a key before them to the first",
         R"(<Controller name="N U Offset"><Keys count="2"><Key t="-30" v="1"/><Key t="10" v="3"/></Keys></Controller>)",
         {1, 3, 0, 0, 0, 0},
         L"AnimKeyU out of range"},
        {"a huge count reads the keys present",
         R"(<Controller name="N U Offset"><Keys count="2000000000"><Key t="0" v="1"/><Key t="50" v="6"/></Keys></Controller>)",
         {1, 2, 3, 4, 5, 6},
         nullptr},
        {"more keys than the count: the count's",
         R"(<Controller name="N U Offset"><Keys count="2"><Key t="0" v="1"/><Key t="20" v="3"/><Key t="50" v="9"/></Keys></Controller>)",
         {1, 2, 3, 0, 0, 0},
         nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The warning is counted below, so entries from earlier cases must be gone.
        qmxcore::CoreLog().ClearEntries();
        WriteAnim("odd.xml", Animation(Node("N", 6, c.controller)));
        EXPECT_EQ(UOf(*Loaded("odd.xml", "N")), c.expected);
        if (c.warning != nullptr) {
            EXPECT_EQ(LogCount(c.warning), 1);
        }
    }
}

// Zero or negative timing values leave the defaults in place: 160 ticks per frame and 30 frames
// per second. The sample count comes from the S elements actually present, so a count of two
// billion costs no memory. The duration is (samples - 1) / frame rate, but with no samples it is
// 0, not negative.
TEST_F(MaxAnimTest, BadTimingAndCountsAreRefusedWithoutHarm) {
    struct SCase {
        const char* name;
        std::string file;
        size_t samples;
        int frameRate;
        int ticks;
        float duration;
    } cases[] = {
        {"ticks per frame 0 is ignored",
         Animation(Node("N", 3, FloatController("N U Offset", {{0, 0.0f}, {2, 2.0f}})), 10, 0), 3,
         10, 160, 0.2f},
        {"frame rate 0 is ignored", Animation(Node("N", 3, ""), 0, 10), 3, 30, 10, 2.0f / 30.0f},
        {"a negative frame rate too", Animation(Node("N", 5, ""), -5, 10), 5, 30, 10, 4.0f / 30.0f},
        {"a huge sample count is cut to the samples present",
         Animation(
             R"(<Node name="N"><Samples count="2000000000"><S v="0 0 0 0 1 0 0 0 1 0 0 0"/><S v="0 0 0 0 1 0 0 0 1 0 0 0"/></Samples></Node>)"),
         2, 10, 10, 0.1f},
        {"no samples at all",
         Animation(R"(<Node name="N"><Samples count="4"/>)" +
                   FloatController("N U Offset", {{0, 0.0f}, {2, 2.0f}}) + "</Node>"),
         0, 10, 10, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAnim("bad.xml", c.file);
        auto effect = Loaded("bad.xml", "N");
        // With no samples the U keys have nothing to be baked into, and loading must still
        // succeed.
        EXPECT_EQ(effect->GetSamples().size(), c.samples);
        EXPECT_EQ(effect->GetFrameRate(), c.frameRate);
        EXPECT_FLOAT_EQ(effect->GetDuration(), c.duration);
        EXPECT_EQ(effect->GetTicksPerFrame(), c.ticks);
    }
}

TEST_F(MaxAnimTest, AVertexControllerMovesOnlyTheVertexNearItsFirstKey) {
    // The green sprite's part 0 has its corners at (+-50, 0, +-50); (50, 0, 50) is vertex 1.
    // Keys are exported as x y z with Y and Z swapped: "50.5 50 0" is (50.5, 0, 50).
    WriteAnim(
        "flag.xml",
        Animation(Node(
            "N", 5,
            R"(<Controller name="N Vertex 7"><Keys count="2"><K t="10" v="50.5 50 0"/><K t="30" v="70.5 90 0"/></Keys></Controller>
)")));
    // The 7 in the controller's name does not choose the vertex; the model vertex closest to the
    // first key does. The key (50.5, 0, 50) is half a unit from vertex 1.
    auto effect = Loaded("flag.xml", "N");
    ASSERT_EQ(effect->HasVertices(), 1);
    const std::vector<SMaxAnimSample>& samples = effect->GetSamples();
    // Ticks 10 and 30 are frames 1 and 3, so five samples show the vertex before, between and
    // after its keys.
    ASSERT_EQ(samples.size(), 5u);
    for (const SMaxAnimSample& sample : samples)
        ASSERT_EQ(sample.vertices.size(), 4u);
    EXPECT_EQ(samples[0].vertices[1], (Vec3{50, 0, 50})) << "before the first key: the model's";
    EXPECT_EQ(samples[1].vertices[1], (Vec3{50.5f, 0, 50}));
    // Midway between (50.5, 0, 50) and (70.5, 0, 90). The vertex takes the keys' positions as they
    // are, so the half unit by which the first key missed it remains.
    EXPECT_EQ(samples[2].vertices[1], (Vec3{60.5f, 0, 70}));
    EXPECT_EQ(samples[3].vertices[1], (Vec3{70.5f, 0, 90}));
    EXPECT_EQ(samples[4].vertices[1], (Vec3{50, 0, 50})) << "no out-of-range fill";
    // Each sample stores all four corners, with the unmoved ones at the model's own positions.
    for (const SMaxAnimSample& sample : samples) {
        EXPECT_EQ(sample.vertices[0], (Vec3{-50, 0, 50}));
        EXPECT_EQ(sample.vertices[2], (Vec3{50, 0, -50}));
        EXPECT_EQ(sample.vertices[3], (Vec3{-50, 0, -50}));
    }

    // Without an own model the keys have nothing to move: dropped with a warning.
    qmxcore::CoreLog().ClearEntries();
    int result = -1;
    // No NameModel is given, so the effect has no mesh. Losing the vertex keys is a warning and
    // not a failed load.
    auto bare = LoadEffect("", R"(FileAnim="Data\Animation\flag.xml" NameAnim="N")", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(bare->HasVertices(), 0);
    EXPECT_TRUE(bare->GetSamples()[2].vertices.empty());
    EXPECT_EQ(LogCount(L"MaxAnim vertex keys without a model dropped"), 1);
}

// J and Scene Root both exist in the file and carry keys, so it is their names alone that rule
// them out as parents. With Jib, the child Hook takes over the parent's U keys but keeps its own
// four samples, not the parent's nine.
TEST_F(MaxAnimTest, AParentAddsItsControllersUnlessItIsTheRootOrOneCharacter) {
    const std::string parentKeys = FloatController("Jib U Offset", {{0, 0.0f}, {3, 3.0f}});
    const struct {
        const char* parent;
        std::vector<float> u;
    } cases[] = {
        {"Jib", {0, 1, 2, 3}},
        {"Scene Root", {0, 0, 0, 0}},
        {"J", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        // A parent with its own samples: only its controllers count.
        WriteAnim("crane.xml",
                  Animation(Node("Hook", 4, "", c.parent) + Node("Jib", 9, parentKeys) +
                            Node("J", 4, parentKeys) + Node("Scene Root", 4, parentKeys)));
        auto effect = Loaded("crane.xml", "Hook");
        EXPECT_EQ(effect->GetSamples().size(), 4u);
        EXPECT_EQ(UOf(*effect), c.u);
    }
}

TEST_F(MaxAnimTest, AnUnknownNodeLoadsEmptyAndNoFileFailsTheLoad) {
    WriteAnim("door.xml", Animation(Node("Box01", 3, "")));
    auto empty = Loaded("door.xml", "Box02");
    EXPECT_TRUE(empty->GetSamples().empty());
    // This is well-formed XML, so it counts as an animation without samples. A file that is absent
    // or cannot be parsed, as below, is an error.
    WriteAnim("other.xml", "<?xml version=\"1.0\"?>\n<Other/>\n");
    EXPECT_TRUE(Loaded("other.xml", "Box01")->GetSamples().empty()) << "no <MaxAnimation>";

    for (const char* file : {"missing.xml", "broken.xml"}) {
        SCOPED_TRACE(file);
        WriteAnim("broken.xml", "<MaxAnimation><Node");
        int result = 0;
        // The model here is valid, which shows that an unreadable animation file fails the whole
        // load and is not passed over as a missing node is.
        auto effect = LoadEffect(
            R"(NameModel="Sprite_Green")",
            std::string(R"(FileAnim="Data\Animation\)") + file + R"(" NameAnim="Box01")", &result);
        EXPECT_EQ(result, CMaxAnim::kLoadFailed);
        EXPECT_EQ(static_cast<uint32_t>(result), 0x80004005u);
    }
    int result = -1;
    LoadEffect(R"(NameModel="Sprite_Green")", "", &result);
    EXPECT_EQ(result, 0) << "no <Anim>: nothing to show, no failure";
}

// --- the cache ---

class MaxAnimCacheTest : public MaxAnimTest {
protected:
    // An XML of 5 samples, scaled and scrolled, and its cache as the tool writes it.
    void SetUp() override {
        MaxAnimTest::SetUp();
        WriteAnim(
            "door.xml",
            Animation(Node(
                "Box01", 5,
                FloatController("Box01 U Offset", {{0, 0.0f}, {4, 1.0f}}) +
                    FloatController("Box01 Visibility", {{0, 1.0f}, {4, 0.0f}}) +
                    R"(<Controller name="Box01 Vertex 1"><Keys count="2"><K t="0" v="50 50 0"/><K t="40" v="60 60 0"/></Keys></Controller>
)")));
        // No test has written a cache yet, so these samples come from the XML and serve as the
        // reference for the cache tests.
        fromXml = Loaded("door.xml", "Box01");
        cache = fromXml->CacheBytes();
    }
    // The cache with `count` bytes cut at `at` and `replacement` put there.
    static std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at, const void* value,
                                        size_t size) {
        // Overwrites the bytes in place, so the length stays the same and the caller must keep at
        // + size within the data. The vector is passed by value, which leaves the shared cache as
        // it was.
        std::memcpy(bytes.data() + at, value, size);
        return bytes;
    }
    static void ExpectSameSamples(const CMaxAnim& a, const CMaxAnim& b) {
        // A fatal assert leaves just this helper, but it does keep the loop from indexing past the
        // shorter list. The values are compared exactly, with no tolerance, so a cache has to give
        // back the same floats.
        ASSERT_EQ(a.GetSamples().size(), b.GetSamples().size());
        for (size_t i = 0; i < a.GetSamples().size(); ++i) {
            const SMaxAnimSample& x = a.GetSamples()[i];
            const SMaxAnimSample& y = b.GetSamples()[i];
            EXPECT_EQ(x.position, y.position);
            EXPECT_EQ(x.direction, y.direction);
            EXPECT_EQ(x.up, y.up);
            EXPECT_EQ(x.scale, y.scale);
            EXPECT_EQ(x.alpha, y.alpha);
            EXPECT_EQ(x.u, y.u);
            EXPECT_EQ(x.v, y.v);
            EXPECT_EQ(x.vertices, y.vertices);
        }
        EXPECT_EQ(a.GetFrameRate(), b.GetFrameRate());
        EXPECT_EQ(a.GetDuration(), b.GetDuration());
        EXPECT_EQ(a.HasUV(), b.HasUV());
        EXPECT_EQ(a.HasVertices(), b.HasVertices());
    }
    // A cache that reads differently from the XML: every position moved up by 100.
    std::vector<uint8_t> Marked() const {
        // A cache starts with a 20-byte header, then come 64 bytes per sample with the position
        // first. The z of sample i is at 20 + 64 * i + 8, which is byte 156 for sample 2. Sample
        // positions have z = 0 in the XML, so a z of 100 proves that the cache was read.
        std::vector<uint8_t> bytes = cache;
        for (size_t i = 0; i < 5; ++i) {
            float z = 0.0f;
            // Copied through memcpy because the data is a plain byte array that must not be read
            // through a float pointer.
            std::memcpy(&z, bytes.data() + 20 + 64 * i + 8, 4);
            z += 100.0f;
            std::memcpy(bytes.data() + 20 + 64 * i + 8, &z, 4);
        }
        return bytes;
    }

    std::unique_ptr<CMaxAnim> fromXml;
    std::vector<uint8_t> cache;
};

TEST_F(MaxAnimCacheTest, TheCacheBesideTheXmlIsReadInItsPlace) {
    ASSERT_EQ(fromXml->HasVertices(), 1);
    // Header 20, five samples 320, vertex flag and vertex count 8, then 12 bytes for each of 4
    // vertices in 5 samples, 240: 588 bytes in all.
    ASSERT_EQ(cache.size(), 20u + 64 * 5 + 8 + 12 * 4 * 5);
    WriteBytes("door.Box01.anim", cache);
    auto cached = Loaded("door.xml", "Box01");
    // A cache must also restore the frame rate, the duration and the UV and vertex flags, not just
    // the samples.
    ExpectSameSamples(*fromXml, *cached);

    WriteBytes("door.Box01.anim", Marked());
    EXPECT_EQ(Loaded("door.xml", "Box01")->GetSamples()[2].position.z, 100.0f)
        << "read from the cache, not the XML";
    // The cache is looked up by the name built from the XML's path, so the XML itself need not
    // exist.
    Remove("door.xml");
    EXPECT_EQ(Loaded("door.xml", "Box01")->GetSamples()[2].position.z, 100.0f)
        << "the cache alone is enough";
}

TEST_F(MaxAnimCacheTest, WithoutVertexDataTheCacheEndsAfterItsFlag) {
    // Keeps the header and samples and ends with a zero flag, 344 bytes in all. No vertex count
    // follows a zero flag, so the reader must not ask for one.
    std::vector<uint8_t> bare(cache.begin(), cache.begin() + 20 + 64 * 5);
    const int32_t none = 0;
    bare.insert(bare.end(), reinterpret_cast<const uint8_t*>(&none),
                reinterpret_cast<const uint8_t*>(&none) + 4);
    WriteBytes("door.Box01.anim", bare);
    auto cached = Loaded("door.xml", "Box01");
    EXPECT_EQ(cached->HasVertices(), 0);
    ASSERT_EQ(cached->GetSamples().size(), 5u);
    EXPECT_TRUE(cached->GetSamples()[1].vertices.empty());
    // The last U key shows that the samples are read in full although the vertex part is absent.
    EXPECT_EQ(cached->GetSamples()[4].u, 1.0f);
}

TEST_F(MaxAnimCacheTest, ABadCacheFallsBackToTheXml) {
    const int32_t zero = 0;
    const int32_t negative = -3;
    // The largest 32-bit int. Multiplied by the 64 bytes of a sample it no longer fits in 32 bits,
    // so a reader has to hold the count against the file's size before it reserves memory.
    const int32_t huge = 0x7FFFFFFF;
    // The patched offsets are 0 for the sample count, 4 for the frame rate, 8 for the ticks per
    // frame and 344 for the vertex count. The patched cases start from Marked, so a cache accepted
    // by mistake would show up as positions 100 too high. The cut cases end the file inside or
    // just after each section in turn.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count 0", Patched(Marked(), 0, &zero, 4)},
        {"count below 0", Patched(Marked(), 0, &negative, 4)},
        {"a count the file cannot hold", Patched(Marked(), 0, &huge, 4)},
        {"frame rate 0", Patched(Marked(), 4, &zero, 4)},
        {"frame rate below 0", Patched(Marked(), 4, &negative, 4)},
        {"ticks per frame 0", Patched(Marked(), 8, &zero, 4)},
        {"a vertex count the file cannot hold", Patched(Marked(), 20 + 64 * 5 + 4, &huge, 4)},
        {"cut in the header", std::vector<uint8_t>(cache.begin(), cache.begin() + 10)},
        {"cut in a sample", std::vector<uint8_t>(cache.begin(), cache.begin() + 20 + 64 * 2 + 7)},
        {"cut before the vertex flag",
         std::vector<uint8_t>(cache.begin(), cache.begin() + 20 + 64 * 5)},
        {"cut in the vertices", std::vector<uint8_t>(cache.begin(), cache.end() - 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("door.Box01.anim", c.bytes);
        auto effect = Loaded("door.xml", "Box01");
        // The fallback must be complete: nothing read from the bad cache before the error may
        // remain in the effect.
        ExpectSameSamples(*fromXml, *effect);
    }
}

TEST_F(MaxAnimCacheTest, AStoredDurationOutsideTheSamplesBecomesItsBound) {
    // Five samples at 10 frames per second span four intervals, 0.4 seconds, which is the longest
    // duration allowed.
    const float longest = 4.0f / 10.0f;
    // Each ordered comparison with a NaN is false, so a plain clamp could let it through; it is
    // expected to become the longest duration.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = 7.0f;
    const float negative = -1.0f;
    const float shorter = 0.25f;
    const struct {
        const char* name;
        float stored;
        float used;
        bool warned;
    } cases[] = {
        {"within", shorter, shorter, false},
        {"above", big, longest, true},
        {"below 0", negative, 0.0f, true},
        {"not a number", nan, longest, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qmxcore::CoreLog().ClearEntries();
        // The duration is the float at byte 16 of the header. A stored 0.25 is within the range
        // and is used as it is, so the cached value is not recomputed from the samples.
        WriteBytes("door.Box01.anim", Patched(Marked(), 16, &c.stored, 4));
        auto effect = Loaded("door.xml", "Box01");
        EXPECT_EQ(effect->GetSamples()[0].position.z, 100.0f) << "the cache is used";
        EXPECT_FLOAT_EQ(effect->GetDuration(), c.used);
        EXPECT_EQ(qmxcore::CoreLog().Contains(L"MaxAnim duration"), c.warned);
    }
}

TEST_F(MaxAnimCacheTest, VertexDataNotMatchingTheModelIsDropped) {
    WriteBytes("door.Box01.anim", Marked());
    qmxcore::CoreLog().ClearEntries();
    // No own model for the cache's vertices.
    int result = -1;
    // Without a NameModel there are no vertices to compare with. The vertex part is dropped, but
    // the rest of the cache still counts, and the XML is not read instead.
    auto bare = LoadEffect("", R"(FileAnim="Data\Animation\door.xml" NameAnim="Box01")", &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(bare->GetSamples()[0].position.z, 100.0f) << "the cache is used";
    EXPECT_EQ(bare->HasVertices(), 0);
    EXPECT_TRUE(bare->GetSamples()[3].vertices.empty());
    EXPECT_EQ(LogCount(L"MaxAnim vertex data not matching the model dropped"), 1);

    // Vertex data for three vertices where the model has four.
    std::vector<uint8_t> three(cache.begin(), cache.begin() + 20 + 64 * 5);
    // Vertex flag 1, then a count of 3. The zeros added below fill 12 * 3 * 5 = 180 bytes, so the
    // file's size is consistent and the mismatch with the model's four vertices is what gets the
    // data dropped.
    const int32_t header[2] = {1, 3};
    three.insert(three.end(), reinterpret_cast<const uint8_t*>(header),
                 reinterpret_cast<const uint8_t*>(header) + 8);
    three.resize(three.size() + 12 * 3 * 5, 0);
    WriteBytes("door.Box01.anim", three);
    auto mismatched = Loaded("door.xml", "Box01");
    EXPECT_EQ(mismatched->HasVertices(), 0);
    EXPECT_EQ(mismatched->GetSamples().size(), 5u);
    mismatched->PlayLoop();
    mismatched->Update(0.2f);
    // Playing to 0.2 seconds must leave the mesh alone: vertex 1 keeps x = 50 and does not take a
    // zero from the dropped data.
    EXPECT_EQ(mismatched->GetOwnModel()->GetMesh()->GetSubMesh(0)->GetVertices()[1].x, 50.0f);
}

TEST_F(MaxAnimCacheTest, SavingWritesNothing) {
    // The call returns 0 although no file appears, so the result says nothing about a cache having
    // been stored. CacheBytes is what gives the tests their bytes.
    EXPECT_EQ(fromXml->SaveAnimBinary(L"Data\\Animation\\door.xml", L"Box01"), 0);
    EXPECT_FALSE(std::filesystem::exists(data.temp.Native("Data/Animation/door.Box01.anim")));
}

}  // namespace max_anim_data_test
