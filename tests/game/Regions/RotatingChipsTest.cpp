// The rotating-chips close-up driven headless: its own models and button meshes, scripted
// mouse and a cursor without a camera, so a design point (x, y) is the board point (x, -y).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Player/SUserInfo.h"
#include "Regions/Region_35_2.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/Format.h"
#include "qmxcore/InputSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using qmxmath::Vec3;

// Button k sits at (200 k, 300); chip k stands at (100 k, 0) in the scene file.
class CChipRegion : public CRegion_35_2 {
public:
    explicit CChipRegion(qmxgame::CGameCore* core) : CRegion_35_2(core) {
        // One fixture model serves both buttons: its T_low mesh is loaded for each, then scaled
        // and moved to that button's place.
        const std::wstring file =
            qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/models/pointer_scene.qmxt");
        for (int k = 1; k <= 2; ++k) {
            auto mesh = std::make_unique<qmxgame::CTriangleObject3D>(core);
            EXPECT_EQ(mesh->LoadModel(file.c_str(), L"T_low", 8, 0), 1);
            mesh->SetScale({0.2f, 1.0f, 0.4f});
            mesh->SetPosition3D({200.0f * k, 0.0f, 300.0f});
            meshes[qmxcore::FormatWide(L"T_Knopka_%.2d", k)] = std::move(mesh);
        }
        for (int k = 1; k <= 5; ++k) {
            auto chip = std::make_unique<qmxgame::CStaticObject3D>(core);
            chip->SetPosition3D(Home(k));
            models[qmxcore::FormatWide(L"S_Fishka_%.2d", k)] = std::move(chip);
        }
    }
    // Release has to run here, while the models and meshes handed out to the base class still
    // exist. By the time the base destructor runs, the maps below are already destroyed.
    ~CChipRegion() override { Release(); }

    static Vec3 Home(int k) { return {100.0f * k, 0.0f, 0.0f}; }

    // The map keeps ownership and the caller gets a plain pointer, or null for a name that was not
    // set up.
    qmxgame::CStaticObject3D* GetStaticObject(const std::wstring& name) const override {
        const auto found = models.find(name);
        return found != models.end() ? found->second.get() : nullptr;
    }
    qmxgame::CTriangleObject3D* GetTMesh(const std::wstring& name) const override {
        const auto found = meshes.find(name);
        return found != meshes.end() ? found->second.get() : nullptr;
    }
    // The scene runs the action and then offers it to the class, as the base does.
    int RunAction(const std::wstring& name, int type, const SActionCommand*, int mask) override {
        // Each run is kept as name, type and mask in one string, so a test can look for
        // "a_final_b35r2_mg 0 -1" and check all three at once.
        runs.push_back(qmxcore::FormatWide(L"%s %d %d", name, type, mask));
        return OnAction(name, type);
    }
    void PlaySound(const std::wstring& name, float, float, int) override { sounds.push_back(name); }
    void SetCustomRender(const std::wstring& name, int value) override {
        customRender.push_back(qmxcore::FormatWide(L"%s %d", name, value));
    }
    Vec3 ChipAt(int k) { return models[qmxcore::FormatWide(L"S_Fishka_%.2d", k)]->GetPosition3D(); }

    std::map<std::wstring, std::unique_ptr<qmxgame::CStaticObject3D>> models;
    std::map<std::wstring, std::unique_ptr<qmxgame::CTriangleObject3D>> meshes;
    std::vector<std::wstring> runs;
    std::vector<std::wstring> sounds;
    std::vector<std::wstring> customRender;
};

class RotatingChipsTest : public ::testing::Test {
protected:
    // CurrentUser is global. Without the reset, a register set by one test, such as B35R2ActiveMG,
    // would carry over into the next.
    RotatingChipsTest() {
        CurrentUser = SUserInfo();
        input.Init(core.GetWindowSystem());
    }
    ~RotatingChipsTest() override {
        CurrentUser = SUserInfo();
        // CButton holds the core in static state that outlives the fixture, so it is cleared
        // before the core member is destroyed.
        CButton::SetGameCore(nullptr);
    }

    // z is negated because the cursor takes a design point and (x, y) there is the board point (x,
    // -y). A press or release has to be scripted before input.Update() for this frame to see it;
    // any other character leaves the button as it was.
    void Frame(float x, float z, char mouse = '-', float dt = 0.02f) {
        cursor.SetPosition2D({x, -z});
        if (mouse == 'd')
            script.PressButton(0);
        if (mouse == 'u')
            script.ReleaseButton(0);
        input.Update();
        region.UpdateRegion(dt, &cursor);
    }
    // Press and release on button k, then frames until any move is over (0.5 s).
    void Click(int k) {
        Frame(200.0f * k, 300.0f, 'd');
        Frame(200.0f * k, 300.0f, 'u');
        // 30 frames of 0.02 s make 0.6 s, enough for a move of 0.5 s, and (0, -500) is clear of
        // both buttons.
        for (int n = 0; n < 30; ++n)
            Frame(0, -500);
    }
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (int n = 0; n < CRegion_35_2::kChips; ++n)
            kinds.push_back(region.Place(n).chip->kind);
        return kinds;
    }
    // Which chip (1-based) stands at each place's home.
    std::vector<int> Layout() {
        // A chip counts as standing on a place when it is within 0.01 of its home, so a place
        // whose chip is still moving gives 0. {4, 5, 3, 1, 2} reads as chip 4 on place 1, chip 5
        // on place 2 and so on.
        std::vector<int> layout;
        for (int place = 1; place <= 5; ++place) {
            int found = 0;
            for (int k = 1; k <= 5; ++k)
                found = qmxmath::Distance(region.ChipAt(k), CChipRegion::Home(place)) < 0.01f
                            ? k
                            : found;
            layout.push_back(found);
        }
        return layout;
    }
    int Count(const std::vector<std::wstring>& list, const std::wstring& item) const {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }

    // Members are destroyed in reverse order, so the core has to stay first: the input reference,
    // the cursor and the region all depend on it.
    qmxgame::CGameCore core;
    qmxcore::CInputSystem& input = *core.GetInputSystem();
    qmxnull::CScriptedInput& script = *qmxnull::GetScriptedInput(&input);
    qmxgame::CMouseCursor cursor{&core};
    CChipRegion region{&core};
};

TEST_F(RotatingChipsTest, StartLayoutWaitsForItsRegisterOrAction) {
    EXPECT_EQ(region.OnAction(L"whatever", 1), 1);
    region.OnAction(L"a_back_start", 0);
    // Kinds and chips read together: chips 4 and 5 are of kind 0, chip 3 of kind 1, chips 1 and 2
    // of kind 2. The puzzle is solved when the kinds stand the other way round, 2, 2, 1, 0, 0.
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 1, 2, 2}));
    EXPECT_EQ(Layout(), (std::vector<int>{4, 5, 3, 1, 2}));
    EXPECT_EQ(region.IsActive(), 0);
    EXPECT_TRUE(region.customRender.empty());

    Click(1);
    EXPECT_EQ(Layout(), (std::vector<int>{4, 5, 3, 1, 2})) << "inactive: clicks do nothing";

    // The action's name is matched whatever its case: the other tests start the game with the same
    // name in small letters.
    region.OnAction(L"A_Start_B35R2_MG", 0);
    EXPECT_EQ(region.IsActive(), 1);
    EXPECT_EQ(region.customRender, std::vector<std::wstring>{L"S_MebelStvorki 1"});

    // Entering with this register set leaves the game active with no start action after it, and
    // the chips are in the start layout.
    CurrentUser.LogicSaveInfo.SetSimpleState(L"find", L"B35R2ActiveMG", 1);
    region.OnAction(L"a_back_start", 0);
    EXPECT_EQ(region.IsActive(), 1);
    EXPECT_EQ(Layout(), (std::vector<int>{4, 5, 3, 1, 2}));
}

TEST_F(RotatingChipsTest, FiveClicksSolveByKindAndFinishOnce) {
    region.OnAction(L"a_back_start", 0);
    region.OnAction(L"a_start_b35r2_mg", 0);
    // Button 1 shifts places 1 to 3 one to the left, button 2 shifts places 3 to 5 one to the
    // right. From 4 5 3 1 2 the clicks give 5 3 4 1 2, then 5 3 2 4 1, then 3 2 5 4 1, then 3 2 1
    // 5 4 and at last 2 1 3 5 4.
    for (int button : {1, 2, 1, 2, 1})
        Click(button);
    EXPECT_EQ(Kinds(), (std::vector<int>{2, 2, 1, 0, 0}));
    // Chips 1 and 2, and 4 and 5, stand on each other's places: kinds are what count.
    EXPECT_EQ(Layout(), (std::vector<int>{2, 1, 3, 5, 4}));
    EXPECT_EQ(Count(region.runs, L"a_final_b35r2_mg 0 -1"), 1);
    EXPECT_EQ(region.IsActive(), 0);
    EXPECT_EQ(region.customRender.back(), L"S_MebelStvorki 0");
    // Both buttons share one press sound and one release sound, so five clicks give five of each.
    EXPECT_EQ(Count(region.sounds, L"35_Nazhimaem_na_knopku_1"), 5);
    EXPECT_EQ(Count(region.sounds, L"35_Otpuskaem_knopku_1"), 5);
}

TEST_F(RotatingChipsTest, RotationsAndIgnoredClicks) {
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::vector<int> layout;
    };
    // Each button turns a group of three chips, so three clicks on the same button bring the start
    // layout back.
    const Case cases[] = {
        {"button 1 once", {1}, {5, 3, 4, 1, 2}},
        {"button 2 once", {2}, {4, 5, 2, 3, 1}},
        {"button 1 three times", {1, 1, 1}, {4, 5, 3, 1, 2}},
        {"button 2 three times", {2, 2, 2}, {4, 5, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entering puts the chips back in the start layout, so no case depends on the one before
        // it.
        region.OnAction(L"a_back_start", 0);
        region.OnAction(L"a_start_b35r2_mg", 0);
        for (int button : c.clicks)
            Click(button);
        EXPECT_EQ(Layout(), c.layout);
    }

    // A click while the chips move is ignored.
    region.OnAction(L"a_back_start", 0);
    region.OnAction(L"a_start_b35r2_mg", 0);
    // No idle frames separate the two clicks, so button 2 is pressed while the chips of button 1
    // are still on their way.
    Frame(200, 300, 'd');
    Frame(200, 300, 'u');
    Frame(400, 300, 'd');
    Frame(400, 300, 'u');
    for (int n = 0; n < 30; ++n)
        Frame(0, -500);
    // This is the layout after button 1 alone. Had the second click counted, it would be 5 3 2 4
    // 1.
    EXPECT_EQ(Layout(), (std::vector<int>{5, 3, 4, 1, 2}));
}

}  // namespace
