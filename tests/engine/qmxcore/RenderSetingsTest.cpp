/*
 * Loads render seting files through the render system of a freshly built game core and checks what
 * happens with partly bad entries, unreadable files and the demo data. A load fills a table that
 * is searched by name for an id, and the id then gives the seting or binds it to the render
 * states. Errors are judged by their text in the core log, which outlives a single test, so the
 * fixture empties it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"

namespace {

using qmxcore::CoreLog;

std::wstring Fixture(const char* name) {
    return qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/render/" + name);
}

class RenderSetingsTest : public ::testing::Test {
protected:
    // The core member is built before this runs, so messages from its construction are dropped as
    // well and a test sees just what its own loads log.
    void SetUp() override { CoreLog().ClearEntries(); }
    qmxgame::CGameCore core;
    // Taken from core, so core has to stay declared above it: members are initialised in
    // declaration order.
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
};

TEST_F(RenderSetingsTest, BadEntriesAreLoggedAndKeepDefaults) {
    ASSERT_GT(render.LoadSetingsFromXml(Fixture("setings_with_bad_entries.xml").c_str(), 1), 0);
    const qmxcore::SRenderSeting defaults;

    // Asked for in lower case here and as MT_GOOD in the binding test; both must find the entry,
    // so the name lookup ignores case.
    const qmxcore::SRenderSeting* good =
        render.GetRenderSeting(render.GetRenderSetingID(L"mt_good"));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->destBlend, qmxcore::kBlendOne);
    EXPECT_TRUE(good->alphaTest);
    EXPECT_EQ(good->alphaRef, 128u);
    EXPECT_TRUE(good->zWrite);
    EXPECT_EQ(good->cull, qmxcore::kCullCCW);

    // Each broken value is one error; the field keeps its default, the good ones apply.
    const qmxcore::SRenderSeting* broken =
        render.GetRenderSeting(render.GetRenderSetingID(L"MT_BROKEN"));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->srcBlend, defaults.srcBlend);
    EXPECT_EQ(broken->alphaRef, defaults.alphaRef);
    EXPECT_EQ(broken->zTest, defaults.zTest);
    EXPECT_EQ(broken->cull, qmxcore::kCullCCW);
    EXPECT_TRUE(CoreLog().Contains(L"bad value \"Sideways\" of SrcBlend"));
    EXPECT_TRUE(CoreLog().Contains(L"bad value \"300\" of AlphaRef"));
    EXPECT_TRUE(CoreLog().Contains(L"bad value \"maybe\" of ZTest"));

    const qmxcore::SRenderSeting* odd = render.GetRenderSeting(render.GetRenderSetingID(L"MT_ODD"));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->filter, qmxcore::kTexfPoint);
    EXPECT_TRUE(CoreLog().Contains(L"unknown attribute Shininess"));

    EXPECT_TRUE(CoreLog().Contains(L"a Seting without Name"));
    EXPECT_TRUE(CoreLog().Contains(L"unknown element Blend"));
    EXPECT_EQ(render.GetRenderSetingID(L"MT_NOT_A_SETING"), -1);
}

TEST_F(RenderSetingsTest, UnreadableFilesFailAndKeepTheBuiltIns) {
    const int before = render.GetRenderSetingCount();
    EXPECT_LT(render.LoadSetingsFromXml(Fixture("setings_not_closed.xml").c_str(), 1), 0);
    EXPECT_LT(render.LoadSetingsFromXml(Fixture("no_such_file.xml").c_str(), 1), 0);
    EXPECT_EQ(render.GetRenderSetingCount(), before);
    EXPECT_EQ(render.GetRenderSetingID(L"MT_HALF"), -1);
    EXPECT_GE(render.GetRenderSetingID(qmxcore::kSetingOverlay), 0);
    // Two loads failed, yet this wording is expected once: the unclosed file accounts for it,
    // while the missing file has the message checked next, whose lower-case "render" does not
    // match.
    EXPECT_EQ(CoreLog().Count(L"Render setings file"), 1);
    EXPECT_TRUE(CoreLog().Contains(L"No render setings file"));
}

TEST_F(RenderSetingsTest, DemoSetingsLoadWithoutErrors) {
    const std::wstring file =
        qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) + "/Data/BaseSetings.xml");
    ASSERT_GT(render.LoadSetingsFromXml(file.c_str(), 1), 0);
    for (const wchar_t* name :
         {L"MT_PARTICLE", L"MT_FIRE", L"MT_LUCHI_PIL", L"MT_TEXTURE_ALPHA_SMOOTH_OVERLAY",
          L"MT_TEXTURE_ALPHA_CULL_NONE", L"MT_PARTICLE_OVERLAY"}) {
        EXPECT_GE(render.GetRenderSetingID(name), 0) << qmxcore::ToUtf8(name);
    }
    // Less severe entries may be logged; one of severity Error fails the test even though the load
    // returned success.
    for (const qmxcore::SLogEntry& entry : CoreLog().Entries()) {
        EXPECT_NE(entry.severity, qmxcore::ELogSeverity::Error) << qmxcore::ToUtf8(entry.message);
    }
}

TEST_F(RenderSetingsTest, BindingASetingSetsItsStates) {
    ASSERT_GT(render.LoadSetingsFromXml(Fixture("setings_with_bad_entries.xml").c_str(), 1), 0);
    ASSERT_GT(render.BindRenderSeting(render.GetRenderSetingID(L"MT_GOOD"), 1, 0, 1), 0);
    EXPECT_EQ(render.GetRenderState(qmxcore::kRsDestBlend), qmxcore::kBlendOne);
    EXPECT_EQ(render.GetRenderState(qmxcore::kRsAlphaTestEnable), 1u);
    EXPECT_EQ(render.GetRenderState(qmxcore::kRsCullMode), qmxcore::kCullCCW);
    // An id far beyond the loaded setings is refused with a negative result.
    EXPECT_LT(render.BindRenderSeting(1000), 0);
}

}  // namespace
