/*
 * Checks how emitter templates get from XML into CParticleStateManager and what Find gives back.
 * Load reads through the file system set beforehand, while LoadFromDocument takes an already
 * parsed document, which lets the tests write their XML inline. A bad attribute costs only its own
 * value, a bad emitter only itself, and a wrong root element the whole load.
 */
#include "ParticleEngine/ParticleStateManager.h"

#include <gtest/gtest.h>
#include "qmxxml/XmlUpper.h"

#include "engine/ParticleEngine/ParticleTestData.h"
#include "qmxcore/DebugLog.h"

namespace {

using ParticleEngine::CParticleStateManager;
using ParticleEngine::SEmiterTemplate;

TEST(ParticleStateManager, LoadsTheDemoTemplates) {
    qmxfile::CFileSystem files;
    particle_test::RootAtSource(files);
    CParticleStateManager states;
    states.SetFileSystem(&files);
    ASSERT_TRUE(states.Load(L"Data\\Particles\\Emiters.xml"));
    ASSERT_NE(states.Find(L"TBaseEmiter"), nullptr);
    const SEmiterTemplate* sparkle = states.Find(L"PART_FIND_SEL");  // kinds ignore case
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->texture, L"A_ZonaBlesk.tga");
    EXPECT_EQ(sparkle->renderSeting, L"MT_PARTICLE_GAME");
    EXPECT_EQ(sparkle->burst, 2);
    EXPECT_FLOAT_EQ(sparkle->lifeMin, 0.6f);
    EXPECT_FLOAT_EQ(sparkle->lifeMax, 1.2f);
}

TEST(ParticleStateManager, MissingFileFailsAndLogs) {
    // No file system is set here, so the load has to fail cleanly and name the file in the log.
    CParticleStateManager states;
    qmxcore::CoreLog().ClearEntries();
    EXPECT_FALSE(states.Load(L"Data\\Particles\\NoSuchEmiters.xml"));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"NoSuchEmiters.xml"));
}

// One row per bad attribute: the field keeps its safe value.
TEST(ParticleStateManager, BadValuesKeepSafeDefaults) {
    struct SCase {
        const char* attributes;
        float rate;
        float lifeMin;
        float lifeMax;
        int maxParticles;
    };
    const SCase cases[] = {
        {"Rate='abc'", 10.0f, 1.0f, 1.0f, 64},
        {"Rate='-5'", 0.0f, 1.0f, 1.0f, 64},
        {"Rate='1e30'", 10.0f, 1.0f, 1.0f, 64},
        {"Rate='99999'", 10000.0f, 1.0f, 1.0f, 64},
        {"Life='2'", 10.0f, 1.0f, 1.0f, 64},
        {"Life='3 1'", 10.0f, 3.0f, 3.0f, 64},
        {"Life='0 0'", 10.0f, 0.001f, 0.001f, 64},
        {"Life='1 2 3'", 10.0f, 1.0f, 1.0f, 64},
        {"MaxParticles='1000000'", 10.0f, 1.0f, 1.0f, 4096},
        {"MaxParticles='-1'", 10.0f, 1.0f, 1.0f, 0},
        {"Velocity='nan 0 0' Rate='5'", 5.0f, 1.0f, 1.0f, 64},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The Kind is part of the wrapper because an emitter without one is skipped and Find would
        // return null.
        const std::string xml =
            std::string("<Emiters><Emiter Kind='k' ") + c.attributes + "/></Emiters>";
        TiXmlDocument document;
        document.Parse(xml.c_str());
        CParticleStateManager states;
        ASSERT_TRUE(states.LoadFromDocument(document, L"test"));
        const SEmiterTemplate* t = states.Find(L"k");
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->rate, c.rate);
        EXPECT_FLOAT_EQ(t->lifeMin, c.lifeMin);
        EXPECT_FLOAT_EQ(t->lifeMax, c.lifeMax);
        EXPECT_EQ(t->maxParticles, c.maxParticles);
    }
}

TEST(ParticleStateManager, FirstOfTwoKindsStaysAndKindlessIsSkipped) {
    TiXmlDocument document;
    document.Parse(
        "<Emiters><Emiter Rate='1'/><Emiter Kind='a' Rate='2'/><Emiter Kind='A' Rate='3'/>"
        "</Emiters>");
    CParticleStateManager states;
    ASSERT_TRUE(states.LoadFromDocument(document, L"test"));
    // Of three emitters one is left: the first has no kind, and 'A' is the same kind as 'a', so
    // its rate of 3 must not replace the 2.
    EXPECT_EQ(states.GetCount(), 1u);
    EXPECT_FLOAT_EQ(states.Find(L"a")->rate, 2.0f);

    TiXmlDocument other;
    other.Parse("<Other/>");
    EXPECT_FALSE(states.LoadFromDocument(other, L"test"));
}

}  // namespace
