// A way out of a scene drawn by the OpenGL device and read back on screens of two shapes: on
// 4:3 the picture's sides fall outside the window, and a door drawn there is cut off. The
// office's street door, the only way on to the wharf, shows whole. The arrows a way hangs on
// the pointer are the same at the tutorial's and the puzzles' ways as at the office's door.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ChangedBox.h"
#include "ChapterPlaceDesktop.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TriangleObject3D.h"

namespace {

using namespace panel_desktop;

template <int W, int H>
struct SWaysOutScreen {
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
};

struct SDrawnBox {
    int width = 0, height = 0;
};

template <class Screen>
class WaysOutDesktopTest : public desktoptest::CChapterPlaceDesktop<> {
protected:
    WaysOutDesktopTest() : desktoptest::CChapterPlaceDesktop<>(Screen::kWidth, Screen::kHeight) {}
    // The box of what the pointer hangs when it points at `way` of the scene in `file`, drawn
    // alone over the background.
    SDrawnBox ArrowsOfTheWay(const wchar_t* file, const wchar_t* way) {
        CBaseLevel scene{&this->screen.core};
        EXPECT_EQ(scene.Init(std::wstring(L"Data\\Level\\") + file), 1);
        EXPECT_EQ(scene.Load(1), 1);
        int record = -1;
        if (const auto portals = scene.GetSimpleLogic().find(L"portal");
            portals != scene.GetSimpleLogic().end()) {
            for (const SLogicObject& portal : portals->second)
                if (portal.Name.str() == way)
                    record = portal.ind;
        }
        EXPECT_GE(record, 0) << "no way out named so";
        if (record < 0)
            return {};
        qmxgame::CMouseCursor cursor(&this->screen.core);
        this->screen.core.SetMouseCursor(&cursor);
        this->screen.core.SetCamera(&this->screen.camera);
        cursor.SetPosition3D({0.0f, 0.0f, 0.0f}, 1);
        // As the level hangs it: the record's model on the pointer, bobbing towards its mesh.
        const SRenderObject& hung = scene.GetRenderObjects()[record];
        this->panel.SetCursorMode(6, dynamic_cast<qmxgame::CBaseGeometryObject*>(hung.Object),
                                  hung.TMesh);
        this->panel.UpdateCursor(0.0f, &cursor);
        const qmxsdl::SFrameImage frame =
            this->screen.Frame("way_arrows", [&] { this->panel.RenderCursorItem(); });
        this->panel.SetCursorMode(0, nullptr, nullptr);
        this->screen.core.SetMouseCursor(nullptr);
        this->screen.core.SetCamera(nullptr);
        int left = frame.width, right = -1, top = frame.height, bottom = -1;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (IsBackground(frame.At(x, y)))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        return right < 0 ? SDrawnBox{} : SDrawnBox{right - left + 1, bottom - top + 1};
    }
};

using WaysOutScreens = ::testing::Types<SWaysOutScreen<1280, 800>, SWaysOutScreen<1024, 768>>;
struct SWaysOutScreenNames {
    template <class T>
    static std::string GetName(int) {
        return std::to_string(T::kWidth) + "x" + std::to_string(T::kHeight);
    }
};
TYPED_TEST_SUITE(WaysOutDesktopTest, WaysOutScreens, SWaysOutScreenNames);

}  // namespace

// What the door adds to the office's picture lies inside the window, clear of its edges.
TYPED_TEST(WaysOutDesktopTest, TheOfficesStreetDoorShowsWhole) {
    CBaseLevel office{&this->screen.core};
    CBaseEpisod episod;
    ASSERT_NO_FATAL_FAILURE(desktoptest::EnterFromTheWharf(office, L"Back_2.xml", episod));
    ASSERT_NE(office.GetObject(L"S_B2Wharf_picture"), nullptr);

    // The door's picture against the wall without it.
    office.SetObjVisible(L"S_B2Wharf_picture", 1, L"", 0);
    const qmxsdl::SFrameImage with =
        this->screen.Frame("office_street_door", [&] { office.Render(); });
    office.SetObjVisible(L"S_B2Wharf_picture", 0, L"", 0);
    const qmxsdl::SFrameImage without =
        this->screen.Frame("office_without_door", [&] { office.Render(); });
    const auto [left, top, right, bottom, drawn] = desktoptest::ChangedBox(with, without);
    ASSERT_GT(drawn, 5000) << "the door drawn";
    EXPECT_GT(left, 0);
    EXPECT_LT(right, with.width - 1);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, with.height - 1);
    episod.Stop();
    Levels.clear();
}

// The landing's gateway, the counter's and the back room's ways back, and the ways out of the
// puzzles that once had arrow boards of their own, hang the same arrows as the office's street
// door: neither stretched tall nor wide by a sign of another shape.
TYPED_TEST(WaysOutDesktopTest, TheTutorialsAndPuzzlesWaysHangTheArrowsOfEveryOtherWay) {
    const SDrawnBox door = this->ArrowsOfTheWay(L"Back_2.xml", L"B2Wharf");
    ASSERT_GT(door.width, door.height) << "the arrows side by side";
    const std::pair<const wchar_t*, const wchar_t*> ways[] = {
        {L"Back_1.xml", L"B1Gate"},       {L"Back_2_Hog.xml", L"H2Back"},
        {L"Back_10_Hog.xml", L"H10Back"}, {L"Back_12_MG17.xml", L"b12_exit"},
        {L"Back_39_MG.xml", L"b39_exit"},
    };
    for (const auto& [file, way] : ways) {
        SCOPED_TRACE(qmxcore::ToUtf8(file));
        const SDrawnBox arrows = this->ArrowsOfTheWay(file, way);
        EXPECT_NEAR(arrows.width, door.width, 2);
        EXPECT_NEAR(arrows.height, door.height, 2);
    }
    Levels.clear();
}

// The quay's lantern hangs on its post left of the chandler's door: the door, drawn over the
// quay, leaves it in sight.
TYPED_TEST(WaysOutDesktopTest, TheChandlersDoorLeavesTheQuayLanternInSight) {
    CBaseLevel wharf{&this->screen.core};
    CBaseEpisod episod;
    ASSERT_NO_FATAL_FAILURE(desktoptest::EnterFromTheWharf(wharf, L"Back_Wharf.xml", episod));
    ASSERT_NE(wharf.GetObject(L"S_chandlery_door_picture"), nullptr);
    for (const wchar_t* record : {L"S_chandlery_door_picture", L"S_chandlery_door"})
        wharf.SetObjVisible(record, 1, L"", 0);
    const qmxsdl::SFrameImage with =
        this->screen.Frame("wharf_chandlers_door", [&] { wharf.Render(); });
    for (const wchar_t* record : {L"S_chandlery_door_picture", L"S_chandlery_door"})
        wharf.SetObjVisible(record, 0, L"", 0);
    const qmxsdl::SFrameImage without =
        this->screen.Frame("wharf_without_chandlers_door", [&] { wharf.Render(); });
    // The lantern's lit glass: bright and warm.
    auto lit = [](uint32_t c) { return Red(c) > 200 && Green(c) > 150 && Blue(c) < 140; };
    int drawn = 0;
    int hidden = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (with.At(x, y) != without.At(x, y)) {
                ++drawn;
                hidden += lit(without.At(x, y)) ? 1 : 0;
            }
    ASSERT_GT(drawn, 5000) << "the door drawn";
    EXPECT_EQ(hidden, 0) << "the door over the lantern's glass";
    episod.Stop();
    Levels.clear();
}
