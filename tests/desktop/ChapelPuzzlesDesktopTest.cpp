// The seamen's chapel's three puzzles drawn through the OpenGL device and read back, each
// scene loaded from the demo's data and driven by SDL's own mouse events on the driven clock:
// the paintings with the mirrored cursor and a hit marked in both, an animal sliding with
// its hover glow and one pulsing home, and the window's symbols mid-turn; and the window's
// buttons on a 1280 x 800 screen above the panel's task line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "Interface/GamePanel.h"
#include "Levels/Level_39_MG.h"
#include "Levels/Level_50_MG1.h"
#include "Levels/Level_55_MG7.h"
#include "PuzzleSceneDesktop.h"
#include "qmxcore/Format.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace chapel_puzzles_desktop_test {

using namespace panel_desktop;

struct SChapelPixel {
    int x = 0;
    int y = 0;
};

// Where the player sees a scene point on the 1280 x 960 window.
SChapelPixel ChapelPixel(const qmxmath::Vec3& at) {
    return {static_cast<int>(at.x + 640.0f), static_cast<int>(480.0f - at.z)};
}

int ChapelBrightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

// Pixels of a square round a point whose colour differs clearly between two frames.
int ChangedNear(const qmxsdl::SFrameImage& a, const qmxsdl::SFrameImage& b, SChapelPixel at,
                int half) {
    int changed = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const uint32_t ca = a.At(at.x + dx, at.y + dy);
            const uint32_t cb = b.At(at.x + dx, at.y + dy);
            if (std::abs(Red(ca) - Red(cb)) + std::abs(Green(ca) - Green(cb)) +
                    std::abs(Blue(ca) - Blue(cb)) >
                60)
                ++changed;
        }
    return changed;
}

// Per cell the animal (1..8, the panel's figure order) in it, 0 where free.
std::vector<int> ChapelCells(const CLevel_50_MG1& panel) {
    std::vector<int> cells(CLevel_50_MG1::kCells, 0);
    for (int c = 1; c <= CLevel_50_MG1::kCells; ++c)
        for (int n = 1; n <= CLevel_50_MG1::kFigures; ++n)
            if (panel.Cell(c).figure == &panel.Figure(n))
                cells[c - 1] = n;
    return cells;
}

int ChapelCellIndex(const CLevel_50_MG1& panel, const CLevel_50_MG1::SCell* cell) {
    for (int c = 1; c <= CLevel_50_MG1::kCells; ++c)
        if (&panel.Cell(c) == cell)
            return c;
    return 0;
}

// The fewest slides (the cells whose animal slides to the free one) that bring an animal
// home which was not home at the start.
std::vector<int> SlidesToFirstHome(const CLevel_50_MG1& panel) {
    std::vector<int> homeCell(CLevel_50_MG1::kFigures + 1, 0);
    for (int n = 1; n <= CLevel_50_MG1::kFigures; ++n)
        for (int c = 1; c <= CLevel_50_MG1::kCells; ++c)
            if (panel.Cell(c).position == panel.Figure(n).home)
                homeCell[n] = c;
    const std::vector<int> start = ChapelCells(panel);
    std::map<std::vector<int>, std::pair<std::vector<int>, int>> from{{start, {start, 0}}};
    std::queue<std::vector<int>> open;
    open.push(start);
    while (!open.empty()) {
        const std::vector<int> cells = open.front();
        open.pop();
        for (int c = 1; c <= CLevel_50_MG1::kCells; ++c)
            if (cells[c - 1] != 0 && homeCell[cells[c - 1]] == c && start[c - 1] != cells[c - 1]) {
                std::vector<int> slides;
                for (std::vector<int> at = cells; at != start; at = from[at].first)
                    slides.insert(slides.begin(), from[at].second);
                return slides;
            }
        for (int c = 1; c <= CLevel_50_MG1::kCells; ++c)
            for (const CLevel_50_MG1::SCell* link : panel.Cell(c).links) {
                const int to = ChapelCellIndex(panel, link);
                if (cells[c - 1] == 0 || cells[to - 1] != 0)
                    continue;
                std::vector<int> next = cells;
                std::swap(next[c - 1], next[to - 1]);
                if (from.emplace(next, std::make_pair(cells, c)).second)
                    open.push(next);
            }
    }
    return {};
}

template <class TScene>
class ChapelPuzzleDesktop : public desktoptest::CPuzzleSceneDesktop<TScene> {
protected:
    void StepAt(SChapelPixel at, char mouse = '-') { this->Step(at.x, at.y, mouse); }
    void ClickAt(SChapelPixel at) { this->Click(at.x, at.y); }
    // What the chapter's entry action hides, numbered from 01.
    void HideNumbered(const wchar_t* stem, int last) {
        for (int n = 1; n <= last; ++n)
            this->Hide(stem + qmxcore::FormatWide(L"%.2d", n));
    }
    // Between the paintings and below the panel's cells: nothing there reacts.
    void Away(int frames) { this->Rest(frames, 640, 940); }
};

using PaintingsDesktop = ChapelPuzzleDesktop<CLevel_39_MG>;
using AnimalPanelDesktop = ChapelPuzzleDesktop<CLevel_50_MG1>;
class SymbolWindowDesktop : public ChapelPuzzleDesktop<CLevel_55_MG7> {
protected:
    // The window opened as the chapel's entry leaves it (its loose symbols and buttons hidden)
    // and its game started.
    void OpenAndStart() {
        ASSERT_NO_FATAL_FAILURE(Open(L"Back_55_MG7.xml"));
        for (const wchar_t* symbol :
             {L"S_Oblako", L"S_Ship", L"S_Delfin", L"S_Lodka", L"S_Palma", L"S_Chayka"})
            Hide(symbol);
        for (const wchar_t* stem : {L"S_Knopka_", L"S_KnopkaSel_", L"S_KnopkaDown_"})
            HideNumbered(stem, CLevel_55_MG7::kButtons);
        scene.OnAction(L"a_b55_mg7_start_mg", 0);
    }
};

TEST_F(PaintingsDesktop, TheCursorIsMirroredAndAHitIsMarkedInBothPaintings) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_39_MG.xml"));
    for (const wchar_t* stem : {L"S_SelL_", L"S_SelR_", L"S_Progress1_", L"S_Progress2_"})
        HideNumbered(stem, CLevel_39_MG::kPairs);
    Hide(L"S_Yes");
    Hide(L"S_Net");
    scene.OnAction(L"a_start_b39mg", 0);
    Away(5);
    const qmxsdl::SFrameImage before = Shot("chapel_paintings_idle");
    const CLevel_39_MG::SDiffPair& pair = scene.Game().pairs[0];
    const qmxmath::Vec3 point = pair.meshLeft->GetPosition3D();
    const float distance = scene.Game().cursor.distance;
    const SChapelPixel left = ChapelPixel(point);
    const SChapelPixel mirrored = ChapelPixel(point + qmxmath::Vec3{distance, 0.0f, 0.0f});

    StepAt(left);
    StepAt(left);
    ASSERT_EQ(scene.Game().cursor.side, 0);
    const qmxsdl::SFrameImage hovering = Shot("chapel_paintings_cursor_mirrored");
    // The cursor's ring round the pointer's mirror point in the right one, none in the left.
    EXPECT_GT(ChangedNear(before, hovering, mirrored, 24), 15) << "the cursor in the right one";
    EXPECT_EQ(ChangedNear(before, hovering, left, 24), 0) << "none in the left one";

    ClickAt(left);
    ASSERT_EQ(pair.found, 1);
    Away(10);
    ASSERT_EQ(scene.Game().hit.visible, 1);
    const qmxsdl::SFrameImage marked = Shot("chapel_paintings_hit_marked");
    // Once the mark has flown to its counter, only the found difference stays: what differs
    // from then is the mark, in both paintings.
    Away(150);
    ASSERT_EQ(scene.Game().hit.visible, 0);
    const qmxsdl::SFrameImage settled = Shot("chapel_paintings_hit_settled");
    EXPECT_GT(ChangedNear(marked, settled, left, 24), 30) << "the mark in the left one";
    EXPECT_GT(ChangedNear(marked, settled, mirrored, 24), 30) << "the mark in the right one";
}

TEST_F(AnimalPanelDesktop, AnAnimalGlowsUnderThePointerSlidesAndPulsesHome) {
    LW_REQUIRE_DISPLAY();
    Register(L"B50MGActiveNow", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_50_MG1.xml"));
    HideNumbered(L"S_b50Door_", CLevel_50_MG1::kFigures);
    for (const wchar_t* glow : {L"S_SelOrel", L"S_SelMedved", L"S_SelSlon", L"S_SleKenguru",
                                L"S_SelKit", L"S_SelPingvin", L"S_SelVerblyud", L"S_SelKrokodil"})
        Hide(glow);
    ASSERT_EQ(scene.Active(), 1);
    // The fewest slides (cells whose animal slides to the free one) bringing an animal home,
    // searched over the panel's own links.
    const std::vector<int> slides = SlidesToFirstHome(scene);
    ASSERT_FALSE(slides.empty()) << "no animal can come home";
    const CLevel_50_MG1::SCell* first = &scene.Cell(slides.front());
    const CLevel_50_MG1::SFigure& walker = *first->figure;
    qmxmath::Vec3 freeCell{};
    for (const CLevel_50_MG1::SCell* link : first->links)
        if (link->figure == nullptr)
            freeCell = link->position;

    Away(5);
    const qmxsdl::SFrameImage before = Shot("chapel_animals_idle");
    StepAt(ChapelPixel(first->position));
    StepAt(ChapelPixel(first->position));
    ASSERT_EQ(walker.hovered, 1);
    const qmxsdl::SFrameImage hovered = Shot("chapel_animals_hovered");
    EXPECT_GT(ChangedNear(before, hovered, ChapelPixel(first->position), 30), 40);

    StepAt(ChapelPixel(first->position), 'd');
    StepAt(ChapelPixel(first->position), 'u');
    Away(5);
    ASSERT_TRUE(walker.Moving());
    const qmxsdl::SFrameImage sliding = Shot("chapel_animals_mid_slide");
    const SChapelPixel between = ChapelPixel((first->position + freeCell) * 0.5f);
    EXPECT_GT(ChangedNear(before, sliding, between, 20), 40) << "the animal on its way";
    Away(20);
    ASSERT_FALSE(walker.Moving());
    const qmxsdl::SFrameImage arrived = Shot("chapel_animals_arrived");
    EXPECT_LT(ChangedNear(before, arrived, between, 20), 40) << "nothing left between";

    for (size_t n = 1; n + 1 < slides.size(); ++n) {
        ClickAt(ChapelPixel(scene.Cell(slides[n]).position));
        Away(20);
    }
    const CLevel_50_MG1::SFigure& homecomer = *scene.Cell(slides.back()).figure;
    ClickAt(ChapelPixel(scene.Cell(slides.back()).position));
    Away(30);  // the slide's 1/3 s, then the pulse at its height
    ASSERT_TRUE(homecomer.AtHome());
    ASSERT_GT(homecomer.pulse, 0.0f);
    const qmxsdl::SFrameImage pulsing = Shot("chapel_animals_pulse");
    Away(40);
    ASSERT_EQ(homecomer.pulse, 0.0f);
    const qmxsdl::SFrameImage calm = Shot("chapel_animals_pulse_over");
    // The pulse adds the animal's disc over itself: every pixel of it brighter.
    const SChapelPixel home = ChapelPixel(homecomer.home);
    int brighter = 0;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -20; dx <= 20; ++dx)
            if (ChapelBrightness(pulsing.At(home.x + dx, home.y + dy)) >
                ChapelBrightness(calm.At(home.x + dx, home.y + dy)) + 30)
                ++brighter;
    EXPECT_GT(brighter, 400) << "the homecomer brightens and settles";
}

TEST_F(SymbolWindowDesktop, ASymbolIsSeenBetweenItsPlacesMidTurn) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenAndStart());
    Away(5);
    const qmxsdl::SFrameImage before = Shot("chapel_window_still");
    ClickAt(ChapelPixel(scene.Button(1).mesh->GetPosition3D()));
    Away(4);
    int moving = 0;
    for (int n = 1; n <= CLevel_55_MG7::kSymbols; ++n)
        if (scene.Symbol(n).Moving())
            moving = n;
    ASSERT_NE(moving, 0) << "button 1 turns its triangle";
    const qmxmath::Vec3 midway = scene.Symbol(moving).model->GetPosition3D();
    const qmxsdl::SFrameImage turning = Shot("chapel_window_mid_turn");
    EXPECT_GT(ChangedNear(before, turning, ChapelPixel(midway), 14), 30) << "symbol " << moving;
    Away(50);
    ASSERT_FALSE(scene.Symbol(moving).Moving());
    const qmxsdl::SFrameImage turned = Shot("chapel_window_turned");
    EXPECT_GT(ChangedNear(turning, turned, ChapelPixel(midway), 14), 30)
        << "the symbol has gone on to its place";
}

// A symbol on its own place glows: the glow lightens it, and still its strokes show, so the
// player sees which symbol it is (the cloud starts on its place).
TEST_F(SymbolWindowDesktop, ASymbolGlowingOnItsPlaceKeepsItsStrokes) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(OpenAndStart());
    Away(30);
    const qmxsdl::SFrameImage frame = Shot("chapel_window_symbol_home");
    int glowing = 0;
    for (int n = 1; n <= CLevel_55_MG7::kSymbols; ++n) {
        if (scene.Symbol(n).glow < 1.0f)
            continue;
        SCOPED_TRACE(n);
        ++glowing;
        const SChapelPixel centre = ChapelPixel(scene.Symbol(n).model->GetPosition3D());
        // Within the symbol's disc, pixels clearly darker than the glowing ground.
        int strokes = 0;
        for (int dy = -36; dy <= 36; ++dy)
            for (int dx = -36; dx <= 36; ++dx)
                if (dx * dx + dy * dy <= 36 * 36 &&
                    ChapelBrightness(frame.At(centre.x + dx, centre.y + dy)) < 600)
                    ++strokes;
        EXPECT_GT(strokes, 80);
    }
    EXPECT_GT(glowing, 0) << "the cloud starts on its own place";
}

// The window's scene on a 1280 x 800 window (its 2D space as large), under the panel open in
// the mini-game's mode with the window's task, as the chapter shows them.
class SymbolWindowAt800 : public ::testing::Test {
protected:
    void TearDown() override {
        panel.reset();
        Logic = nullptr;
        CurrentUser = SUserInfo();
        CButton::SetGameCore(nullptr);
        screen.core.SetCamera(nullptr);
    }
    // Where the player sees a scene point on this window.
    static SChapelPixel At800(const qmxmath::Vec3& at) {
        return {static_cast<int>(at.x + 640.0f), static_cast<int>(400.0f - at.z)};
    }

    panel_desktop::CDesktopScreen screen{1280, 800};
    CLogic logic;
    CBaseEpisod episod;
    CLevel_55_MG7 scene{&screen.core};
    std::unique_ptr<CGamePanel> panel;
};

TEST_F(SymbolWindowAt800, TheFourButtonsShowAboveThePanelsTaskLine) {
    LW_REQUIRE_DISPLAY();
    ASSERT_TRUE(screen.Open());
    screen.core.SetCamera(&screen.camera);
    ASSERT_NO_FATAL_FAILURE(
        desktoptest::EnterDemoScene(scene, episod, logic, L"Data\\Level\\", L"Back_55_MG7.xml"));
    for (const wchar_t* symbol :
         {L"S_Oblako", L"S_Ship", L"S_Delfin", L"S_Lodka", L"S_Palma", L"S_Chayka"})
        scene.SetObjectVisibleFlag(symbol, 0);
    for (const wchar_t* stem : {L"S_Knopka_", L"S_KnopkaSel_", L"S_KnopkaDown_"})
        for (int n = 1; n <= CLevel_55_MG7::kButtons; ++n)
            scene.SetObjectVisibleFlag(stem + qmxcore::FormatWide(L"%.2d", n), 0);
    scene.OnAction(L"a_b55_mg7_start_mg", 0);
    panel = std::make_unique<CGamePanel>(&screen.core, nullptr);
    ASSERT_EQ(panel->Load(L"Data\\Interface\\GamePanel.xml", 9, 0), 0);
    panel->SetEpisode(&episod);
    panel->SetMode(L"minigame", L"mg_chapel_window");
    // A second's frames: the inventory's label gives way to the task's text.
    qmxgame::CMouseCursor cursor{&screen.core};
    for (int frame = 0; frame < 60; ++frame)
        panel->Update(0.02f, &cursor);
    ASSERT_EQ(panel->GetInventoryBlend(), 0.0f);
    // A mini-game holds the panel open.
    panel->SetSlidePosition(panel->GetBottom());
    ASSERT_FLOAT_EQ(panel->GetBottom(), -16.0f) << "the panel rests on the screen's bottom edge";

    const qmxsdl::SFrameImage alone = screen.Frame("chapel_window_800", [&] { scene.Render(); });
    const qmxsdl::SFrameImage underPanel = screen.Frame("chapel_window_800_panel", [&] {
        scene.Render();
        panel->Render();
    });
    // The panel is drawn: its strip covers the window's bottom rows.
    EXPECT_GT(ChangedNear(alone, underPanel, {640, 790}, 8), 100) << "no strip drawn";
    for (int k = 1; k <= CLevel_55_MG7::kButtons; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(scene.Button(k).mesh, nullptr);
        const SChapelPixel centre = At800(scene.Button(k).mesh->GetPosition3D());
        // The button's face (above its middle stud) shows, in its own colours...
        const uint32_t face = underPanel.At(centre.x, centre.y - 7);
        EXPECT_LT(
            std::abs(Red(face) - 140) + std::abs(Green(face) - 120) + std::abs(Blue(face) - 100),
            40)
            << std::hex << face;
        // ...and nothing of the panel lies over any of it.
        EXPECT_EQ(ChangedNear(alone, underPanel, centre, 31), 0);
    }
}

}  // namespace chapel_puzzles_desktop_test
