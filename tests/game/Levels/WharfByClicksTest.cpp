// The demo's first chapter played by the player's clicks, headless: the frames go through
// the episode into the wharf's own update, which picks through its click meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Logic/DemoChapterHarness.h"
#include "qmxcore/ModelFile.h"
#include "support/StartOnWharf.h"

namespace {

using namespace demo_chapter;
using pointer_test::CRecordingPanel;
using TNames = std::vector<std::wstring>;

class CItemPanel : public CRecordingPanel {
public:
    using CRecordingPanel::CRecordingPanel;
    void AddItem(const std::wstring& item, const std::wstring&, int, int) override {
        calls.push_back(L"AddItem " + item);
    }
};

class WharfByClicks : public ByClicksTest<SChapterLevels, CItemPanel> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadChapter());
        CountKeyOnce(logic);
        ASSERT_NO_FATAL_FAILURE(StartChapter(logic));
        ASSERT_NO_FATAL_FAILURE(InitBacks(L"Data\\Level\\", {{&wharf, kWharf}}));
        Levels = {&wharf};
        UsePointer();
    }

    int Saved(bool (SUserInfo::*get)(const std::wstring&, const wchar_t*, const wchar_t*, int&)
                  const,
              const wchar_t* object) {
        int value = -1;
        (CurrentUser.*get)(L"Back_Wharf.xml", object, object, value);
        return value;
    }
    const SRenderObject& Record(const wchar_t* name) {
        return wharf.GetRenderObjects()[wharf.FindObjectIndex(name)];
    }
    // The wharf's models as the scene draws them: textures and vertex colours per node.
    static qmxcore::SModelFile WharfModels() {
        std::ifstream in(std::string(LW_SOURCE_DIR) + "/Data/Models/Back_Wharf.qmxm",
                         std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        qmxcore::SModelFile models;
        std::string error;
        EXPECT_TRUE(qmxcore::ParseModelFile(
            bytes.data(), bytes.size(),
            [](const std::string&, std::vector<uint8_t>&) { return false; }, models, error))
            << error;
        return models;
    }
};

TEST_F(WharfByClicks, KeyFoundTakenFromItsPopUpAndUsedOnTheDoor) {
    ASSERT_TRUE(testing_support::StartOnWharf(episod));
    ASSERT_TRUE(episod.Start());
    ASSERT_EQ(episod.CurrentBack, &wharf);
    // What entering the scene will do: its models and click meshes, its first action.
    ASSERT_EQ(wharf.Load(1), 1);
    wharf.RunAction(L"a_back_beg", RUN_NORMAL, nullptr, -1);
    // Half a second of the entering fade, then the level is on.
    Frames({640.0f, 480.0f}, false, 12);
    ASSERT_EQ(episod.Mode, EM_Level);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"brass_key"), 1);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"seagull"), 1);

    // The panel's last call but the cursor reset that starts every frame.
    const auto lastCall = [&]() -> std::wstring {
        for (auto call = panel.calls.rbegin(); call != panel.calls.rend(); ++call)
            if (*call != L"SetCursorMode 0")
                return *call;
        return L"";
    };

    // A click on the door before the key: the door is no task yet, nothing changes. The shut
    // door stands in sight; its push record is the open doorway the key's use shows.
    EXPECT_EQ(Record(L"S_lamp_room_door_shut").Visible, 1);
    EXPECT_EQ(Record(L"S_lamp_room_door").Visible, 0);
    Frames({980.0f, 420.0f}, true, 2);
    EXPECT_EQ(Store().GetSimpleState(L"push", L"brass_key"), 0);

    // The key: found, hidden, saved; its pop-up is queued before the pause.
    Frames({452.0f, 632.0f}, true, 1);
    EXPECT_EQ(Store().GetSimpleState(L"find", L"brass_key"), 3);
    EXPECT_EQ(Record(L"S_brass_key").Visible, 0);
    EXPECT_EQ(Record(L"S_brass_key").State, 3);
    EXPECT_EQ(Saved(&SUserInfo::GetBackState, L"S_brass_key"), 3);
    EXPECT_EQ(Store().GetSimpleState(L"push", L"brass_key"), 1);
    EXPECT_EQ(Saved(&SUserInfo::GetBackClickable, L"S_lamp_room_door"), 1);
    EXPECT_EQ(Store().EpisodEnd, 0);
    EXPECT_EQ(wharf.GetModes(), (std::vector<int32_t>{6, 3}));
    EXPECT_EQ(lastCall(), L"ShowPredmetMenu brass_key");

    // The pop-up: the player takes the key, the pop-up goes, then the pause runs out.
    panel.menuAnswer = -1;
    Frames({452.0f, 632.0f}, false, 1);
    EXPECT_EQ(lastCall(), L"AddItem brass_key");
    panel.menuAnswer = -2;
    Frames({452.0f, 632.0f}, false, 1);
    EXPECT_EQ(wharf.GetModes(), std::vector<int32_t>{3});
    Frames({452.0f, 632.0f}, false, 12);
    EXPECT_TRUE(wharf.GetModes().empty());
    EXPECT_EQ(wharf.GetInputBlockCount(), 0);

    // The seagull flies off when clicked.
    Frames({1021.0f, 634.0f}, true, 2);
    EXPECT_EQ(Store().GetSimpleState(L"mouse", L"seagull"), 3);
    EXPECT_EQ(Record(L"S_seagull").State, 3);
    EXPECT_EQ(Saved(&SUserInfo::GetBackState, L"S_seagull"), 3);

    // The key on the cursor, used on the door.
    panel.cursorItem = L"brass_key";
    Frames({980.0f, 420.0f}, true, 2);
    EXPECT_EQ(Store().GetSimpleState(L"push", L"brass_key"), 3);
    EXPECT_EQ(Record(L"S_lamp_room_door").State, 3);
    EXPECT_EQ(Record(L"S_lamp_room_door").Clickable, 0);
    EXPECT_EQ(Saved(&SUserInfo::GetBackState, L"S_lamp_room_door"), 3);
    EXPECT_EQ(Saved(&SUserInfo::GetBackClickable, L"S_lamp_room_door"), 0);
    EXPECT_TRUE(panel.cursorItem.empty());
    EXPECT_NE(std::find(panel.calls.begin(), panel.calls.end(), L"ReturnCursorItem 2"),
              panel.calls.end());
    // The used door shows its push record in place of the shut door that fades: that must
    // be a solid open doorway, not a see-through copy of the shut door.
    EXPECT_EQ(Record(L"S_lamp_room_door").Visible, 1);
    for (int frame = 0; frame < 40; ++frame)
        Frames({980.0f, 420.0f}, false, 1);
    EXPECT_EQ(Record(L"S_lamp_room_door_shut").Visible, 0);
    const qmxcore::SModelFile models = WharfModels();
    const qmxcore::SModelNode* opened = models.Find(L"S_lamp_room_door");
    const qmxcore::SModelNode* shut = models.Find(L"S_lamp_room_door_shut");
    ASSERT_TRUE(opened && shut && !opened->parts.empty() && !shut->parts.empty());
    EXPECT_NE(opened->parts[0].texture, shut->parts[0].texture);
    for (const qmxcore::SModelPart& part : opened->parts)
        for (const qmxcore::SVertexXYZDiffuseTex1& vertex : part.vertices)
            EXPECT_EQ(vertex.diffuse >> 24, 0xFFu) << "the opened door is drawn see-through";

    // The chapter ends by itself once the door's delayed End comes due.
    for (int frame = 0; frame < 200 && result == 0; ++frame)
        Frames({980.0f, 420.0f}, false, 1);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Store().IsEndDone(L"Back_Wharf.xml"));
    episod.Stop();
}

}  // namespace
