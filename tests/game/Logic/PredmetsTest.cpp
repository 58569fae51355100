// Item descriptions: predmets.xml and hog_predmets.xml on the null engine.
#include <gtest/gtest.h>

#include <string>

#include "../Levels/SceneTestData.h"
#include "EngineGlobals.h"
#include "LoadingStep.h"
#include "Logic/Logic.h"
#include "qmxcore/DebugLog.h"

namespace {

using testing_support::LogCount;

// Each test gets its own core, temporary folder and CLogic. A test writes a small XML document, or
// points at the demo's own, loads it through logic, then checks the maps logic filled and the
// messages the log counted.
class Predmets : public ::testing::Test {
protected:
    // The two globals borrow from this test's core, so they have to be set before a test body
    // loads anything.
    void SetUp() override {
        mRenderSys = data.core.GetRenderSystem();
        mTextManager = data.core.GetTextManager();
    }
    // Runs before the members are destroyed, so the globals don't outlive the core they point
    // into.
    void TearDown() override {
        mRenderSys = nullptr;
        mTextManager = nullptr;
    }
    // A predmets.xml with the given items under Predmets.
    std::wstring Write(const std::string& name, const std::string& xml) {
        // The same relative path is spelled twice, narrow for writing and wide for the loader;
        // change both together.
        data.temp.Write("Data/Logic/" + name, xml);
        return data.temp.Wide(L"Data/Logic/") + qmxcore::FromUtf8(name);
    }
    // Every call uses the one name predmets.xml, so a test that needs several documents at once
    // must call Write with names of its own.
    std::wstring Items(const std::string& items) {
        return Write("predmets.xml", "<Panel><Predmets Def_Key_Text=\"k_predmets\">" + items +
                                         "</Predmets></Panel>");
    }

    // Declared before logic so that it is destroyed after it: whatever logic still holds goes
    // while the core exists.
    testing_support::SceneTestData data;
    CLogic logic;
};

TEST_F(Predmets, DemoFilesLoad) {
    ASSERT_TRUE(logic.LoadPredmets(LW_SOURCE_DIR L"/Data/Logic/predmets.xml"));
    // The count is asserted first because at() throws on a missing name.
    ASSERT_EQ(logic.FindPredmets.count(L"rope_coil"), 1u);
    const SFindPredmetInfo& rope = logic.FindPredmets.at(L"rope_coil");
    ASSERT_TRUE(rope.Model);
    EXPECT_EQ(rope.Model->GetName(), L"F_rope_coil");
    ASSERT_EQ(rope.Pieces.size(), 3u);
    EXPECT_EQ(rope.Pieces[0]->GetName(), L"K_rope_coil_01");
    EXPECT_EQ(rope.Pieces[2]->GetName(), L"K_rope_coil_03");
    // A find item in pieces may have Count 0: rope_coil has three pieces, and the log check below
    // expects no complaint. brass_key has no pieces and gives a count of 1 instead.
    EXPECT_EQ(rope.Count, 0);
    EXPECT_EQ(logic.FindPredmets.at(L"brass_key").Count, 1);
    EXPECT_TRUE(logic.FindPredmets.at(L"brass_key").Pieces.empty());
    ASSERT_EQ(logic.PushPredmets.count(L"brass_key"), 1u);
    EXPECT_TRUE(logic.PushPredmets.at(L"brass_key").Model);
    EXPECT_EQ(logic.PushPredmets.at(L"brass_key").KeyTextTips, L"tip_brass_key");
    EXPECT_EQ(logic.PushPredmets.at(L"brass_key").Count, 1);
    ASSERT_EQ(logic.ReplacePredmets.count(L"keys"), 1u);
    EXPECT_EQ(logic.ReplacePredmets.at(L"keys"), std::vector<std::wstring>{L"brass_key"});
    EXPECT_EQ(LogCount(L"Invalid count object"), 0);

    ASSERT_TRUE(logic.LoadHogPredmets(LW_SOURCE_DIR L"/Data/Logic/hog_predmets.xml"));
    ASSERT_EQ(logic.HogPredmets.size(), 17u);
    EXPECT_EQ(std::wstring(logic.HogPredmets.at(L"HK_crates_02").Key.Key), L"crate_lid");
    EXPECT_EQ(std::wstring(logic.HogPredmets.at(L"HK_crates_10").Key.Key), L"sea_chest");
    EXPECT_EQ(std::wstring(logic.HogPredmets.at(L"rope_coil").Key.Section), L"k_hog_predmets");
    // The entry is looked up by its name, while the text is looked up by section and key.
    EXPECT_EQ(std::wstring(logic.HogPredmets.at(L"rope_coil").Key.Key), L"rope_coil");
    // No text file has the key: the display name stays empty.
    EXPECT_TRUE(logic.HogPredmets.at(L"rope_coil").Text.empty());
}

TEST_F(Predmets, FindItemCountsAndModels) {
    ASSERT_TRUE(
        logic.LoadPredmets(Items("<find Name=\"brass_key\" Model=\"Predmet_brass_key.qmxm\"/>"
                                 "<find Name=\"no_file\" Model=\"Missing.qmxm\"/>"
                                 "<find Name=\"wrong_name\" Model=\"Predmet_rope_coil.qmxm\"/>"
                                 "<find Model=\"Predmet_brass_key.qmxm\"/>")));
    // One mesh and no count: kept with 0 and reported.
    ASSERT_EQ(logic.FindPredmets.count(L"brass_key"), 1u);
    EXPECT_EQ(logic.FindPredmets.at(L"brass_key").Count, 0);
    EXPECT_EQ(LogCount(L"Invalid count object for predmet brass_key"), 1);
    // No mesh in the file: kept without mesh and without the count message.
    ASSERT_EQ(logic.FindPredmets.count(L"no_file"), 1u);
    EXPECT_FALSE(logic.FindPredmets.at(L"no_file").Model);
    EXPECT_EQ(LogCount(L"Invalid count object for predmet no_file"), 0);
    // The file has no F_ model of that name: left out.
    EXPECT_EQ(logic.FindPredmets.count(L"wrong_name"), 0u);
    EXPECT_EQ(LogCount(L"No load model for find predmet wrong_name"), 1);
    // Four entries leave two: wrong_name is dropped for its model and the last one for having no
    // Name.
    EXPECT_EQ(logic.FindPredmets.size(), 2u);
}

TEST_F(Predmets, PushFreeAndReplaceEntries) {
    ASSERT_TRUE(logic.LoadPredmets(
        Items("<push Name=\"empty_model\" Model=\"\" Count=\"2\"/>"
              "<push Name=\"short_model\" Model=\"x\" TextLevelHint=\"hint\"/>"
              "<push Name=\"broken\" Model=\"Missing.qmxm\"/>"
              "<PUSH Name=\"short_model\" Model=\"\" Count=\"9\"/>"
              "<free Name=\"lantern\" Model=\"Predmet_brass_key.qmxm\"/>"
              "<free Name=\"lost\" Model=\"Missing.qmxm\"/>"
              "<replace Name=\"none\"><push/><push Name=\"\"/></replace>"
              "<replace Name=\"two\"><push Name=\"a\"/><other Name=\"x\"/><push Name=\"b\"/>"
              "</replace>"
              "<unknown Name=\"ignored\"/>")));
    // Of the push names, empty_model and short_model stay and broken goes. An empty or
    // one-character Model leaves an item without a load failure, while a longer name with no file
    // behind it drops the item.
    ASSERT_EQ(logic.PushPredmets.size(), 2u);
    EXPECT_FALSE(logic.PushPredmets.at(L"empty_model").Model);
    EXPECT_EQ(logic.PushPredmets.at(L"empty_model").Count, 2);
    // The first entry of a name wins.
    EXPECT_EQ(logic.PushPredmets.at(L"short_model").Count, 0);
    EXPECT_EQ(LogCount(L"No load model for push predmet broken"), 1);
    ASSERT_EQ(logic.FreePredmets.size(), 1u);
    // Unlike the find item wrong_name above, a free item may use a model file made for another
    // item.
    EXPECT_TRUE(logic.FreePredmets.at(L"lantern").Model);
    // Free items report a failed load with the push wording, so the message has to be searched for
    // that way.
    EXPECT_EQ(LogCount(L"No load model for push predmet lost"), 1);
    // Neither push inside has a usable name, so the list would be empty and no entry is made. In
    // the next one the element other is skipped and a, b keep their document order.
    EXPECT_EQ(logic.ReplacePredmets.count(L"none"), 0u);
    EXPECT_EQ(logic.ReplacePredmets.at(L"two"), (std::vector<std::wstring>{L"a", L"b"}));

    // A text asked for but absent from the text manager stays empty; its key is kept.
    EXPECT_EQ(logic.GetPredmetText(L"short_model"), L"");
    EXPECT_EQ(std::wstring(logic.PushPredmets.at(L"short_model").LevelHintKey.Key), L"hint");
    EXPECT_EQ(logic.GetPredmetText(L"lantern"), L"");
    // An unknown name gives the same empty string as a known item without text, so the result
    // can't tell them apart.
    EXPECT_EQ(logic.GetPredmetText(L"nobody"), L"");
}

TEST_F(Predmets, BadDocuments) {
    EXPECT_FALSE(logic.LoadPredmets(data.temp.Wide(L"Data/Logic/none.xml")));
    // Counted before cut.xml is tried, so the one message belongs to the absent file.
    EXPECT_EQ(LogCount(L"info predmet."), 1);
    EXPECT_FALSE(logic.LoadPredmets(Write("cut.xml", "<Panel><Predmets><find Name=")));
    // A well-formed document without Panel or Predmets counts as loaded with no items; only one
    // that can't be read or parsed fails.
    EXPECT_TRUE(logic.LoadPredmets(Write("nopanel.xml", "<Other/>")));
    EXPECT_TRUE(logic.LoadPredmets(Write("nopredmets.xml", "<Panel/>")));
    EXPECT_FALSE(logic.LoadHogPredmets(data.temp.Wide(L"Data/Logic/none.xml")));
    EXPECT_EQ(LogCount(L"info hog predmet."), 1);
    ASSERT_TRUE(
        logic.LoadHogPredmets(Write("hog.xml",
                                    "<Predmets DefKeyValue=\"t\"><Predmet Name=\"a\"/>"
                                    "<Predmet NameText=\"b\"/><Predmet Name=\"c\" NameText=\"c\" "
                                    "KeyText=\"own\"/></Predmets>")));
    // A hog item needs both Name and NameText: a lacks the second and b the first, so only c
    // remains. Its KeyText "own" takes the place of the default section "t".
    ASSERT_EQ(logic.HogPredmets.size(), 1u);
    EXPECT_EQ(std::wstring(logic.HogPredmets.at(L"c").Key.Section), L"own");
}

TEST_F(Predmets, StopRequestedByLoadingScreen) {
    // A handler that returns 0 asks the loader to stop.
    SetLoadingStepHandler([] { return 0; });
    // EXPECT rather than ASSERT, so that a failure here still reaches the line that removes the
    // handler; left set, it would stop loads in later tests.
    EXPECT_FALSE(
        logic.LoadPredmets(Items("<push Name=\"a\" Model=\"\"/><push Name=\"b\" Model=\"\"/>")));
    SetLoadingStepHandler(nullptr);
    // The stop takes effect after an item is stored: a is kept, b is never reached, and the load
    // returns false with a partly filled map.
    EXPECT_EQ(logic.PushPredmets.size(), 1u);
}

}  // namespace
