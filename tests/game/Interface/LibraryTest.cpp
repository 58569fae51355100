// The library's shelf and the scroll window, headless with scripted mouse input.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../Levels/ActionTestScene.h"
#include "Interface/DataWindow.h"
#include "Interface/GamePanel.h"
#include "Interface/Library.h"
#include "MenuWindowHarness.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"

namespace interface_test {
namespace {

// A panel whose only answer is whether the cursor lies over it.
class CPanelOverDouble : public CGamePanel {
public:
    using CGamePanel::CGamePanel;
    // Ignores both arguments, so a test decides the answer through over without having to place
    // the cursor on a loaded panel.
    bool IsCursorOverPanel(qmxgame::CMouseCursor* /*cursor*/, int /*includeBar*/) override {
        return over;
    }
    bool over = false;
};

// A panel that counts the finds it is told of.
class CCollectingPanel : public CPanelOverDouble {
public:
    using CPanelOverDouble::CPanelOverDouble;
    // Doesn't call the base method, so a find raises this count and does nothing else to the
    // panel.
    void AddCollectible() override { ++finds; }
    int finds = 0;
};

// A library that notes the flags of each unload.
class CUnloadNotingLibrary : public CLibrary {
public:
    using CLibrary::CLibrary;
    // Notes the flags first, then lets the real unload run and passes its result on, so the
    // library behaves as it would without the note.
    int UnLoad(uint32_t flags) override {
        unloads.push_back(flags);
        return CLibrary::UnLoad(flags);
    }
    std::vector<uint32_t> unloads;
};

class LibraryTest : public MenuWindowTest {
protected:
    LibraryTest() : library(&engine.core, nullptr), scroll(&engine.core, nullptr) {}
    void SetUp() override {
        Load(library, L"Data\\Interface\\Library.xml");
        Load(scroll, L"Data\\Interface\\DataWindow.xml");
        // The library is never handed the scroll window by these tests; this global is what joins
        // the two.
        DataWindow = &scroll;
    }
    // The globals are cleared before the members are destroyed, and the next test doesn't start
    // with pointers to this one's windows or panel.
    ~LibraryTest() override {
        DataWindow = nullptr;
        GamePanel = nullptr;
    }

    // Design space to the 1024 x 768 screen: origin at the centre, z up.
    void MoveOnto(const qmxgame::CTriangleObject3D* area) {
        // A failed ASSERT leaves only this helper: the calling test goes on with the target it had
        // before.
        ASSERT_NE(area, nullptr);
        qmxmath::Vec3 sum;
        const std::vector<qmxmath::Vec3>& points = area->GetWorldTriangles();
        ASSERT_FALSE(points.empty());
        for (const qmxmath::Vec3& p : points) {
            sum = sum + p;
        }
        // The mean of the corners is the centre even though two triangles repeat the ends of their
        // shared diagonal. For a 10 by 4 rectangle from (0, 0), the six x values add up to 30 and
        // the six others to 12, which gives (5, 2).
        const float n = float(points.size());
        // The scene point under the cursor comes through the camera, which these windows
        // do not set up; without one the engine reads the 2D point as (x, -z).
        target = sum * (1.0f / n);
    }
    // Buttons are read first and the position is set last, so the library sees the target whatever
    // the cursor's own update left there.
    void LibraryFrame() {
        engine.core.GetInputSystem()->Update();
        cursor.Update(kMenuDt);
        // A target of x 100, z 50 goes in as (100, -50), which the engine reads back as x 100, z
        // 50.
        cursor.SetPosition2D({target.x, -target.z});
        library.Update(kMenuDt, &cursor);
    }
    // Frames of dt until the fade reports its end; the time it took.
    float FadeToEnd(float dt) {
        float time = 0.0f;
        for (int i = 0; i < 1000; ++i) {
            // Counted before the call, so the step that ends the fade is part of the time
            // returned.
            time += dt;
            if (library.UpdateFade(dt) != 0) {
                return time;
            }
        }
        // A fade that hasn't ended after 1000 steps gives a negative time, which fails the checks
        // of the callers.
        return -1.0f;
    }
    void OpenFully() {
        library.Open(nullptr);
        ASSERT_GT(FadeToEnd(0.01f), 0.0f);
    }
    // Scroll-window frames until its flight ends; the time it took.
    float FlyToEnd() {
        float time = 0.0f;
        // State 0 ends both flights, in and out. The limit of 1000 frames stops a flight that
        // never lands at about 10 s, far from the times the tests expect.
        for (int i = 0; i < 1000 && scroll.GetState() != 0; ++i) {
            engine.core.GetInputSystem()->Update();
            scroll.Update(0.01f, &cursor);
            time += 0.01f;
        }
        return time;
    }
    // Runs two frames of 0.01 s, one with the button down and one with it up. A flight under way
    // moves on by 0.02 s meanwhile, which callers that measure it have to add.
    void ReleaseOverScroll() {
        input->PressButton(0);
        engine.core.GetInputSystem()->Update();
        scroll.Update(0.01f, &cursor);
        input->ReleaseButton(0);
        engine.core.GetInputSystem()->Update();
        scroll.Update(0.01f, &cursor);
    }

    CUnloadNotingLibrary library;
    CDataWindow scroll;
    // Design-space point set by MoveOnto. It stays until the next MoveOnto, so several frames can
    // be run over the same area.
    qmxmath::Vec3 target;
};

// Slots count from 0 in the order of the finds, so slot 1 holds scroll 2, the second one found.
// Three finds fill slots 0 to 2, and slot 3 is the first empty one.
TEST_F(LibraryTest, SlotsFollowTheOrderFoundAndOpenTheirScroll) {
    CurrentUser.Scrolls = {7, 2, 12};
    OpenFully();
    MoveOnto(library.GetSlotArea(1));
    LibraryFrame();
    EXPECT_EQ(library.GetHovered(), 1);
    // Slots beyond the finds neither light nor open.
    MoveOnto(library.GetSlotArea(3));
    LibraryFrame();
    EXPECT_EQ(library.GetHovered(), -1);

    MoveOnto(library.GetSlotArea(1));
    LibraryFrame();
    // Press and release need a frame each, because the input system is read once a frame.
    input->PressButton(0);
    LibraryFrame();
    input->ReleaseButton(0);
    LibraryFrame();
    ASSERT_NE(scroll.GetVisible(), 0);
    EXPECT_EQ(scroll.GetNumber(), 2);
    EXPECT_EQ(scroll.GetChild(L"Text")->GetText(), scroll.LookUpText(L"k_library", L"text2"));
    // Walks the whole set, so a picture left on beside the right one fails too.
    for (int number = 1; number <= CDataWindow::kScrollCount; ++number) {
        ASSERT_NE(scroll.GetPicture(number), nullptr) << number;
        EXPECT_EQ(scroll.GetPicture(number)->GetVisible(), number == 2 ? 1 : 0) << number;
    }
    // Opened from the shelf, it flies back to its slot.
    const qmxmath::Vec3 slot = library.GetSlotArea(1)->GetPosition3D();
    EXPECT_FLOAT_EQ(scroll.GetEndPosition().x, slot.x);
    EXPECT_FLOAT_EQ(scroll.GetEndPosition().z, slot.z);
}

TEST_F(LibraryTest, TheShelfDrawsTheFoundScrollsAndLightsOnlyTheOneUnderThePointer) {
    CurrentUser.Scrolls = {7, 2, 12};
    OpenFully();
    // Meshes drawn by name: the small scrolls, and their lit forms.
    auto drawn = [&](const wchar_t* mesh) {
        engine.Device().ClearDraws();
        library.Render();
        std::vector<std::wstring> names;
        for (const qmxnull::SDrawRecord& draw : engine.Device().GetDraws()) {
            if (draw.what.find(mesh) != std::wstring::npos) {
                names.push_back(draw.what);
            }
        }
        return names;
    };
    // The pointer is put on the back area first, so that no slot is lit while the plain meshes are
    // counted.
    MoveOnto(library.GetBackArea());
    LibraryFrame();
    ASSERT_EQ(library.GetHovered(), -1);
    // The mesh number is the slot plus one, not the scroll's number: finds 7, 2 and 12 are drawn
    // as small scrolls 1, 2 and 3.
    EXPECT_EQ(drawn(L"_def"),
              (std::vector<std::wstring>{L"S_svitokSmall1_def", L"S_svitokSmall2_def",
                                         L"S_svitokSmall3_def"}));
    EXPECT_TRUE(drawn(L"_sel").empty());
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        MoveOnto(library.GetSlotArea(slot));
        LibraryFrame();
        EXPECT_EQ(library.GetHovered(), slot);
        // Comparing with a list of one checks both that the right scroll is lit and that no other
        // is.
        EXPECT_EQ(drawn(L"_sel"), std::vector<std::wstring>{L"S_svitokSmall" +
                                                            std::to_wstring(slot + 1) + L"_sel"});
    }
}

// Fifty steps of 0.01 s reach the half, where the shelf is fully shown or fully gone but the fade
// still reports 0. The other half second ends it. The 0.02 tolerance leaves room for two steps of
// rounding.
TEST_F(LibraryTest, OpeningAndClosingTakeASecondWithTheShelfAtHalf) {
    library.Open(nullptr);
    EXPECT_EQ(library.GetState(), 1);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(library.UpdateFade(0.01f), 0) << i;
    }
    EXPECT_NEAR(library.GetShelf()->GetAlpha(), 1.0f, 1e-3f);
    EXPECT_NEAR(FadeToEnd(0.01f), 0.5f, 0.02f);
    EXPECT_EQ(library.GetState(), 0);

    library.Close();
    // Close only asks for the closing: state -3 holds until the next Update, which returns 1 and
    // moves it to -1, the fade out.
    EXPECT_EQ(library.GetState(), -3);
    EXPECT_EQ(library.Update(kMenuDt, &cursor), 1);
    EXPECT_EQ(library.GetState(), -1);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(library.UpdateFade(0.01f), 0) << i;
    }
    EXPECT_NEAR(library.GetShelf()->GetAlpha(), 0.0f, 1e-3f);
    // The shelf is already invisible here, yet the unload has to wait for the end of the whole
    // fade.
    EXPECT_TRUE(library.unloads.empty());
    EXPECT_NEAR(FadeToEnd(0.01f), 0.5f, 0.02f);
    EXPECT_EQ(library.unloads, (std::vector<uint32_t>{2}));
}

TEST_F(LibraryTest, BackAreaClosesUnlessTheCursorIsOverThePanel) {
    CPanelOverDouble panel(&engine.core, nullptr);
    GamePanel = &panel;
    OpenFully();
    ASSERT_NE(library.GetBackArea(), nullptr);
    MoveOnto(library.GetBackArea());
    // A frame without a press: the pointer rests on the back area, and the library must still be
    // open for the cases below.
    LibraryFrame();
    struct SCase {
        bool over;
        int result;
        int state;
    };
    // The case that leaves the library open has to come first, since the other one closes it.
    for (const SCase& c : {SCase{true, 0, 0}, SCase{false, 1, -3}}) {
        panel.over = c.over;
        // The steps of LibraryFrame are written out here because that helper drops the result of
        // Update, which is checked.
        input->PressButton(0);
        engine.core.GetInputSystem()->Update();
        cursor.Update(kMenuDt);
        cursor.SetPosition2D({target.x, -target.z});
        EXPECT_EQ(library.Update(kMenuDt, &cursor), c.result) << c.over;
        EXPECT_EQ(library.GetState(), c.state) << c.over;
        // The release is read before the next case, so that its press counts as a new one.
        input->ReleaseButton(0);
        engine.core.GetInputSystem()->Update();
    }
}

TEST_F(LibraryTest, ScrollFromASceneFliesInAndOutToThePanelCorner) {
    // The window starts from the given point, here x 200, and shows picture 4.
    scroll.Show(200.0f, 0.0f, 100.0f, 1, 4);
    EXPECT_NEAR(scroll.GetPosition3D().x, 200.0f, 1e-3f);
    // A release during the flight in is ignored.
    ReleaseOverScroll();
    EXPECT_EQ(scroll.GetState(), 1);
    // The two frames of the ignored release were already part of the flight, hence the 0.02 s
    // added.
    EXPECT_NEAR(FlyToEnd() + 0.02f, 0.63f, 0.03f);
    EXPECT_NEAR(scroll.GetAlpha(), 1.0f, 1e-3f);
    ASSERT_NE(scroll.GetDimming(), nullptr);
    EXPECT_NEAR(scroll.GetDimming()->GetAlpha(), 1.0f, 1e-3f);

    ReleaseOverScroll();
    ASSERT_EQ(scroll.GetState(), -1);
    EXPECT_FLOAT_EQ(scroll.GetEndPosition().x, -443.0f);
    EXPECT_FLOAT_EQ(scroll.GetEndPosition().z, -239.0f);
    // The frame of the release started the flight out, so its 0.01 s is added to the rest.
    EXPECT_NEAR(FlyToEnd() + 0.01f, 0.79f, 0.03f);
    EXPECT_EQ(scroll.GetVisible(), 0);
    EXPECT_NEAR(scroll.GetPosition3D().x, -443.0f, 1e-3f);
    EXPECT_EQ(scroll.GetPicture(4)->GetVisible(), 0);
}

TEST_F(LibraryTest, ThePanelCornerFollowsTheScreenHeight) {
    struct SCase {
        float width, height;
        float z;
    };
    // 96 lower on a 960-high screen; no lower on a taller one than the design's.
    for (const SCase& c : {SCase{1024.0f, 768.0f, -239.0f}, SCase{1280.0f, 960.0f, -335.0f},
                           SCase{1600.0f, 1200.0f, -335.0f}}) {
        SCOPED_TRACE(c.height);
        engine.SetScreen(c.width, c.height);
        scroll.Show(0.0f, 0.0f, 0.0f, 1, 1);
        EXPECT_FLOAT_EQ(scroll.GetEndPosition().x, -443.0f);
        EXPECT_FLOAT_EQ(scroll.GetEndPosition().z, c.z);
        // A full flight in and out, so the landing point is checked as well and the window is free
        // for the next case.
        FlyToEnd();
        ReleaseOverScroll();
        FlyToEnd();
        EXPECT_NEAR(scroll.GetPosition3D().z, c.z, 1e-3f);
    }
}

TEST_F(LibraryTest, ScrollNumbersOutsideTheSetShowNoPicture) {
    // 0 and 16 lie just outside the range of 1 to 15 on either side; -5 stands for the negative
    // numbers.
    for (int number : {0, 16, -5}) {
        // Emptied first, so the last entry read below comes from this Show and not from an earlier
        // case.
        qmxcore::CoreLog().ClearEntries();
        scroll.Show(0.0f, 0.0f, 0.0f, 1, number);
        EXPECT_NE(scroll.GetVisible(), 0) << number;
        // Has to stop the test when the log is empty, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(qmxcore::CoreLog().Entries().empty()) << number;
        const qmxcore::SLogEntry& entry = qmxcore::CoreLog().Entries().back();
        EXPECT_EQ(entry.severity, qmxcore::ELogSeverity::Warning) << number;
        EXPECT_EQ(entry.message,
                  L"Scroll " + std::to_wstring(number) + L" has no picture (1 to 15)");
        for (int i = 1; i <= CDataWindow::kScrollCount; ++i) {
            EXPECT_EQ(scroll.GetPicture(i)->GetVisible(), 0) << number << " " << i;
        }
        // Without a picture the window still flies in, takes a release and goes away.
        FlyToEnd();
        ReleaseOverScroll();
        FlyToEnd();
        EXPECT_EQ(scroll.GetVisible(), 0) << number;
    }
}

TEST_F(LibraryTest, WithoutItsFileTheScrollWindowDoesNotLoad) {
    CDataWindow missing(&engine.core, nullptr);
    EXPECT_LT(missing.Load(L"Data\\Interface\\NoSuchDataWindow.xml", 9, 0), 0);
}

TEST_F(LibraryTest, AFoundScrollCountsOnceAndFliesTowardsThePanel) {
    CCollectingPanel panel(&engine.core, nullptr);
    GamePanel = &panel;
    action_test::CTestLevel level(&engine.core);
    auto* model = new qmxgame::CStaticObject3D(&engine.core);
    model->SetPosition3D({150.0f, 0.0f, 60.0f});
    level.AddObject(L"model", L"", model);
    // par_i1 is the number of the scroll found, and par1 names the object its window flies from,
    // here the model at x 150.
    TActionMap actions = action_test::ParseActions(
        R"(<Action Name="a"><Stop Type="Morf" par1="model" par_i1="9"/></Action>)");
    SActionCommand command = actions.at(L"a").Commands.front();
    CurrentUser.Scrolls = {3};

    level.ExecuteCommand(command, RUN_NORMAL, 1);
    EXPECT_EQ(CurrentUser.Scrolls, (std::vector<int32_t>{3, 9}));
    EXPECT_EQ(panel.finds, 1);
    ASSERT_NE(scroll.GetVisible(), 0);
    EXPECT_EQ(scroll.GetNumber(), 9);
    EXPECT_NEAR(scroll.GetPosition3D().x, 150.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll.GetEndPosition().x, -443.0f);

    // The window is sent away first, so that its staying hidden after the second run shows that a
    // known scroll doesn't open it again.
    FlyToEnd();
    ReleaseOverScroll();
    FlyToEnd();
    ASSERT_EQ(scroll.GetVisible(), 0);
    level.ExecuteCommand(command, RUN_NORMAL, 1);
    EXPECT_EQ(CurrentUser.Scrolls, (std::vector<int32_t>{3, 9}));
    EXPECT_EQ(panel.finds, 1);
    EXPECT_EQ(scroll.GetVisible(), 0);

    // Without a scroll window the find still counts and nothing opens.
    DataWindow = nullptr;
    TActionMap other = action_test::ParseActions(
        R"(<Action Name="a"><Stop Type="Morf" par1="model" par_i1="1"/></Action>)");
    // Scroll 1 isn't among the finds yet, so the count goes from 1 to 2.
    level.ExecuteCommand(other.at(L"a").Commands.front(), RUN_NORMAL, 1);
    EXPECT_EQ(panel.finds, 2);
    EXPECT_EQ(scroll.GetVisible(), 0);
}

}  // namespace
}  // namespace interface_test
