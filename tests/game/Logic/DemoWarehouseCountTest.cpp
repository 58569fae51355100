// The warehouse's crates found one by one by the player's clicks, headless, with the game's
// panel and texts in each language: the count over the list is the number of names left to
// find, as its words say - two crates share the "crate lid" line, and a name still waiting
// for a free line counts too - and it follows every find.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "DemoChapterHarness.h"
#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "qmxgame/GUIBaseObject.h"
#include "support/StartOnWharf.h"

namespace {

using namespace demo_chapter;

struct SLanguage {
    const wchar_t* code;
    const wchar_t* words;  // the count's words, before its number
};

// The harness's panel, but for the finds, which the game's panel takes off its lines.
class CCountingPanel : public pointer_test::CRecordingPanel {
public:
    using CRecordingPanel::CRecordingPanel;
    bool OnHogItemFound(const std::wstring& list, int piece,
                        qmxgame::CBaseGeometryObject* object) override {
        return CGamePanel::OnHogItemFound(list, piece, object);
    }
};

class DemoWarehouseCount : public ByClicksTest<SChapterLevels, CCountingPanel>,
                           public ::testing::WithParamInterface<SLanguage> {
protected:
    void SetUp() override {
        savedTexts = mTextManager;
        // The language's texts first: the items' names are read with them.
        namespace fs = std::filesystem;
        for (const char* folder : {"Data/Interface", "Data/Particles", "DataLoc/Text"}) {
            const fs::path target = fs::path(data.temp.Path()) / folder;
            fs::create_directories(target);
            fs::copy(fs::path(LW_SOURCE_DIR) / folder, target,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        }
        ASSERT_TRUE(config.Load(qmxcore::FromUtf8(LW_SOURCE_DIR) + L"/DataLoc\\config.xml"));
        ASSERT_TRUE(config.InitTextManager(data.core.GetTextManager(), GetParam().code));
        mTextManager = data.core.GetTextManager();
        ASSERT_NO_FATAL_FAILURE(SetUpWholeChapter());
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    }
    void TearDown() override {
        ByClicksTest::TearDown();
        mTextManager = savedTexts;
    }

    // The crates not found yet, by their names on the list.
    size_t NamesLeft() {
        std::set<std::wstring> names;
        const std::vector<SRenderObject>& records = warehouse.GetRenderObjects();
        for (int n = 1; n <= 10; ++n) {
            if (records[size_t(n)].State == 3)
                continue;
            const auto entry = logic.HogPredmets.find(qmxcore::FormatWide(L"HK_crates_%.2d", n));
            EXPECT_NE(entry, logic.HogPredmets.end()) << n;
            if (entry != logic.HogPredmets.end())
                names.insert(entry->second.Text);
        }
        return names.size();
    }
    int Found() {
        int found = 0;
        for (int n = 1; n <= 10; ++n)
            found += warehouse.GetRenderObjects()[size_t(n)].State == 3 ? 1 : 0;
        return found;
    }
    std::wstring CountShown() { return panel.GetChild(L"LOstalos")->GetText(); }
    std::wstring CountOf(size_t names) const {
        return std::wstring(GetParam().words) + L" " + std::to_wstring(names);
    }

    CConfigApp config;
    qmxgame::CTextManager* savedTexts = nullptr;
};

TEST_P(DemoWarehouseCount, TheCountOverTheListIsTheNamesLeftAfterEveryFind) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    WalkInto(wharf);
    Frames(kGate, true, 1);
    WalkInto(warehouse);
    Settle(warehouse);
    ASSERT_EQ(panel.GetMode(), GPM_HOG);
    // Nine names for ten crates: eight on the lines, the ninth waiting.
    int linesShown = 0;
    for (const SHogLine& line : panel.GetHogLines())
        linesShown += line.empty == 0 ? 1 : 0;
    EXPECT_EQ(linesShown, 8);
    ASSERT_EQ(NamesLeft(), 9u);
    EXPECT_EQ(CountShown(), CountOf(9));

    // Each crate clicked in turn, the count read after every find while the list is shown.
    std::vector<std::wstring> shown;
    for (int round = 0; round < 3 && Store().CurrentBack == kWarehouse; ++round) {
        for (const SPoint& crate : kCrates) {
            if (Store().CurrentBack != kWarehouse)
                break;
            const int before = Found();
            Frames(crate, true, 2);
            if (Found() == before || Found() == 10)
                continue;
            SCOPED_TRACE(Found());
            EXPECT_EQ(CountShown(), CountOf(NamesLeft()));
            shown.push_back(CountShown());
        }
    }
    EXPECT_TRUE(Store().IsEndDone(kWarehouse));
    // The first crate lid leaves its line's name to find; the second takes it off.
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[0], CountOf(9));
    EXPECT_EQ(shown[1], CountOf(8));
    EXPECT_EQ(shown[8], CountOf(1));
    episod.Stop();
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoWarehouseCount,
                         ::testing::Values(SLanguage{L"en", L"Names left to find:"},
                                           SLanguage{L"ru", L"Осталось найти названий:"}),
                         [](const ::testing::TestParamInfo<SLanguage>& info) {
                             return info.index == 0 ? std::string("English")
                                                    : std::string("Russian");
                         });

}  // namespace
