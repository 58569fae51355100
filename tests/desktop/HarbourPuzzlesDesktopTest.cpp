// The harbour master's house's puzzles drawn through the OpenGL device and read back, each
// scene loaded from the demo's data and driven by SDL's own mouse events on the driven clock:
// each of the two charts' pair of sectors mid-turn beside a wobbling selection, a parchment piece
// carried with its shadow, two books passing on their arcs, a pair of the rose's pieces mid-turn,
// and the clock's crosses mid-turn and its chips in the colours its task names in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <type_traits>

#include "ChangedBox.h"
#include "Levels/Level_12_MG17.h"
#include "Levels/Level_27_MG1.h"
#include "Levels/Level_28_MG1.h"
#include "Levels/Level_32_MG2.h"
#include "Levels/Level_33_MG2.h"
#include "Levels/Level_36_MG.h"
#include "PanelDesktopScreen.h"
#include "PuzzleSceneDesktop.h"
#include "qmxcore/Format.h"

namespace harbour_puzzles_desktop_test {

using namespace panel_desktop;

constexpr float kPi = std::numbers::pi_v<float>;

bool HarbourNear(uint32_t c, int r, int g, int b, int within = 24) {
    return std::abs(Red(c) - r) < within && std::abs(Green(c) - g) < within &&
           std::abs(Blue(c) - b) < within;
}
int HarbourBrightness(uint32_t c) {
    return Red(c) + Green(c) + Blue(c);
}

struct SPixel {
    int x, y;
};
// Where a scene point shows on the 1280 x 960 window.
SPixel HarbourPixel(const qmxmath::Vec3& at) {
    return {static_cast<int>(std::lround(at.x + 640.0f)),
            static_cast<int>(std::lround(480.0f - at.z))};
}
// The charts are drawn round (640, 482) at 27/32 of their pictures' size, clear of the top
// tip's box; the rose round (640, 446).
constexpr float kChartRow = 482.0f;
constexpr float kChartScale = 0.84375f;
constexpr float kRoseRow = 446.0f;
// A point of a round picture about (640, row): `clockwise` degrees from straight up, `radius`
// design units out.
SPixel RoundPixel(float clockwise, float radius, float row = kChartRow) {
    const float a = clockwise * kPi / 180.0f;
    return {static_cast<int>(std::lround(640.0f + radius * std::sin(a))),
            static_cast<int>(std::lround(row - radius * std::cos(a)))};
}

// One puzzle scene of the house, with the pointer placed by window pixels.
template <class TScene>
class HarbourPuzzleDesktop : public desktoptest::CPuzzleSceneDesktop<TScene> {
protected:
    void TearDown() override {
        // The charts keep their sectors in static storage until the scene lets go.
        this->scene.UnLoad(1);
        desktoptest::CPuzzleSceneDesktop<TScene>::TearDown();
    }
    void Step(SPixel at) { desktoptest::CPuzzleSceneDesktop<TScene>::Step(at.x, at.y); }
    void Click(SPixel at) { desktoptest::CPuzzleSceneDesktop<TScene>::Click(at.x, at.y); }
    void Wait(int frames) { this->Rest(frames, 640, 40); }
};

using ParchmentDesktop = HarbourPuzzleDesktop<CLevel_12_MG17>;
using BooksDesktop = HarbourPuzzleDesktop<CLevel_28_MG1>;
using RoseDesktop = HarbourPuzzleDesktop<CLevel_36_MG>;
using ClockDesktop = HarbourPuzzleDesktop<CLevel_27_MG1>;

// A point of a chart, `radius` units out on its picture.
SPixel ChartPixel(float clockwise, float radius) {
    return RoundPixel(clockwise, radius * kChartScale, kChartRow);
}

// The middle of slot s of a chart: 20 s + 10 degrees clockwise from straight up.
SPixel SlotPixel(int slot) {
    return ChartPixel(20.0f * static_cast<float>(slot) + 10.0f, 188.0f);
}

// The two charts, twins: each its own scene file and register.
struct SChartWest {
    using TScene = CLevel_32_MG2;
    static constexpr const wchar_t* kFile = L"Back_32_MG2.xml";
    static constexpr const wchar_t* kActive = L"B32MG2ActiveNow";
    static constexpr const char* kShots = "harbour_chart";
};
struct SChartEast {
    using TScene = CLevel_33_MG2;
    static constexpr const wchar_t* kFile = L"Back_33_MG2.xml";
    static constexpr const wchar_t* kActive = L"B33MG2ActiveNow";
    static constexpr const char* kShots = "harbour_chart_east";
};

template <class TChart>
class ChartDesktop : public HarbourPuzzleDesktop<typename TChart::TScene> {};
using Charts = ::testing::Types<SChartWest, SChartEast>;
struct SChartNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, SChartWest> ? "Back_32_MG2" : "Back_33_MG2";
    }
};
TYPED_TEST_SUITE(ChartDesktop, Charts, SChartNames);

TYPED_TEST(ChartDesktop, APairMidTurnBesideAWobblingSelection) {
    LW_REQUIRE_DISPLAY();
    this->Register(TypeParam::kActive, 1);
    ASSERT_NO_FATAL_FAILURE(this->Open(TypeParam::kFile));
    this->Hide(L"S_Pazl_%.2d", 1, 18);
    this->Hide(L"S_SelPazl_%.2d", 1, 18);
    CSectorCircle& circle = TypeParam::TScene::Circle;
    ASSERT_EQ(circle.active, 1);
    const std::string shots = TypeParam::kShots;
    // Sector 1 carries the chart's red north mark 6 degrees clockwise of its own edge, 206
    // out; the start put it on slot 9, at the bottom.
    const qmxsdl::SFrameImage start = this->Shot((shots + "_start").c_str());
    const SPixel bottom = ChartPixel(186.0f, 206.0f);
    EXPECT_TRUE(HarbourNear(start.At(bottom.x, bottom.y), 220, 60, 50))
        << std::hex << start.At(bottom.x, bottom.y);

    // Slots 0 and 9 swapped: half a turn each, a third of a second long; slot 13's sector
    // (260 to 280 degrees, clear of the pair's way) chosen meanwhile wobbles.
    this->Click(SlotPixel(0));
    this->Click(SlotPixel(9));
    this->Click(SlotPixel(13));
    this->Wait(2);
    const SPuzzleSector& north = *circle.At(0);
    ASSERT_TRUE(north.IsTurning());
    ASSERT_GT(north.turnTime, 0.3f);
    ASSERT_LT(north.turnTime, 0.8f);
    ASSERT_EQ(circle.At(13)->selected, 1);
    ASSERT_LT(circle.At(13)->rest, 0.5f);
    const qmxsdl::SFrameImage midway = this->Shot((shots + "_midway").c_str());
    // The mark stands where the sector's angle has carried it, neither at the bottom nor at
    // the top yet.
    const float turned = (north.angle - north.homeAngle) * 180.0f / kPi;
    const SPixel mark = ChartPixel(6.0f - turned, 206.0f);
    EXPECT_TRUE(HarbourNear(midway.At(mark.x, mark.y), 220, 60, 50))
        << mark.x << "," << mark.y << " " << std::hex << midway.At(mark.x, mark.y);
    const SPixel top = ChartPixel(6.0f, 206.0f);
    EXPECT_FALSE(HarbourNear(midway.At(top.x, top.y), 220, 60, 50));
    EXPECT_FALSE(HarbourNear(midway.At(bottom.x, bottom.y), 220, 60, 50));
    // The wobbling sector's shadows, turned both ways, darken its neighbours' edges.
    int darkened = 0;
    for (const float edge : {260.0f, 280.0f})
        for (float radius = 112.0f; radius <= 272.0f; radius += 10.0f)
            for (const float side : {-1.0f, 1.0f}) {
                const SPixel p = ChartPixel(edge + side * 1.0f, radius);
                if (HarbourBrightness(midway.At(p.x, p.y)) + 40 <
                    HarbourBrightness(start.At(p.x, p.y)))
                    ++darkened;
            }
    EXPECT_GT(darkened, 4);
}

TEST_F(ParchmentDesktop, ACarriedPieceCastsItsShadow) {
    LW_REQUIRE_DISPLAY();
    Register(L"B12MG17Active", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_12_MG17.xml"));
    // The first piece's record is where the level draws them all.
    Hide(L"S_Part_%.2d", 2, 18);
    ASSERT_EQ(scene.IsActive(), 1);
    const int top = scene.DrawOrder()[CLevel_12_MG17::kPieces - 1];
    const SJigsawPiece& piece = scene.Piece(top + 1);
    const qmxsdl::SFrameImage before = Shot("harbour_parchment_scattered");
    Click(HarbourPixel(piece.Position()));
    ASSERT_EQ(scene.Carried(), top);
    // Carried to a bare spot of the desk and lifted there.
    const SPixel bare{640, 830};
    for (int n = 0; n < 20; ++n)
        Step(bare);
    ASSERT_GT(piece.lift, 0.9f);
    const SPixel at = HarbourPixel(piece.Position());
    const qmxsdl::SFrameImage carried = Shot("harbour_parchment_carried");
    // The piece is parchment where it is carried; its shadow lies 15 left and 15 down.
    EXPECT_GT(HarbourBrightness(carried.At(at.x, at.y)), 400) << std::hex << carried.At(at.x, at.y);
    const SPixel shade{at.x - 45, at.y + 58};
    EXPECT_LT(HarbourBrightness(carried.At(shade.x, shade.y)) + 30,
              HarbourBrightness(before.At(shade.x, shade.y)))
        << std::hex << carried.At(shade.x, shade.y) << " " << before.At(shade.x, shade.y);
    // Beyond the shadow the desk is as it was.
    EXPECT_EQ(carried.At(at.x + 70, at.y - 70), before.At(at.x + 70, at.y - 70));
}

TEST_F(BooksDesktop, TwoBooksPassOnOppositeArcs) {
    LW_REQUIRE_DISPLAY();
    Register(L"B28MG1ActiveNow", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_28_MG1.xml"));
    Hide(L"S_Book_%.2d", 1, 12);
    Hide(L"S_TenBook_%.2d", 1, 12);
    Hide(L"S_SelOverlay_%.2d", 1, 12);
    ASSERT_EQ(scene.IsActive(), 1);
    // Book 1 and the book standing on its place (book 4).
    const qmxmath::Vec3 from = scene.Book(1).Position();
    const qmxmath::Vec3 home = scene.Book(1).home;
    ASSERT_EQ(scene.Book(4).Position(), home);
    const qmxsdl::SFrameImage before = Shot("harbour_books_start");
    Click(HarbourPixel(from));
    Click(HarbourPixel(home));
    // Highlight and lift (0.45 s), then half of the half-second pass.
    for (int n = 0; n < 80 && !(scene.Book(1).moving != 0 && scene.Book(1).moveTime > 0.45f); ++n)
        Wait(1);
    ASSERT_EQ(scene.Book(1).moving, 1);
    ASSERT_EQ(scene.Book(4).moving, 1);
    const SPixel one = HarbourPixel(scene.Book(1).Position());
    const SPixel four = HarbourPixel(scene.Book(4).Position());
    // One bows up, the other down: they pass each other apart.
    EXPECT_GT(std::abs(one.y - four.y), 40);
    const qmxsdl::SFrameImage frame = Shot("harbour_books_passing");
    // Both are drawn highlighted where their arcs have brought them, over the shelf: the
    // upper one stands out above the shelf's back, where the wall showed before.
    for (const SPixel p : {one, four})
        EXPECT_GT(HarbourBrightness(frame.At(p.x, p.y)), 380) << std::hex << frame.At(p.x, p.y);
    const SPixel upper = one.y < four.y ? one : four;
    EXPECT_LT(HarbourBrightness(before.At(upper.x, upper.y - 90)), 200)
        << std::hex << before.At(upper.x, upper.y - 90);
    EXPECT_GT(HarbourBrightness(frame.At(upper.x, upper.y - 90)), 380)
        << std::hex << frame.At(upper.x, upper.y - 90);
}

// A book set in its own place glows as the puzzle's words say: lit up, brighter than it stood
// the moment it arrived, not shaded darker.
TEST_F(BooksDesktop, ABookAtHomeLooksLit) {
    LW_REQUIRE_DISPLAY();
    Register(L"B28MG1ActiveNow", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_28_MG1.xml"));
    Hide(L"S_Book_%.2d", 1, 12);
    Hide(L"S_TenBook_%.2d", 1, 12);
    Hide(L"S_SelOverlay_%.2d", 1, 12);
    // Book 1 swapped with book 4, which stands on book 1's place.
    const qmxmath::Vec3 home = scene.Book(1).home;
    Click(HarbourPixel(scene.Book(1).Position()));
    Click(HarbourPixel(home));
    for (int n = 0; n < 200 && scene.Book(1).outOfPlace != 0; ++n)
        Wait(1);
    ASSERT_EQ(scene.Book(1).outOfPlace, 0);
    ASSERT_LT(scene.Book(1).homeGlow, 0.05f);
    // The book's middle, averaged over a few pixels.
    const SPixel at = HarbourPixel(home);
    auto brightness = [&at](const qmxsdl::SFrameImage& frame) {
        int sum = 0;
        for (int y = at.y - 4; y <= at.y + 4; ++y)
            for (int x = at.x - 4; x <= at.x + 4; ++x)
                sum += HarbourBrightness(frame.At(x, y));
        return sum / 81;
    };
    const int arrived = brightness(Shot("harbour_books_arrived"));
    Wait(20);
    ASSERT_FLOAT_EQ(scene.Book(1).homeGlow, 0.3f);
    const qmxsdl::SFrameImage lit = Shot("harbour_books_home_lit");
    EXPECT_GT(brightness(lit), arrived + 40) << "the book at home is not lit";
    EXPECT_GE(Red(lit.At(at.x, at.y)), Blue(lit.At(at.x, at.y))) << "a warm light";
}

TEST_F(RoseDesktop, APairMidTurnLeavesItsSlotsBare) {
    LW_REQUIRE_DISPLAY();
    Register(L"B36MGActiveNow", 1);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_36_MG.xml"));
    Hide(L"S_Pazl_%.2d", 2, 18);
    Hide(L"S_SelPazl_%.2d", 2, 18);
    ASSERT_EQ(scene.IsActive(), 1);
    // Outer slots 1 and 5 (their middles 67.5 and 247.5 degrees counter-clockwise from up),
    // four slots apart: their pieces turn half a circle in half a second.
    const SPixel first = RoundPixel(-67.5f, 252.0f, kRoseRow);
    const SPixel second = RoundPixel(-247.5f, 252.0f, kRoseRow);
    const qmxsdl::SFrameImage before = Shot("harbour_rose_start");
    EXPECT_TRUE(HarbourNear(before.At(first.x, first.y), 50, 80, 120))
        << std::hex << before.At(first.x, first.y);
    Click(first);
    Click(second);
    Wait(10);
    int turning = 0;
    for (int k = 0; k < CLevel_36_MG::RingSize(CLevel_36_MG::kOuter); ++k)
        turning += scene.Piece(CLevel_36_MG::kOuter, k).IsTurning() ? 1 : 0;
    ASSERT_EQ(turning, 2);
    const qmxsdl::SFrameImage midway = Shot("harbour_rose_midway");
    // Half way round, both pieces lie under the idle ones: their own slots show the base.
    for (const SPixel p : {first, second})
        EXPECT_TRUE(HarbourNear(midway.At(p.x, p.y), 80, 60, 40))
            << p.x << "," << p.y << " " << std::hex << midway.At(p.x, p.y);
    Wait(20);
    const qmxsdl::SFrameImage after = Shot("harbour_rose_swapped");
    for (const SPixel p : {first, second})
        EXPECT_TRUE(HarbourNear(after.At(p.x, p.y), 50, 80, 120))
            << p.x << "," << p.y << " " << std::hex << after.At(p.x, p.y);
}

TEST_F(ClockDesktop, TheCrossTurnsWithItsChipsOnTheirArcs) {
    LW_REQUIRE_DISPLAY();
    CurrentUser.LogicSaveInfo.SetSimpleState(L"push", L"B27ZamokPart", 3);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_27_MG1.xml"));
    for (const wchar_t* part :
         {L"S_Krest_%.2d", L"S_TenKresta_%.2d", L"S_Shesternya_%.2d", L"S_TenShesterni_%.2d"})
        Hide(part, 1, 3);
    Hide(L"S_Fishka_%.2d", 1, 8);
    Hide(L"S_EffectFishka_%.2d", 1, 8);
    Hide(L"S_EffectCentr_%.2d", 1, 2);
    ASSERT_EQ(scene.IsActive(), 1);
    // The top cross's arm 85 out along its diagonal, past the gear and short of the chip.
    const SPixel diagonal{700, 187};
    const SPixel upright{640, 162};
    const qmxsdl::SFrameImage before = Shot("harbour_clock_start");
    EXPECT_TRUE(HarbourNear(before.At(diagonal.x, diagonal.y), 140, 104, 40))
        << std::hex << before.At(diagonal.x, diagonal.y);
    Click({640, 247});
    Wait(11);
    ASSERT_EQ(scene.TurningCross(), 1);
    ASSERT_GT(scene.Progress(), 0.4f);
    ASSERT_LT(scene.Progress(), 0.6f);
    const qmxsdl::SFrameImage midway = Shot("harbour_clock_midway");
    // An eighth of a turn on, the arm stands upright and the diagonal is bare.
    EXPECT_TRUE(HarbourNear(midway.At(upright.x, upright.y), 140, 104, 40))
        << std::hex << midway.At(upright.x, upright.y);
    EXPECT_FALSE(HarbourNear(midway.At(diagonal.x, diagonal.y), 140, 104, 40))
        << std::hex << midway.At(diagonal.x, diagonal.y);
    // Each chip of the cross is off its slot on its arc, and drawn there unless it passes
    // under the next gear.
    for (const int slot : {1, 2, 3, 4}) {
        const int chip = scene.ChipOn(slot);
        const qmxmath::Vec3 at = scene.ChipPosition(chip);
        EXPECT_GT(qmxmath::LengthSq(at - scene.SlotPosition(slot)), 100.0f) << slot;
        const SPixel p = HarbourPixel(at);
        if (std::hypot(p.x - 640.0f, p.y - 425.0f) < 90.0f)
            continue;
        EXPECT_TRUE(HarbourNear(midway.At(p.x, p.y), 226, 206, 160, 30))
            << slot << " " << std::hex << midway.At(p.x, p.y);
    }
}

// The clock's task text as the English texts give it.
std::string ClockTaskText() {
    std::ifstream in(std::filesystem::path(LW_SOURCE_DIR) / "DataLoc" / "Text" / "interface.xml");
    for (std::string line; std::getline(in, line);)
        if (line.find("\"mg_hm_clock\"") != std::string::npos)
            return line;
    return {};
}

TEST_F(ClockDesktop, TheTaskNamesThePairsColoursInTheOrderTheLockWantsThem) {
    LW_REQUIRE_DISPLAY();
    CurrentUser.LogicSaveInfo.SetSimpleState(L"push", L"B27ZamokPart", 3);
    ASSERT_NO_FATAL_FAILURE(Open(L"Back_27_MG1.xml"));
    Hide(L"S_EffectFishka_%.2d", 1, 8);
    ASSERT_EQ(scene.IsActive(), 1);
    const qmxsdl::SFrameImage shot = Shot("harbour_clock_colours");
    struct SColour {
        const char* word;
        int r, g, b;
    };
    constexpr SColour kColours[] = {{"red", 200, 60, 50},
                                    {"green", 60, 150, 80},
                                    {"blue", 60, 100, 190},
                                    {"yellow", 220, 190, 70}};
    const std::string task = ClockTaskText();
    ASSERT_FALSE(task.empty());
    size_t said = 0;
    for (int pair = 1; pair <= 4; ++pair) {
        // The lock wants pair p on slots 2p - 1 and 2p, side by side, the pairs top to bottom.
        const qmxmath::Vec3 left = scene.SlotPosition(2 * pair - 1);
        EXPECT_NEAR(left.z, scene.SlotPosition(2 * pair).z, 1.0f) << pair;
        if (pair > 1) {
            EXPECT_GT(scene.SlotPosition(2 * pair - 3).z, left.z + 50.0f) << pair;
        }
        // Pair p's chips wear the colour named p-th in the task.
        const SPixel at = HarbourPixel(scene.ChipPosition(2 * pair - 1));
        const uint32_t c = shot.At(at.x + 20, at.y);
        const SColour* worn = nullptr;
        for (const SColour& colour : kColours)
            if (HarbourNear(c, colour.r, colour.g, colour.b, 40))
                worn = &colour;
        ASSERT_NE(worn, nullptr) << pair << ": " << std::hex << c;
        const size_t named = task.find(worn->word, said);
        EXPECT_NE(named, std::string::npos) << worn->word << " named in order in: " << task;
        if (named != std::string::npos)
            said = named;
    }
}

// The bookshelf on a screen of each shape, entered as the chapter enters it.
template <int W, int H>
class BooksOnScreen : public desktoptest::CPuzzleSceneDesktop<CLevel_28_MG1> {
public:
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;

protected:
    BooksOnScreen() : desktoptest::CPuzzleSceneDesktop<CLevel_28_MG1>(W, H) {}
};
template <class T>
class BooksWayBackDesktop : public T {};
using BooksScreens = ::testing::Types<BooksOnScreen<1280, 800>, BooksOnScreen<1024, 768>>;
struct SBooksScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};
TYPED_TEST_SUITE(BooksWayBackDesktop, BooksScreens, SBooksScreenNames);

// The shelves' dark back, where the books stand.
bool ShelfBack(uint32_t c) {
    return HarbourNear(c, 40, 26, 16, 4);
}

// The way back's arrow shows whole and off the shelves: on the empty lower shelf it stood in
// a book's place and read as one.
TYPED_TEST(BooksWayBackDesktop, TheWayBackStandsOffTheShelves) {
    LW_REQUIRE_DISPLAY();
    ASSERT_NO_FATAL_FAILURE(this->Open(L"Back_28_MG1.xml"));
    // The house's story opens the way back as the shelf is entered.
    this->scene.OpenSimpleObject(L"portal", L"b28_exit", L"", 0);
    const qmxsdl::SFrameImage with = this->Shot("harbour_books_way_back");
    this->Hide(L"S_b28_exit");
    const qmxsdl::SFrameImage without = this->Shot("harbour_books_no_way_back");
    [[maybe_unused]] const auto [left, top, right, bottom, changed] =
        desktoptest::ChangedBox(with, without);
    ASSERT_GT(right - left, 20) << "the arrow drawn";
    EXPECT_GT(left, 0);
    EXPECT_GT(top, 0);
    EXPECT_LT(right, with.width - 1);
    EXPECT_LT(bottom, with.height - 1);
    // The ring round the arrow's board is the wall, not the shelves' back.
    constexpr int kRing = 8;
    int shelf = 0;
    for (int y = std::max(0, top - kRing); y <= std::min(with.height - 1, bottom + kRing); ++y)
        for (int x = std::max(0, left - kRing); x <= std::min(with.width - 1, right + kRing); ++x)
            if (x < left || x > right || y < top || y > bottom)
                shelf += ShelfBack(without.At(x, y)) ? 1 : 0;
    EXPECT_EQ(shelf, 0) << "the arrow at " << left << "," << top << " - " << right << "," << bottom
                        << " stands on a shelf";
}

}  // namespace harbour_puzzles_desktop_test
