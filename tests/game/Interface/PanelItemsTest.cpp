// The inventory strip and the cursor item: filling, scrolling, removing, arriving from the
// pop-up, taking an item onto the cursor and sending it home, carried scene objects, and
// the cursor modes.
#include <gtest/gtest.h>

#include <cmath>

#include "PanelTestWorld.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Texture.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using panel_test::PanelWorld;
using panel_test::TCalls;

// Drives the panel with scripted input and reads the result from the item records it hands out,
// the calls the episode wrote down and the sounds still playing. Several tests run a table of
// cases on one panel, so a pass has to clear what the last one left: recorded calls, an item on
// the cursor, or a sound, which does not run out while the clock stands still. An item's state is
// 0 in flight, 1 at rest, 2 sinking after removal and 4 on the cursor.
class PanelItemsTest : public PanelWorld {};

// Seven slots are visible, so the first visible index is items - 7, but not below 0: 9 items give
// 2, while 7 and 3 give 0. BRight stays off because the start already shows the last item.
TEST_F(PanelItemsTest, StartScrollsToTheNewestItems) {
    struct SCase {
        int items;
        int first;
        int left;  // "BLeft" enabled
        int right;
    };
    for (const SCase& c : {SCase{9, 2, 1, 0}, SCase{7, 0, 0, 0}, SCase{3, 0, 0, 0}}) {
        SCOPED_TRACE(c.items);
        StartWith(c.items);
        Frame();
        EXPECT_EQ(panel.GetInventoryCount(), c.items);
        EXPECT_EQ(panel.GetFirstVisible(), c.first);
        EXPECT_EQ(panel.GetChild(L"BLeft")->GetEnable(), c.left);
        EXPECT_EQ(panel.GetChild(L"BRight")->GetEnable(), c.right);
        for (int i = 0; i < c.items; ++i) {
            // Slots are 82 units apart: with 9 items, item_2 rests at -246 and item_8 at 246,
            // while the hidden item_0 still gets a slot, at -410.
            EXPECT_FLOAT_EQ(panel.GetInventoryItem(i).slot.x, -246.0f + 82.0f * (i - c.first));
            EXPECT_EQ(panel.GetInventoryItem(i).state, 1);
        }
    }
    // In the hidden-object list mode the buttons are disabled.
    StartWith(9);
    panel.SetMode(L"hog", L"");
    panel.ScrollInventory(1);
    Frame();
    EXPECT_EQ(panel.GetChild(L"BLeft")->GetEnable(), 0);
    EXPECT_EQ(panel.GetChild(L"BRight")->GetEnable(), 0);
}

TEST_F(PanelItemsTest, RemovedItemSinksForAThirdOfASecondAndTheStripCloses) {
    StartWith(8);
    ASSERT_EQ(panel.GetFirstVisible(), 1);
    const float z = panel.GetInventoryItem(3).position.z;
    panel.RemoveItem(Item(3));
    EXPECT_EQ(panel.GetInventoryItem(3).state, 2);
    EXPECT_FALSE(CurrentUser.HasInventoryItem(Item(3))) << "the profile forgets it first";
    // 16 frames make 0.32 s, just short of a third of a second, and 300 * 0.32 = 96 units of
    // sinking. Until the 17th frame removes it, the item keeps its index and the others do not
    // shift.
    for (int frame = 0; frame < 16; ++frame) {
        Frame(0.02f);
    }
    EXPECT_EQ(panel.GetInventoryCount(), 8) << "still sinking after 0.32 s";
    EXPECT_NEAR(panel.GetInventoryItem(3).position.z, z - 300.0f * 0.32f, 0.01f);
    Frame(0.02f);
    EXPECT_EQ(panel.GetInventoryCount(), 7);
    EXPECT_EQ(panel.GetFirstVisible(), 0);
    EXPECT_EQ(panel.GetInventoryItem(3).name, Item(4)) << "the others keep their order";
    // The following items glide to their new slots at 500 units a second.
    const SPanelItem& moved = panel.GetInventoryItem(3);
    EXPECT_FLOAT_EQ(moved.slot.x, -246.0f + 82.0f * 3);
    const float before = moved.target.x;
    Frame(0.02f);
    // One frame covers at most 500 * 0.02 = 10 units; the max stops the expected value at the slot
    // when less than that is left to go.
    EXPECT_FLOAT_EQ(moved.target.x, std::max(moved.slot.x, before - 10.0f));
    for (int frame = 0; frame < 40; ++frame) {
        Frame(0.02f);
    }
    EXPECT_FLOAT_EQ(moved.position.x, moved.slot.x) << "no overshoot";
}

TEST_F(PanelItemsTest, AddingRefusesDuplicatesUnknownsAndTheFiftyFirst) {
    StartWith(2);
    panel.AddItem(Item(1), std::wstring(L"start"));
    panel.AddItem(Item(1), std::wstring(L"p_menu"));
    EXPECT_EQ(panel.GetInventoryCount(), 2);
    EXPECT_EQ(panel.GetInventoryItem(1).state, 1) << "not sent flying again";
    panel.AddItem(L"no_such_item", std::wstring(L"start"));
    EXPECT_TRUE(
        qmxcore::CoreLog().Contains(L"AddSimpleObject. No find predmet for logic no_such_item"));
    EXPECT_EQ(panel.GetInventoryCount(), 2);
    // Items 2 to 49 join the two from the start, so the strip holds exactly 50 and the first
    // visible index is 50 - 7 = 43. Each is made known first, because a name the logic lacks is
    // refused for that reason alone.
    for (int i = 2; i < 50; ++i) {
        Know(Item(i));
        panel.AddItem(Item(i), std::wstring(L"start"));
    }
    EXPECT_EQ(panel.GetInventoryCount(), 50);
    EXPECT_EQ(panel.GetFirstVisible(), 43) << "the newest is the last visible";
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Too many items"));
    Know(Item(50));
    panel.AddItem(Item(50), std::wstring(L"start"));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Too many items"));
    EXPECT_EQ(panel.GetInventoryCount(), 50);
}

TEST_F(PanelItemsTest, ItemFromThePopUpFliesFromItsPlaceAndLandsAfterASecond) {
    StartWith(1);
    Know(L"copper_coin", 3);
    // Taken from the pop-up, the episode hands it to the panel with the pop-up as its source.
    GamePanel = &panel;
    episod.AddPredmet(L"copper_coin", L"p_menu");
    GamePanel = nullptr;
    ASSERT_EQ(panel.GetInventoryCount(), 2);
    const SPanelItem& coin = panel.GetInventoryItem(1);
    const qmxmath::Vec3 from = panel.GetPredmetMenu()->GetPredmetPosition();
    EXPECT_EQ(coin.state, 0);
    EXPECT_FLOAT_EQ(coin.position.x, from.x);
    EXPECT_FLOAT_EQ(coin.position.z, from.z);
    // 25 frames are half of the one-second flight. The 26 after them bring the total to 1.02 s,
    // one frame past the end, which leaves room for rounding in the summed steps.
    for (int frame = 0; frame < 25; ++frame) {
        Frame(0.02f);
    }
    EXPECT_EQ(coin.state, 0) << "half way";
    // Above the straight line between start and slot.
    const float p = (1.0f - std::cos(3.14159265f * 0.5f)) / 2.0f;
    EXPECT_GT(coin.position.z, from.z * (1.0f - p) + coin.target.z * p);
    EXPECT_FALSE(Playing(L"I_Popadanie_obekta"));
    for (int frame = 0; frame < 26; ++frame) {
        Frame(0.02f);
    }
    EXPECT_EQ(coin.state, 1);
    EXPECT_FLOAT_EQ(coin.position.x, coin.slot.x);
    EXPECT_FLOAT_EQ(coin.position.z, coin.slot.z);
    EXPECT_TRUE(Playing(L"I_Popadanie_obekta"));
}

TEST_F(PanelItemsTest, ScrollingLetsTheSlotsGlide) {
    StartWith(9);
    Frame();
    const SPanelItem& first = panel.GetInventoryItem(0);
    const float x = first.target.x;
    // Argument 0 scrolls towards the older items, which moves the strip right. In 0.1 s the glide
    // covers 500 * 0.1 = 50 units, less than one slot of 82, so the item is caught on its way.
    panel.ScrollInventory(0);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(first.target.x, x + 50.0f);
    EXPECT_FLOAT_EQ(first.position.x, first.target.x);
}

// Taking an item asks two actions in order: gpanel_mc_ with the item's panel text, then
// gpanel_in_cursor_ with its name. If the first answers 0, the second is not run.
TEST_F(PanelItemsTest, HoverShowsTheTextAndAClickTakesOnlyWhenBothActionsAgree) {
    struct SCase {
        int menuAnswer;
        int cursorAnswer;
        TCalls calls;
        bool taken;
    };
    const std::vector<SCase> cases = {
        {1, 1, {L"RunAction gpanel_mc_text of item_1", L"RunAction gpanel_in_cursor_item_1"}, true},
        {1,
         0,
         {L"RunAction gpanel_mc_text of item_1", L"RunAction gpanel_in_cursor_item_1"},
         false},
        {0, 1, {L"RunAction gpanel_mc_text of item_1"}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.menuAnswer * 10 + c.cursorAnswer);
        StartWith(3);
        // The pickup sound of a pass that took the item could otherwise still be playing when the
        // next pass expects silence.
        StopSounds();
        // Cleared after the start and before the hover, so the exact comparison below also shows
        // that hovering alone runs no action.
        episod.calls.clear();
        episod.answers = {{L"gpanel_mc_text of item_1", c.menuAnswer},
                          {L"gpanel_in_cursor_item_1", c.cursorAnswer}};
        const SPanelItem& item = panel.GetInventoryItem(1);
        // 30 units off the centre on both axes still counts as inside the slot's square; the check
        // after the loop uses 37, which is outside.
        PointAt(SlotOnScreen(item) + qmxmath::Vec3{30.0f, 0.0f, -30.0f});
        Frame();
        EXPECT_EQ(item.hovered, 1);
        EXPECT_EQ(cursor.GetHintText(), L"text of item_1");
        EXPECT_EQ(cursor.GetHintStyle(), L"hint_def");
        Click(0, SlotOnScreen(item));
        EXPECT_EQ(episod.calls, c.calls);
        EXPECT_EQ(panel.IsCursorItem(Item(1)), c.taken);
        EXPECT_EQ(item.state, c.taken ? 4 : 1);
        EXPECT_EQ(Playing(L"I_Vzyatie_obekta"), c.taken);
        panel.ReturnCursorItem(0);
    }
    // Outside the slot's square nothing is hovered.
    const SPanelItem& item = panel.GetInventoryItem(1);
    PointAt(SlotOnScreen(item) + qmxmath::Vec3{37.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(item.hovered, 0);
}

// A left click puts the item back over its own slot but not over the neighbour's, one pitch of 82
// units away; a right click ignores the place. The episode hears OnItemUsed before any other call.
TEST_F(PanelItemsTest, ItemOnTheCursorGoesHomeByItsSlotOrARightClickAnywhere) {
    struct SCase {
        const char* what;
        int button;
        qmxmath::Vec3 offset;  // from the item's own slot
        bool home;
    };
    const std::vector<SCase> cases = {
        {"left click on its slot", 0, {}, true},
        {"left click on another slot", 0, {82.0f, 0.0f, 0.0f}, false},
        {"right click far away", 1, {300.0f, 0.0f, 400.0f}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(3);
        const SPanelItem& item = panel.GetInventoryItem(1);
        Click(0, SlotOnScreen(item));
        ASSERT_TRUE(panel.IsCursorItem(Item(1)));
        episod.calls.clear();
        Click(c.button, SlotOnScreen(item) + c.offset);
        EXPECT_EQ(panel.IsCursorEmpty(), c.home);
        if (c.home) {
            EXPECT_EQ(episod.calls.front(), L"OnItemUsed item_1");
            EXPECT_EQ(item.state, 0) << "it flies home";
        }
        // Frees the cursor after the case in which the item stays on it, so that the next pass can
        // take an item again.
        panel.ReturnCursorItem(0);
    }
}

// The strip takes clicks only in push mode, but an item taken before the mode changed must
// not stay stuck on the cursor: a right click sends it home in every mode.
TEST_F(PanelItemsTest, RightClickSendsTheItemHomeInEveryMode) {
    for (const wchar_t* mode : {L"hog", L"dialog", L"hpush", L"hog2", L"minigame"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(mode));
        // The start has to bring the strip back to push mode after the mode set by the pass
        // before, or the taking click below would do nothing.
        StartWith(3);
        const SPanelItem& item = panel.GetInventoryItem(1);
        Click(0, SlotOnScreen(item));
        ASSERT_TRUE(panel.IsCursorItem(Item(1)));
        panel.SetMode(mode, L"");
        episod.calls.clear();
        Click(1, {300.0f, 0.0f, 300.0f});
        EXPECT_TRUE(panel.IsCursorEmpty());
        EXPECT_EQ(item.state, 0) << "it flies home";
        ASSERT_FALSE(episod.calls.empty());
        EXPECT_EQ(episod.calls.front(), L"OnItemUsed item_1");
        panel.ReturnCursorItem(0);
    }
}

TEST_F(PanelItemsTest, CarriedSceneObjectIsDroppedOnlyNearItsPlace) {
    StartWith(0);
    qmxgame::CStaticObject3D object(&engine.core);
    ASSERT_EQ(object.LoadModel(L"Predmet_copper_coin.qmxm", nullptr, 1, 0), 1);
    const qmxmath::Vec3 origin = object.GetPosition3D();
    struct SCase {
        const char* what;
        int button;
        qmxmath::Vec3 at;  // from the origin
        bool returned;
    };
    // The third click is away from the origin and still counts: the carried object is drawn 60
    // units right of and 45 below the pointer, so a pointer at (-60, 45) puts the picture exactly
    // on the origin.
    const std::vector<SCase> cases = {
        {"left click far away", 0, {200.0f, 0.0f, 0.0f}, false},
        {"left click near the origin", 0, {20.0f, 0.0f, -10.0f}, true},
        {"left click where the object is drawn", 0, {-60.0f, 0.0f, 45.0f}, true},
        {"right click anywhere", 1, {300.0f, 0.0f, 300.0f}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        episod.calls.clear();
        // The click that picks the object does not drop it.
        PointAt(origin);
        // The input is updated by hand instead of through Frame, so that the object is set between
        // the press and the panel's update. The panel then sees the new item and a press right on
        // the origin in the same frame, and must not take that press for a drop.
        input->PressButton(0);
        engine.core.GetInputSystem()->Update();
        panel.SetCursorItem(L"lantern", &object);
        panel.UpdateItems(0.02f, &cursor);
        input->ReleaseButton(0);
        Frame();
        ASSERT_TRUE(panel.IsCursorItem(L"lantern"));
        EXPECT_TRUE(panel.HasCursorItemObject());
        // Moved away by hand, so that the return has a distance to cover and the final position
        // proves it.
        object.SetPosition3D(origin + qmxmath::Vec3{100.0f, 0.0f, 100.0f});
        Click(c.button, origin + c.at);
        if (!c.returned) {
            EXPECT_TRUE(episod.calls.empty());
            EXPECT_TRUE(panel.IsCursorItem(L"lantern"));
            continue;
        }
        // The order is part of the check: the use is reported, the object goes back to the scene
        // under the sfind prefix, and then the return action named after prefix and item runs.
        EXPECT_EQ(episod.calls,
                  (TCalls{L"OnItemUsed lantern", L"AddSimpleObject sfind lantern [] [] 0",
                          L"RunAction a_return_sfind_lantern"}));
        EXPECT_TRUE(panel.IsCursorEmpty());
        // Home in a third of a second: 17 frames of 0.02 s, two of them the click's.
        for (int frame = 0; frame < 14; ++frame) {
            Frame(0.02f);
        }
        EXPECT_NE(panel.GetReturningObject(), nullptr);
        Frame(0.02f);
        EXPECT_EQ(panel.GetReturningObject(), nullptr);
        EXPECT_FLOAT_EQ(object.GetPosition3D().x, origin.x);
        EXPECT_FLOAT_EQ(object.GetPosition3D().z, origin.z);
        EXPECT_TRUE(Playing(L"I_Popadanie_obekta"));
    }
}

TEST_F(PanelItemsTest, CursorModesByKeyword) {
    struct SCase {
        const wchar_t* keyword;
        int mode;
        const wchar_t* image;
    };
    // Keywords match whatever their letter case. The order of the cases matters at the end: an
    // unknown word gives mode 0, which leaves the image alone, so cur_lupa is expected from the
    // case before.
    const std::vector<SCase> cases = {
        {L"shesterni", 1, L"cur_shesternya"},
        {L"PUSH", 2, L"cur_vzat"},
        {L"Click", 3, L"cur_click"},
        {L"glaz", 4, L"cur_glaz"},
        {L"LUPA", 5, L"cur_lupa"},
        {L"something else", 0, L"cur_lupa"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.keyword));
        panel.SetCursorByType(c.keyword, nullptr, nullptr);
        panel.UpdateCursor(0.02f, &cursor);
        EXPECT_EQ(panel.GetCursorMode(), c.mode);
        EXPECT_EQ(cursor.GetCursorName(), c.image) << "mode 0 leaves the image";
    }
}

TEST_F(PanelItemsTest, PortalHidesTheCursorAndBobsTheAttachedObject) {
    qmxgame::CStaticObject3D arrow(&engine.core);
    ASSERT_EQ(arrow.LoadModel(L"Predmet_copper_coin.qmxm", nullptr, 1, 0), 1);
    qmxgame::CStaticObject3D target(&engine.core);
    // In the x-z plane the offset (30, 40) has length 50, hence the unit direction (0.6, 0.8). The
    // height of 7 must stay out of it: counted in, it would cut the x part of the bob from 3 to
    // about 2.97, outside the tolerance.
    target.SetPosition3D(arrow.GetPosition3D() + qmxmath::Vec3{30.0f, 7.0f, 40.0f});
    panel.SetCursorByType(L"Portal", &arrow, &target);
    EXPECT_EQ(panel.GetCursorMode(), 6);
    EXPECT_EQ(panel.GetAttachedObject(), &arrow);
    EXPECT_EQ(arrow.GetRender2D(), 0);
    PointAt({100.0f, 0.0f, 50.0f});
    panel.UpdateCursor(0.25f, &cursor);
    EXPECT_EQ(cursor.GetVisibleImage(), 0);
    EXPECT_FALSE(engine.core.GetInputSystem()->IsVisibleSystemCursor());
    // A quarter of a second: the top of the bob, 5 units along the unit offset (0.6, 0.8).
    EXPECT_NEAR(arrow.GetPosition3D().x, 100.0f + 3.0f, 1e-3f);
    EXPECT_NEAR(arrow.GetPosition3D().z, 50.0f + 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arrow.GetPosition3D().y, 249.0f);
    // Another half second brings the bob to 0.75 s, its lowest point, where the 5 units count
    // against the direction: 100 - 5 * 0.6 = 97.
    panel.UpdateCursor(0.5f, &cursor);
    EXPECT_NEAR(arrow.GetPosition3D().x, 100.0f - 3.0f, 1e-3f);
    // Off the portal in a later frame: the pointer's own image is back.
    cursor.Render();
    panel.SetCursorByType(L"", nullptr, nullptr);
    panel.UpdateCursor(0.02f, &cursor);
    EXPECT_EQ(cursor.GetVisibleImage(), 1) << "the pointer stayed hidden";
}

TEST_F(PanelItemsTest, PortalArrowTakesTheTexturesOfTheCursorSetting) {
    struct SCase {
        int systemCursor;
        const wchar_t* texture;
    };
    qmxgame::CStaticObject3D arrow(&engine.core);
    ASSERT_EQ(arrow.LoadModel(L"Predmet_copper_coin.qmxm", nullptr, 1, 0), 1);
    // The arrow is attached a second time without leaving the portal mode, so the texture has to
    // follow a setting changed in between.
    for (const SCase& c : {SCase{0, L"Strelki.tga"}, SCase{1, L"Strelki_system.tga"}}) {
        SCOPED_TRACE(c.systemCursor);
        CurrentUser.SystemCursor = c.systemCursor;
        panel.SetCursorByType(L"portal", &arrow, nullptr);
        const qmxcore::CTexture* texture = arrow.GetMesh()->GetSubMesh(0)->GetTexture(0);
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->GetName().find(c.texture), std::wstring::npos)
            << qmxcore::ToUtf8(texture->GetName());
    }
    // The panel belongs to the fixture and outlives the local arrow, so the portal mode is left
    // while the arrow still exists.
    panel.SetCursorByType(L"click", nullptr, nullptr);
}

// A scene's portal sign hangs on the cursor as arrows only while the pointer is over the
// portal: leaving it (each frame the scene resets the mode first) gives the sign back its
// own picture, place and drawing, so it neither stays arrows nor waits at the pointer's
// last place, in this story or a replayed one that loads the same mesh.
TEST_F(PanelItemsTest, PortalSignComesBackWhenThePointerLeaves) {
    qmxgame::CStaticObject3D sign(&engine.core);
    ASSERT_EQ(sign.LoadModel(L"Predmet_copper_coin.qmxm", nullptr, 1, 0), 1);
    const qmxcore::CTexture* own = sign.GetMesh()->GetSubMesh(0)->GetTexture(0);
    ASSERT_NE(own, nullptr);
    const qmxmath::Vec3 home = sign.GetPosition3D();
    const int render2D = sign.GetRender2D();
    auto texture = [&sign] { return sign.GetMesh()->GetSubMesh(0)->GetTexture(0); };
    // The second visit catches a panel that kept the arrows or the pointer's place as the sign's
    // own during the first.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        for (int frame = 0; frame < 3; ++frame) {
            // Each frame detaches the sign and attaches it again, so it must end up with the
            // arrows and at the pointer although it was given back a moment earlier.
            panel.SetCursorMode(0, nullptr, nullptr);
            PointAt({100.0f + frame, 0.0f, 50.0f});
            panel.SetCursorByType(L"portal", &sign, nullptr);
            panel.UpdateCursor(0.02f, &cursor);
            EXPECT_NE(texture(), own) << "arrows while over the portal";
            EXPECT_NEAR(sign.GetPosition3D().x, 100.0f + frame, 5.0f);
        }
        panel.SetCursorMode(0, nullptr, nullptr);
        EXPECT_EQ(panel.GetAttachedObject(), nullptr);
        EXPECT_EQ(texture(), own);
        EXPECT_FLOAT_EQ(sign.GetPosition3D().x, home.x);
        EXPECT_FLOAT_EQ(sign.GetPosition3D().z, home.z);
        EXPECT_EQ(sign.GetRender2D(), render2D);
    }
}

TEST_F(PanelItemsTest, CarriedItemIsDrawnBesideTheCursorOrOfferedToTheEpisode) {
    StartWith(2);
    PointAt(SlotOnScreen(panel.GetInventoryItem(0)));
    panel.UpdateCursor(0.0f, &cursor);
    Click(0, SlotOnScreen(panel.GetInventoryItem(0)));
    ASSERT_TRUE(panel.IsCursorItem(Item(0)));
    const qmxmath::Vec3 at = SlotOnScreen(panel.GetInventoryItem(0));
    // The offset from the pointer depends on the cursor setting: 60 right and 45 down for 0, 38
    // right and 30 down for 1.
    struct SCase {
        int systemCursor;
        float dx;
        float dz;
    };
    for (const SCase& c : {SCase{0, 60.0f, -45.0f}, SCase{1, 38.0f, -30.0f}}) {
        SCOPED_TRACE(c.systemCursor);
        CurrentUser.SystemCursor = c.systemCursor;
        episod.calls.clear();
        panel.RenderCursorItem();
        // The episode declines the item here, so the panel places its own model at the very point
        // it offered.
        EXPECT_EQ(episod.calls, TCalls{L"OnPanelObject item_0"});
        EXPECT_FLOAT_EQ(episod.panelObjectPoint.x, at.x + c.dx);
        EXPECT_FLOAT_EQ(episod.panelObjectPoint.y, 249.0f);
        EXPECT_FLOAT_EQ(episod.panelObjectPoint.z, at.z + c.dz);
        EXPECT_FLOAT_EQ(panel.GetCursorModel()->GetPosition3D().x, at.x + c.dx);
    }
    // Outside the level mode nothing is offered.
    episod.mode = 7;
    episod.calls.clear();
    panel.RenderCursorItem();
    EXPECT_TRUE(episod.calls.empty());
}

}  // namespace
