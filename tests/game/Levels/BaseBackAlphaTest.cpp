// Alpha keywords of the visibility commands and the scene's counters in the store.
#include <gtest/gtest.h>

#include "ActionTestScene.h"

namespace {

using action_test::ActionSceneTest;

// Checks how a keyword turns into a fade of one render record, and how the level and its regions
// count down in the user's store. The fixture puts one hidden object at record 0. A keyword sets
// that record's starting alpha and visible flag and leaves at most one fade for it, which the
// tests read back from the level's fading list. The counter test uses the plain scene fixture
// instead and needs no object.
class BaseBackAlpha : public ActionSceneTest {
protected:
    void SetUp() override {
        object = new qmxgame::CBaseObject(&core);
        level.AddObject(L"lamp", L"", object);
        level.GetRenderObjects()[0].Visible = 0;
    }
    qmxgame::CBaseObject* object = nullptr;
};

TEST_F(BaseBackAlpha, KeywordsStartFades) {
    // A plus fades in from alpha 0 with direction 0, a minus fades out from alpha 1 with direction
    // 1, and a valid number after the underscore is the duration. So alpha-_1.5 starts at 1 and
    // lasts 1.5 s. Without a number alpha1- takes 0.7, and the other rows that fall back to a
    // default take 1.
    const struct {
        const wchar_t* keyword;
        bool fades;
        int direction;
        float duration, alpha;
        int visible;
    } cases[] = {
        {L"alpha+", true, 0, 1.0f, 0.0f, 0},     {L"alpha1+_0.5", true, 0, 0.5f, 0.0f, 0},
        {L"alpha2+_0", true, 0, 1.0f, 0.0f, 0},   // not above 0: the default
        {L"alpha+_2_3", true, 0, 1.0f, 0.0f, 0},  // three parts: the default
        {L"alpha+_nan", true, 0, 1.0f, 0.0f, 0}, {L"alpha1-", true, 1, 0.7f, 1.0f, 1},
        {L"alpha2-", true, 1, 1.0f, 1.0f, 1},    {L"alpha-_1.5", true, 1, 1.5f, 1.0f, 1},
        {L"alpha", false, 0, 0.0f, 0.5f, 0},     {L"ALPHA+", false, 0, 0.0f, 0.5f, 0},
        {L"", false, 0, 0.0f, 0.5f, 0},
    };
    for (const auto& c : cases) {
        level.GetRenderObjects()[0].Visible = 0;
        // Half is neither of the two starting values, so an alpha that a keyword left alone can be
        // told from one it set.
        object->SetAlpha(0.5f);
        level.ApplyAlphaKeyword(0, c.keyword);
        const std::vector<SFadingObject>& fading = level.GetFadingObjects();
        // Must stop the test on a mismatch, because fading[0] is read below.
        ASSERT_EQ(fading.size(), c.fades ? 1u : 0u) << c.keyword;
        EXPECT_EQ(object->GetAlpha(), c.alpha) << c.keyword;
        EXPECT_EQ(level.GetRenderObjects()[0].Visible, c.visible) << c.keyword;
        if (!c.fades)
            continue;
        EXPECT_EQ(fading[0].Record, 0);
        EXPECT_EQ(fading[0].Direction, c.direction) << c.keyword;
        EXPECT_EQ(fading[0].Duration, c.duration) << c.keyword;
        EXPECT_EQ(fading[0].Alpha, c.alpha) << c.keyword;
        EXPECT_EQ(fading[0].Elapsed, 0.0f);
        EXPECT_EQ(fading[0].Active, 1);
        // An unknown word ends the fade it replaces.
        level.ApplyAlphaKeyword(0, L"still");
        // The emptied list also gives the next row a clean start.
        EXPECT_TRUE(level.GetFadingObjects().empty()) << c.keyword;
    }
}

TEST_F(BaseBackAlpha, ANewFadeReplacesTheOldOneAndBadRecordsAreIgnored) {
    level.ApplyAlphaKeyword(0, L"alpha+");
    level.ApplyAlphaKeyword(0, L"alpha-");
    ASSERT_EQ(level.GetFadingObjects().size(), 1u);
    EXPECT_EQ(level.GetFadingObjects()[0].Direction, 1);
    // Only record 0 exists so far, so 1 and -1 are both out of range. Record 1 becomes valid once
    // the next object is added.
    level.ApplyAlphaKeyword(1, L"alpha+");
    level.ApplyAlphaKeyword(-1, L"alpha+");
    EXPECT_EQ(level.GetFadingObjects().size(), 1u);
    // A record without an object fades its flag only.
    level.AddObject(L"empty");
    level.ApplyAlphaKeyword(1, L"alpha1-");
    EXPECT_EQ(level.GetFadingObjects().size(), 2u);
    EXPECT_EQ(level.GetRenderObjects()[1].Visible, 1);
    level.Release();
    EXPECT_TRUE(level.GetFadingObjects().empty());
}

TEST_F(ActionSceneTest, CountersOfALevelAndOfItsRegions) {
    // The reference stays tied to the stored entry, so the checks below see each change without
    // another lookup.
    SSadanieInfo& info = CurrentUser.LogicSaveInfo.SadanieInfos[action_test::kLevelName];
    info.End = 2;
    info.Beg = 2;
    info.RegionEnd[L"cellar"] = 2;
    info.RegionBeg[L"cellar"] = 2;
    level.DecEndCount();
    level.DecBegCount();
    level.DecEndCountInRegion(L"");
    level.DecBegCountInRegion(L"cellar");
    // End goes 2, 1, 0, as DecEndCount and the first InRegion call both take from the level's own
    // counter. The cellar call lowers only RegionBeg, leaving Beg at 1.
    EXPECT_EQ(info.End, 0);
    EXPECT_EQ(info.Beg, 1);
    EXPECT_EQ(info.RegionBeg[L"cellar"], 1);

    // A close-up region counts inside its level's entry, under its own name.
    CBaseBack region(&core);
    region.SetName(L"cellar");
    // The parent link is what leads the region to its level's entry. Without it the region would
    // be looked up as a scene of its own.
    region.SetParent(&level);
    region.DecEndCount();
    region.DecBegCount();
    EXPECT_EQ(info.RegionEnd[L"cellar"], 1);
    EXPECT_EQ(info.RegionBeg[L"cellar"], 0);
    // Asked by name, the region reaches the same counter as through its own DecEndCount: 2, 1, 0.
    region.DecEndCountInRegion(L"cellar");
    EXPECT_EQ(info.RegionEnd[L"cellar"], 0);
    // Counters of scenes the store does not know are not made up.
    CBaseBack stranger(&core);
    stranger.SetName(L"Back_Stranger");
    stranger.DecEndCount();
    stranger.DecEndCountInRegion(L"attic");
    // Looked up with count because indexing the map would itself create the entry.
    EXPECT_EQ(CurrentUser.LogicSaveInfo.SadanieInfos.count(L"Back_Stranger"), 0u);
}

}  // namespace
