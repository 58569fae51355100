// The demo's first scenes drawn by the OpenGL device, read back from the window, the episode
// driven frame by frame: the difficulty window over the ferry landing just after entry, then
// the gate's box with its arrow at the gate, and the first box of the luggage, the harbour
// office, its counter, its back room and the chart, each beside what it points at; played with
// the pointer at two screen sizes, the boxes that point into the panel: the luggage's at the key
// in the strip, the counter's red names' at the ticket's line, the back room's at the weight in
// its row, clear of the row's count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineGlobals.h"
#include "Interface/GamePanel.h"
#include "Interface/HintMenu.h"
#include "Interface/PredmetMenu.h"
#include "Interface/SelectDifficulty.h"
#include "Levels/Level_1.h"
#include "Levels/Level_10_Hog.h"
#include "Levels/Level_2.h"
#include "Levels/Level_2_Hog.h"
#include "Logic/BaseEpisod.h"
#include "Logic/Logic.h"
#include "Logic/StoryLists.h"
#include "PanelDesktopScreen.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "Player/SUserInfo.h"
#include "Regions/BaseRegion.h"
#include "Regions/Region_1_1.h"
#include "Regions/Region_2_2.h"
#include "backend/sdl_gl/SdlWindowSystem.h"
#include "game/Logic/EpisodFolder.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/StaticObject3D.h"
#include "support/ChapterStoryFiles.h"

namespace {

using namespace panel_desktop;

constexpr float kDt = 0.05f;

// A point of the interface's space (x right, z up from the centre) as a window pixel.
struct SPixel {
    int x, y;
};
SPixel ToWindow(float x, float z) {
    return {int(std::lround(x + 640.0f)), int(std::lround(480.0f - z))};
}
bool Differs(uint32_t a, uint32_t b) {
    return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b)) >
           24;
}
int Brightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

// The demo's first scenes in a window of width x height over a 2D space of the same size.
template <int W, int H>
class CTutorialScreen : public ::testing::Test {
public:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;

protected:
    void SetUp() override {
        LW_REQUIRE_DISPLAY();
        ASSERT_TRUE(screen.Open());
        savedCore = mGameCore;
        mGameCore = &screen.core;
        // The item tables load their meshes and names through these.
        savedRender = mRenderSys;
        mRenderSys = screen.core.GetRenderSystem();
        savedTexts = mTextManager;
        mTextManager = screen.core.GetTextManager();
        // The particle kinds first, as the game loads them: the panel's effects are made of them.
        ASSERT_TRUE(screen.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        ASSERT_EQ(panel.Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
        GamePanel = &panel;
        ASSERT_GE(difficulty.Load(L"Data\\Interface\\SelectDifficultyMenu.xml", 9, 0), 0);
        SelectDifficultyMenu = &difficulty;
        ASSERT_EQ(levelHints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        ASSERT_EQ(regionHints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
        HintMenu = &levelHints;
        HintMenuRegion = &regionHints;
        ASSERT_GE(form.Load(L"Data\\Regions\\FormRegion.xml", 0, 0), 0);
        RegionForm = &form;
        for (const char* file : testing_support::kChapterStoryFiles)
            folder.CopyFromSource(file);
        ASSERT_TRUE(logic.LoadLogic(L"Data\\Logic\\logic.xml"));
        // The items the panel shows: the back room's weight in its row.
        ASSERT_TRUE(logic.LoadPredmets(LW_SOURCE_DIR L"/Data/Logic/predmets.xml"));
        ASSERT_TRUE(logic.LoadHogPredmets(LW_SOURCE_DIR L"/Data/Logic/hog_predmets.xml"));
        Logic = &logic;
        const SEpisodData* chapter = logic.FindEpisodData(L"ep1_wharf");
        ASSERT_NE(chapter, nullptr);
        CurrentUser = SUserInfo();
        CurrentUser.LogicSaveInfo = chapter->State;
        for (auto [scene, file] : {std::pair<CBaseBack*, const wchar_t*>{&landing, L"Back_1.xml"},
                                   {&office, L"Back_2.xml"},
                                   {&counter, L"Back_2_Hog.xml"},
                                   {&backRoom, L"Back_10_Hog.xml"}}) {
            ASSERT_EQ(scene->Init(std::wstring(L"Data\\Level\\") + file), 1);
            scene->SetName(file);
        }
        for (auto [scene, file] :
             {std::pair<CBaseBack*, const wchar_t*>{&luggage, L"Back_1_reg_1.xml"},
              {&chart, L"Back_2_1_reg_2.xml"}}) {
            ASSERT_EQ(scene->Init(std::wstring(L"Data\\Regions\\") + file), 1);
            scene->SetName(file);
        }
        Levels = {&landing, &office, &counter, &backRoom};
        Regions = {&luggage, &chart};
    }
    void TearDown() override {
        episod.Stop();
        screen.core.SetCamera(nullptr);
        GamePanel = nullptr;
        SelectDifficultyMenu = nullptr;
        HintMenu = HintMenuRegion = nullptr;
        RegionForm = nullptr;
        Levels.clear();
        Regions.clear();
        Logic = nullptr;
        mGameCore = savedCore;
        mRenderSys = savedRender;
        mTextManager = savedTexts;
        CurrentUser = SUserInfo();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            episod.Update(kDt, nullptr);
            episod.Render();
            difficulty.Update(kDt, nullptr);
        }
    }
    // Frames until the level is on screen and takes clicks.
    void Into(CBaseLevel& level) {
        for (int i = 0; i < 200 && !(episod.CurrentBack == &level && episod.Mode == EM_Level); ++i)
            Frames(1);
        ASSERT_EQ(episod.CurrentBack, &level);
        ASSERT_EQ(episod.Mode, EM_Level);
    }
    // Frames until the scene's box of that hint is up and has faded in.
    void BoxOf(const CBaseBack& scene, const wchar_t* hint) {
        for (int i = 0; i < 200 && !(scene.IsHintWindowMode() && scene.GetHintName() == hint); ++i)
            Frames(1);
        ASSERT_TRUE(scene.IsHintWindowMode());
        ASSERT_EQ(scene.GetHintName(), hint);
        Frames(20);
    }
    // The level drawn with its box and without it (the scene's window taken away for one
    // frame): the box's rectangle is drawn over the scene, and the arrow from its tip at the
    // target towards the box.
    void ExpectBoxAndArrow(CBaseLevel& level, CBaseBack& scene, CHintMenu& window,
                           const qmxmath::Vec3& target, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_EQ(window.IsArrowShown(), 1);
        const qmxsdl::SFrameImage with = screen.Frame(name, [&] { level.Render(); });
        scene.SetHintWindow(nullptr);
        const qmxsdl::SFrameImage without = screen.Frame("scene", [&] { level.Render(); });
        scene.SetHintWindow(&window);

        qmxmath::Rect2 box;
        window.GetRect(box, 1);
        const float left = std::min(box.x0, box.x1), right = std::max(box.x0, box.x1);
        const float top = std::max(box.y0, box.y1), bottom = std::min(box.y0, box.y1);
        int covered = 0, total = 0;
        for (float x = left + 6.0f; x < right - 6.0f; x += 8.0f) {
            for (float z = bottom + 6.0f; z < top - 6.0f; z += 8.0f) {
                const SPixel p = At(x, z);
                covered += Differs(with.At(p.x, p.y), without.At(p.x, p.y));
                ++total;
            }
        }
        ASSERT_GT(total, 20);
        EXPECT_GT(covered, total * 3 / 4) << "the box drawn over the scene";
        // The box lies off the target; the arrow runs from it to the target.
        EXPECT_FALSE(left < target.x && target.x < right && bottom < target.z && target.z < top);
        const qmxmath::Vec3 back = -window.GetArrowDirection();
        int ink = 0;
        for (float t = 8.0f; t < window.GetArrowExtent() - 4.0f; t += 4.0f) {
            const SPixel p = At(target.x + back.x * t, target.z + back.z * t);
            ink += Differs(with.At(p.x, p.y), without.At(p.x, p.y));
        }
        EXPECT_GE(ink, 6) << "arrow pixels along its body";
        // Far from both the scene is as it was.
        const float farX = W / 2.0f - 40.0f;
        const float farZ = H / 2.0f - 40.0f;
        const SPixel far =
            At(target.x < 0.0f ? farX : -farX, (top + bottom) * 0.5f < 0.0f ? farZ : -farZ);
        EXPECT_FALSE(Differs(with.At(far.x, far.y), without.At(far.x, far.y)));
    }

    // A point of the interface's space as a pixel of this window.
    static SPixel At(float x, float z) {
        return {int(std::lround(x + W / 2.0f)), int(std::lround(H / 2.0f - z))};
    }

    CDesktopScreen screen{W, H};
    CGamePanel panel{&screen.core, nullptr};
    CSelectDifficultyMenu difficulty{&screen.core, nullptr};
    CHintMenu levelHints{&screen.core};
    CHintMenu regionHints{&screen.core};
    qmxgame::CGUIForm form{&screen.core, nullptr};
    CEpisodFolder folder;
    CLogic logic;
    CLevel_1 landing{&screen.core};
    CRegion_1_1 luggage{&screen.core};
    CLevel_2 office{&screen.core};
    CLevel_2_Hog counter{&screen.core};
    CLevel_10_Hog backRoom{&screen.core};
    CRegion_2_2 chart{&screen.core};
    CBaseEpisod episod;
    qmxgame::CGameCore* savedCore = nullptr;
    qmxcore::CRenderSystem* savedRender = nullptr;
    qmxgame::CTextManager* savedTexts = nullptr;
};

using TutorialDesktopTest = CTutorialScreen<1280, 960>;

}  // namespace

TEST_F(TutorialDesktopTest, TheDifficultyWindowThenEachScenesFirstBoxBesideWhatItPointsAt) {
    ASSERT_TRUE(episod.Init());
    ASSERT_TRUE(episod.Start());
    ASSERT_NO_FATAL_FAILURE(Into(landing));

    // A tenth of a second after entry the difficulty window opens over the dimmed landing.
    const qmxsdl::SFrameImage bare = screen.Frame("landing", [&] { landing.Render(); });
    for (int i = 0; i < 10 && difficulty.GetVisible() == 0; ++i) {
        episod.Update(kDt, nullptr);
        episod.Render();
    }
    ASSERT_NE(difficulty.GetVisible(), 0);
    for (int i = 0; i < 40 && difficulty.GetFrame().IsAnimating(); ++i)
        difficulty.Update(kDt, nullptr);
    const qmxsdl::SFrameImage asked = screen.Frame("landing_difficulty", [&] {
        landing.Render();
        difficulty.Render();
    });
    const qmxmath::Rect2 casual = difficulty.GetChild(L"BCasual")->GetRectRender2D(1, 1);
    const SPixel button = ToWindow((casual.x0 + casual.x1) * 0.5f, (casual.y0 + casual.y1) * 0.5f);
    EXPECT_TRUE(Differs(asked.At(button.x, button.y), bare.At(button.x, button.y)))
        << "the casual button drawn";
    for (const SPixel& p : {SPixel{40, 40}, SPixel{1240, 40}, SPixel{40, 900}}) {
        EXPECT_LT(Brightness(asked.At(p.x, p.y)), Brightness(bare.At(p.x, p.y)) * 2 / 3 + 8)
            << "dimmed at " << p.x << "," << p.y;
    }

    // Casual: the lessons begin; the ferryman's, then the gate's with its arrow at the gate.
    CSelectDifficultyMenu::OnCasual();
    for (int i = 0; i < 40 && difficulty.GetVisible() != 0; ++i)
        difficulty.Update(kDt, nullptr);
    ASSERT_NO_FATAL_FAILURE(BoxOf(landing, L"HintDialog_Tutorial"));
    episod.RunAction(L"del_lupa_B1Man", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(BoxOf(landing, L"HintDoor"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectBoxAndArrow(landing, landing, levelHints, {80.0f, 0.0f, -100.0f}, "hint_door"));
    {
        // What the arrow's tip touches is the gate: the landing drawn without it differs
        // there (the luggage waits behind it, not in front).
        SRenderObject& gate = landing.GetRenderObjects()[landing.FindObjectIndex(L"S_B1Door")];
        ASSERT_EQ(gate.Visible, 1);
        const qmxsdl::SFrameImage with = screen.Frame("gate", [&] { landing.Render(); });
        gate.Visible = 0;
        const qmxsdl::SFrameImage without = screen.Frame("no_gate", [&] { landing.Render(); });
        gate.Visible = 1;
        const SPixel tip = ToWindow(80.0f, -100.0f);
        EXPECT_TRUE(Differs(with.At(tip.x, tip.y), without.At(tip.x, tip.y)))
            << "the gate drawn at the door box's target";
    }

    // The luggage's close-up: the latch's box.
    episod.RunAction(L"del_mouse_B1Door", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(BoxOf(landing, L"HintRegion"));
    episod.RunAction(L"mc_region_B1R1", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(BoxOf(luggage, L"HintKlik"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectBoxAndArrow(landing, luggage, regionHints, {-120.0f, 0.0f, 210.0f}, "hint_klik"));

    // The office: the box on its counter. (A box up refuses the chapter's actions: each is
    // taken down before the walk on.)
    luggage.CloseHintWindow();
    episod.RunAction(L"a_walk_to_office", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(Into(office));
    ASSERT_NO_FATAL_FAILURE(BoxOf(office, L"HintHogScene"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectBoxAndArrow(office, office, levelHints, {-90.0f, 0.0f, 10.0f}, "hint_hog_scene"));

    // The counter searched close: the box on the card, the list's third line.
    office.CloseHintWindow();
    episod.RunAction(L"a_search_office_counter", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(Into(counter));
    ASSERT_NO_FATAL_FAILURE(BoxOf(counter, L"HintHogSpisok"));
    ASSERT_NO_FATAL_FAILURE(ExpectBoxAndArrow(counter, counter, levelHints, {-270.0f, 0.0f, 270.0f},
                                              "hint_hog_spisok"));

    // The back room: the box on the weight in the panel's row.
    counter.CloseHintWindow();
    episod.RunAction(L"a_walk_to_back_room", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(Into(backRoom));
    ASSERT_NO_FATAL_FAILURE(BoxOf(backRoom, L"HintPredmPanel"));
    const qmxmath::Vec3 weight = panel.GetItemPosition(L"H10Girka", false);
    ASSERT_NO_FATAL_FAILURE(
        ExpectBoxAndArrow(backRoom, backRoom, levelHints, weight, "hint_predm_panel"));

    // The chart, once the weight is on the scales: the map button's box.
    backRoom.CloseHintWindow();
    CurrentUser.LogicSaveInfo.SetSimpleState(L"hpush", L"H10Girka", 3);
    episod.RunAction(L"mc_region_H10R", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(BoxOf(chart, L"HintMap"));
    const float lower =
        (std::min(960.0f, screen.core.GetRenderSystem()->Get2DHeight()) - 768.0f) / 2;
    ASSERT_NO_FATAL_FAILURE(ExpectBoxAndArrow(backRoom, chart, regionHints,
                                              {472.0f, 0.0f, -246.0f - lower}, "hint_map"));
    // The map button lies under that arrow's tip.
    const qmxmath::Rect2 map = panel.GetChild(L"BMap")->GetRectRender2D(1, 1);
    EXPECT_TRUE(std::min(map.x0, map.x1) < 472.0f && 472.0f < std::max(map.x0, map.x1) &&
                std::min(map.y0, map.y1) < -246.0f - lower &&
                -246.0f - lower < std::max(map.y0, map.y1))
        << map.x0 << "," << map.y0 << " " << map.x1 << "," << map.y1;
}

// The parcel cut open: the ticket it holds is drawn over the opened parcel, not under it.
TEST_F(TutorialDesktopTest, TheTicketShowsInTheOpenedParcel) {
    CurrentUser.Difficulty = 1;
    CurrentUser.CasualHints = 0;
    ASSERT_TRUE(episod.Init());
    ASSERT_TRUE(episod.Start());
    ASSERT_NO_FATAL_FAILURE(Into(landing));
    episod.RunAction(L"a_search_office_counter", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(Into(counter));
    episod.RunAction(L"del_spush_H2Noj", RUN_NORMAL, nullptr, -1);
    Frames(5);

    const int index = counter.FindObjectIndex(L"HK_PlastikCard_01");
    ASSERT_GE(index, 0);
    SRenderObject& ticket = counter.GetRenderObjects()[index];
    ASSERT_EQ(ticket.Visible, 1);
    const qmxsdl::SFrameImage with = screen.Frame("counter_ticket", [&] { counter.Render(); });
    ticket.Visible = 0;
    const qmxsdl::SFrameImage without = screen.Frame("counter", [&] { counter.Render(); });
    ticket.Visible = 1;
    // The ticket's picture: 96 x 48 at (940, 600) of the 1280 x 960 design.
    int shown = 0, total = 0;
    for (int x = 948; x < 1030; x += 8) {
        for (int y = 606; y < 644; y += 6) {
            shown += Differs(with.At(x, y), without.At(x, y));
            ++total;
        }
    }
    EXPECT_GT(shown, total / 2) << "the ticket drawn in the parcel";
}

namespace {

// The lessons that point into the panel, played with the pointer at the laptop's 1280 x 800 and
// at 1024 x 768: SDL's own pointer events taken in by the input system, the episode updated
// with the cursor frame by frame as the game does.
template <class TScreen>
class TutorialPanelArrowsDesktopTest : public TScreen {
protected:
    void OpenHands() {
        this->screen.core.SetCamera(&this->screen.camera);
        ASSERT_GT(this->screen.core.GetInputSystem()->Init(this->screen.core.GetWindowSystem()), 0);
        CurrentUser.Difficulty = 1;
        CurrentUser.CasualHints = 1;
    }
    // One frame with the pointer at a window pixel; 'd' presses the left button, 'u' releases.
    void Step(SPixel at, char mouse = '-') {
        auto& window = static_cast<qmxsdl::CSdlWindowSystem&>(*this->screen.core.GetWindowSystem());
        desktoptest::PushPointer(window, at.x, at.y, mouse);
        desktoptest::Pump(window);
        this->screen.core.GetInputSystem()->Update();
        cursor.Update(kDt);
        this->episod.Update(kDt, &cursor);
        this->episod.Render();
    }
    void Click(SPixel at) {
        Step(at);
        Step(at, 'd');
        Step(at, 'u');
    }
    // A point of the 1280 x 960 design as a pixel of this window, which shows its middle.
    static SPixel Design(float x, float y) {
        return {int(std::lround(x - (1280.0f - TScreen::kWidth) / 2.0f)),
                int(std::lround(y - (960.0f - TScreen::kHeight) / 2.0f))};
    }
    // Frames with the pointer resting until the scene's box of that hint is up and faded in.
    void RestUntilBox(const CBaseBack& scene, const wchar_t* hint) {
        const SPixel rest = Design(640.0f, 300.0f);
        for (int i = 0; i < 200 && !(scene.IsHintWindowMode() && scene.GetHintName() == hint); ++i)
            Step(rest);
        ASSERT_TRUE(scene.IsHintWindowMode());
        ASSERT_EQ(scene.GetHintName(), hint);
        for (int i = 0; i < 20; ++i)
            Step(rest);
    }
    // From the chapter's start on to the office's counter with its list's box up, each box
    // taken down before the walk on, as a box up refuses the chapter's actions.
    void WalkToTheCountersList() {
        ASSERT_NO_FATAL_FAILURE(this->OpenHands());
        ASSERT_TRUE(this->episod.Init());
        ASSERT_TRUE(this->episod.Start());
        ASSERT_NO_FATAL_FAILURE(this->Into(this->landing));
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->landing, L"HintDialog_Tutorial"));
        this->landing.CloseHintWindow();
        this->episod.RunAction(L"a_walk_to_office", RUN_NORMAL, nullptr, -1);
        ASSERT_NO_FATAL_FAILURE(this->Into(this->office));
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->office, L"HintHogScene"));
        this->office.CloseHintWindow();
        this->episod.RunAction(L"a_search_office_counter", RUN_NORMAL, nullptr, -1);
        ASSERT_NO_FATAL_FAILURE(this->Into(this->counter));
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->counter, L"HintHogSpisok"));
    }
    // From the chapter's start into the luggage, its lessons taken as they ask, up to the key
    // found and the box on the panel's items up.
    void WalkToTheItemsBox() {
        ASSERT_NO_FATAL_FAILURE(this->OpenHands());
        ASSERT_TRUE(this->episod.Init());
        ASSERT_TRUE(this->episod.Start());
        ASSERT_NO_FATAL_FAILURE(this->Into(this->landing));
        // The landing's lessons to the luggage, each box's object taken as the box asks.
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->landing, L"HintDialog_Tutorial"));
        this->episod.RunAction(L"del_lupa_B1Man", RUN_NORMAL, nullptr, -1);
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->landing, L"HintDoor"));
        this->episod.RunAction(L"del_mouse_B1Door", RUN_NORMAL, nullptr, -1);
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->landing, L"HintRegion"));
        this->episod.RunAction(L"mc_region_B1R1", RUN_NORMAL, nullptr, -1);
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->luggage, L"HintKlik"));
        this->episod.RunAction(L"del_mouse_B1Klatch", RUN_NORMAL, nullptr, -1);
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->luggage, L"HintDnevnik"));
        this->episod.RunAction(L"a_click_BDnevnik", RUN_NORMAL, nullptr, -1);
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->luggage, L"HintFind"));
        // The key found: its pop-up opens; the player reads it a while, then clicks it away.
        this->episod.RunAction(L"del_find_B1KluchChemodana", RUN_NORMAL, nullptr, -1);
        const CPredmetMenu& popUp = *this->panel.GetPredmetMenu();
        const SPixel middle = this->Design(640.0f, 480.0f);
        for (int i = 0; i < 100; ++i)
            this->Step(middle);
        ASSERT_EQ(popUp.GetState(), CPredmetMenu::kShown);
        this->Click(middle);
        ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->luggage, L"HintKeyPanel"));
        ASSERT_EQ(popUp.GetVisible(), 0);
    }
    // The strip's slot of the key, or -1.
    int KeySlot() {
        int key = -1;
        for (int i = 0; i < this->panel.GetInventoryCount(); ++i)
            key = this->panel.GetInventoryItem(i).name == L"B1KluchChemodana" ? i : key;
        return key;
    }
    // Where the box of a window points.
    static qmxmath::Vec3 Target(const CHintMenu& window) {
        EXPECT_FALSE(window.GetQueue().empty());
        return window.GetQueue().empty() ? qmxmath::Vec3{} : window.GetQueue().front().Target;
    }

    qmxgame::CMouseCursor cursor{&this->screen.core};
};

using ArrowScreens = ::testing::Types<CTutorialScreen<1280, 800>, CTutorialScreen<1024, 768>>;
struct SArrowScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};
TYPED_TEST_SUITE(TutorialPanelArrowsDesktopTest, ArrowScreens, SArrowScreenNames);

}  // namespace

// The key found in the luggage: its pop-up clicked away, the box on the panel's items points at
// the key where it lies in the strip, not at the middle of the screen.
TYPED_TEST(TutorialPanelArrowsDesktopTest, TheItemsBoxPointsAtTheKeyInTheStrip) {
    ASSERT_NO_FATAL_FAILURE(this->WalkToTheItemsBox());
    // The key rests in its slot of the open strip, and the box points there.
    int key = -1;
    for (int i = 0; i < this->panel.GetInventoryCount(); ++i)
        key = this->panel.GetInventoryItem(i).name == L"B1KluchChemodana" ? i : key;
    ASSERT_GE(key, 0);
    ASSERT_EQ(this->panel.GetInventoryItem(key).state, 1);
    const qmxmath::Vec3 slot = this->panel.GetItemPosition(L"B1KluchChemodana", false);
    const qmxmath::Vec3 target = this->Target(this->regionHints);
    EXPECT_NEAR(target.x, slot.x, 0.5f);
    EXPECT_NEAR(target.z, slot.z, 0.5f);
    ASSERT_NO_FATAL_FAILURE(this->ExpectBoxAndArrow(this->landing, this->luggage, this->regionHints,
                                                    target, "hint_key_panel"));
    // What lies under the arrow's tip is the key's picture: the strip drawn without the key
    // differs there.
    ASSERT_FLOAT_EQ(this->panel.GetSlidePosition(), this->panel.GetBottom()) << "the strip open";
    qmxgame::CStaticObject3D* picture = this->panel.GetInventoryItem(key).model;
    ASSERT_NE(picture, nullptr);
    const qmxsdl::SFrameImage with =
        this->screen.Frame("key_in_strip", [&] { this->landing.Render(); });
    picture->SetVisible(0);
    const qmxsdl::SFrameImage without =
        this->screen.Frame("key_gone", [&] { this->landing.Render(); });
    picture->SetVisible(1);
    const SPixel tip = this->At(target.x, target.z);
    int keyInk = 0;
    for (int dy = -12; dy <= 12; dy += 3)
        for (int dx = -24; dx <= 24; dx += 3)
            keyInk += Differs(with.At(tip.x + dx, tip.y + dy), without.At(tip.x + dx, tip.y + dy));
    EXPECT_GT(keyInk, 6) << "the key drawn at the arrow's tip";
}

// The box on the panel's items closed by its OK, the pointer then resting over the scene: the
// strip stays open with the key drawn in it until the key is taken, and the key taken from it
// is the lesson's next step.
TYPED_TEST(TutorialPanelArrowsDesktopTest, OkOnTheItemsBoxLeavesTheStripOpenOverTheKey) {
    ASSERT_NO_FATAL_FAILURE(this->WalkToTheItemsBox());
    const qmxgame::CGUIBaseObject* ok = this->regionHints.GetMessageBox()->GetChild(L"BOk");
    ASSERT_NE(ok, nullptr);
    const qmxmath::Rect2 r = ok->GetRectRender2D(1, 1);
    this->Click(this->Design(640.0f + (r.x0 + r.x1) * 0.5f, 480.0f - (r.y0 + r.y1) * 0.5f));
    const SPixel rest = this->Design(640.0f, 300.0f);
    for (int i = 0; i < 10; ++i)
        this->Step(rest);
    ASSERT_FALSE(this->luggage.IsHintWindowMode()) << "the box closed by its OK";
    // Two seconds over the scene: long enough for the strip to slide away.
    for (int i = 0; i < 100; ++i)
        this->Step(rest);
    EXPECT_FLOAT_EQ(this->panel.GetSlidePosition(), this->panel.GetBottom()) << "the strip open";
    const int key = this->KeySlot();
    ASSERT_GE(key, 0);
    qmxgame::CStaticObject3D* picture = this->panel.GetInventoryItem(key).model;
    ASSERT_NE(picture, nullptr);
    const qmxmath::Vec3 slot = this->panel.GetItemPosition(L"B1KluchChemodana", false);
    const qmxsdl::SFrameImage with =
        this->screen.Frame("key_after_ok", [&] { this->landing.Render(); });
    picture->SetVisible(0);
    const qmxsdl::SFrameImage without =
        this->screen.Frame("key_after_ok_gone", [&] { this->landing.Render(); });
    picture->SetVisible(1);
    const SPixel at = this->At(slot.x, slot.z);
    int keyInk = 0;
    for (int dy = -12; dy <= 12; dy += 3)
        for (int dx = -24; dx <= 24; dx += 3)
            keyInk += Differs(with.At(at.x + dx, at.y + dy), without.At(at.x + dx, at.y + dy));
    EXPECT_GT(keyInk, 6) << "the key drawn in the strip";
    // Taken where it shows, the key moves the lesson on to the lock.
    this->Click(at);
    for (int i = 0; i < 30; ++i)
        this->Step(rest);
    EXPECT_EQ(this->panel.GetCursorItemName(), L"B1KluchChemodana");
    EXPECT_EQ(this->luggage.GetHintName(), L"HintKeyPush");
}

// The card found on the counter: the red names' box points at the list's line of the ticket,
// the thing the parcel holds, written in red, not at another line.
TYPED_TEST(TutorialPanelArrowsDesktopTest, TheRedNamesBoxPointsAtTheTicketsLine) {
    ASSERT_NO_FATAL_FAILURE(this->WalkToTheCountersList());
    // The card clicked where it lies.
    this->Click(this->Design(380.0f, 214.0f));
    ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->counter, L"HintRed"));
    const qmxmath::Vec3 target = this->Target(this->levelHints);
    ASSERT_NO_FATAL_FAILURE(this->ExpectBoxAndArrow(this->counter, this->counter, this->levelHints,
                                                    target, "hint_red"));

    // Each line's text alone (the scene drawn with and without it): the one whose middle lies
    // nearest the arrow's tip names the ticket.
    const qmxsdl::SFrameImage all = this->screen.Frame("red_list", [&] { this->counter.Render(); });
    const SPixel tip = this->At(target.x, target.z);
    std::wstring nearest;
    double nearestDistance = 1e9;
    int nearestRedInk = 0;
    for (int line = 1; line <= 8; ++line) {
        qmxgame::CGUIBaseObject* label = this->panel.GetChild(L"L_Hog_L" + std::to_wstring(line));
        ASSERT_NE(label, nullptr);
        const std::wstring text = label->GetText();
        if (text.empty())
            continue;
        label->SetText(L"");
        const qmxsdl::SFrameImage without =
            this->screen.Frame("red_list_line", [&] { this->counter.Render(); });
        label->SetText(text);
        double sumX = 0.0, sumY = 0.0;
        int ink = 0, redInk = 0;
        for (int y = 0; y < all.height; ++y) {
            for (int x = 0; x < all.width; ++x) {
                const uint32_t c = all.At(x, y);
                if (c != without.At(x, y)) {
                    sumX += x;
                    sumY += y;
                    ++ink;
                    redInk += Red(c) > Green(c) + 40 && Red(c) > Blue(c) + 40 ? 1 : 0;
                }
            }
        }
        ASSERT_GT(ink, 20) << "line " << line << " drawn";
        const double distance = std::hypot(sumX / ink - tip.x, sumY / ink - tip.y);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = text;
            nearestRedInk = redInk;
        }
    }
    EXPECT_EQ(qmxcore::ToUtf8(nearest), "Ferry ticket");
    // Shut in the parcel, the ticket cannot be found yet: its name is the red one.
    EXPECT_GT(nearestRedInk, 10) << "the line under the arrow written in red";
}

// The hint pointing the way through the landing's gate: its sparkles are drawn where the flight
// has got to, on their way from the hint button and then circling the gate.
TEST_F(TutorialDesktopTest, TheHintsSparklesShowAlongTheirFlight) {
    // Expert: no zone sparkles, so the landing stands still but for the hint's.
    CurrentUser.Difficulty = 2;
    CurrentUser.CasualHints = 0;
    ASSERT_TRUE(episod.Init());
    ASSERT_TRUE(episod.Start());
    ASSERT_NO_FATAL_FAILURE(Into(landing));
    Frames(20);
    const qmxsdl::SFrameImage without = screen.Frame("no_flight", [&] { landing.Render(); });
    const int gate = landing.FindObjectIndex(L"S_B1Gate");
    ASSERT_GE(gate, 0);
    landing.PointHintAt(gate, nullptr, 0);
    ASSERT_NE(panel.GetHintFlight(0).active, 0);
    for (const float seconds : {0.3f, 1.0f}) {
        SCOPED_TRACE(seconds);
        while (panel.GetHintFlight(0).time < seconds)
            Frames(1);
        const qmxmath::Vec3 lead = CGamePanel::HintFlightPosition(
            panel.GetHintStart(), panel.GetHintFlight(0).target, panel.GetHintFlight(0).time);
        const qmxsdl::SFrameImage with = screen.Frame("hint_flight", [&] { landing.Render(); });
        int lit = 0;
        for (float dx = -24.0f; dx <= 24.0f; dx += 4.0f) {
            for (float dz = -24.0f; dz <= 24.0f; dz += 4.0f) {
                const SPixel p = ToWindow(lead.x + dx, lead.z + dz);
                lit += Brightness(with.At(p.x, p.y)) > Brightness(without.At(p.x, p.y)) + 40;
            }
        }
        EXPECT_GE(lit, 3) << "sparkles at " << lead.x << "," << lead.z;
    }
}

// The back room: the box on the weight in the panel's row leaves the row's count of things
// left in sight. The count's ink is found as what its text adds to the frame; with the box up
// all of it still shows.
TYPED_TEST(TutorialPanelArrowsDesktopTest, TheWeightsBoxLeavesTheCountOfThingsLeftInSight) {
    ASSERT_NO_FATAL_FAILURE(this->WalkToTheCountersList());
    this->counter.CloseHintWindow();
    this->episod.RunAction(L"a_walk_to_back_room", RUN_NORMAL, nullptr, -1);
    ASSERT_NO_FATAL_FAILURE(this->Into(this->backRoom));
    ASSERT_NO_FATAL_FAILURE(this->RestUntilBox(this->backRoom, L"HintPredmPanel"));

    qmxgame::CGUIBaseObject* count = this->panel.GetChild(L"LOstalosUse");
    ASSERT_NE(count, nullptr);
    const std::wstring text = count->GetText();
    ASSERT_FALSE(text.empty()) << "the row's count shown";
    // What the count's text adds to a frame drawn with or without the box.
    const auto countInk = [&](const char* name) {
        const qmxsdl::SFrameImage with = this->screen.Frame(name, [&] { this->backRoom.Render(); });
        count->SetText(L"");
        const qmxsdl::SFrameImage without =
            this->screen.Frame("back_room_no_count", [&] { this->backRoom.Render(); });
        count->SetText(text);
        int ink = 0;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x)
                ink += Differs(with.At(x, y), without.At(x, y)) ? 1 : 0;
        return ink;
    };
    const int underBox = countInk("back_room_weight_box");
    this->backRoom.SetHintWindow(nullptr);
    const int bare = countInk("back_room_count");
    this->backRoom.SetHintWindow(&this->levelHints);
    ASSERT_GT(bare, 30) << "the count drawn";
    EXPECT_GE(underBox, bare * 95 / 100) << "the count's ink the box leaves";
}
