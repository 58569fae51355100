/*
 * Plays dialogs through CDialogManager frame by frame and checks which one is shown, with what
 * text and at what alpha. The fixture loads the dialogs from a file, and Step stands for the game
 * loop by calling Update with a chosen frame time. StartDialog shows a dialog or queues it behind
 * the current one, so the expected states depend on the exact sum of the steps taken before them.
 */
#include "qmxgame/DialogManager.h"

#include <gtest/gtest.h>

#include "engine/qmxgame/GUITestSupport.h"
#include "qmxcore/DebugLog.h"

using testing_support::GuiHarness;

namespace {

class DialogManagerTest : public testing::Test {
protected:
    void SetUp() override {
        qmxcore::CoreLog().ClearEntries();
        ASSERT_GE(dialogs.Load(h.Fixture("dialogs.xml").c_str(), 3), 0);
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            dialogs.Update(dt, &h.Cursor());
        }
    }
    // Declared before dialogs, which takes the harness's core in its constructor; members are
    // built in this order and destroyed in reverse.
    GuiHarness h;
    qmxgame::CDialogManager dialogs{&h.Core()};
};

}  // namespace

TEST_F(DialogManagerTest, LoadsNamedDialogsOnce) {
    EXPECT_NE(dialogs.GetDialogForm(L"TIPS_GP"), nullptr);
    EXPECT_NE(dialogs.GetDialogForm(L"tips2_gp"), nullptr);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"named twice"), 2) << "the repeated and the nameless";
    EXPECT_EQ(dialogs.StartDialog(L"nope", L"x", nullptr), 0);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"");

    qmxgame::CDialogManager empty(&h.Core());
    EXPECT_LT(empty.Load(L"/no/such/dialogs.xml", 3), 0);
    testing_support::TempFolder folder;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Load opens it.
    std::ofstream(folder.Native("d.xml")) << "<Dialogs><Other/></Dialogs>";
    EXPECT_LT(empty.Load(folder.Wide(L"d.xml").c_str(), 3), 0);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"No dialog in"));
}

TEST_F(DialogManagerTest, ShowsEachDialogInTurnWithItsFadesAndTime) {
    // Default text from the dialog's key; a given text; a text from a key record.
    ASSERT_EQ(dialogs.StartDialog(L"tips_gp", nullptr, nullptr), 1);
    ASSERT_EQ(dialogs.StartDialog(L"tips2_gp", L"Mind the rope.", nullptr), 1);
    qmxgame::SInitInfoKeyText key;
    key.Set(L"k_other", L"t_other");
    ASSERT_EQ(dialogs.StartDialog(L"tips2_gp", nullptr, &key), 1);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"tips_gp");
    EXPECT_EQ(dialogs.GetCurrentText(), L"Title");
    // Three were started; the one on screen is not counted as waiting.
    EXPECT_EQ(dialogs.GetQueueSize(), 2u);
    EXPECT_EQ(dialogs.GetDialogForm(L"tips_gp")->GetChild(L"Text")->GetText(), L"Title");

    Step(0.25f);
    EXPECT_FLOAT_EQ(dialogs.GetCurrentAlpha(), 0.5f) << "half of the 0.5 s fade in";
    Step(0.25f);
    EXPECT_FLOAT_EQ(dialogs.GetCurrentAlpha(), 1.0f);
    // "Title" is 5 characters at 0.5 s: 2.5 s on screen, more than Time 2.
    Step(0.5f, 4);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"tips_gp");
    // The four steps before this make 2.0 s, and this one reaches the 2.5 s at which the fade out
    // begins.
    Step(0.5f);
    Step(0.125f);
    // Half gone after 0.125 s, so the whole fade out lasts 0.25 s and the next step ends it.
    EXPECT_FLOAT_EQ(dialogs.GetCurrentAlpha(), 0.5f) << "fading out";
    Step(0.125f);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"tips2_gp");
    EXPECT_EQ(dialogs.GetCurrentText(), L"Mind the rope.");
    EXPECT_EQ(dialogs.GetQueueSize(), 1u);

    // Stop fades the one on screen out; ClearListEvent drops what waits.
    dialogs.ClearListEvent();
    dialogs.Stop();
    Step(0.02f);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"") << "no fade out for tips2_gp";
    // More frames show that the dropped dialog does not come up later.
    Step(0.02f, 10);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"");

    // The key record's text.
    dialogs.StartDialog(L"tips2_gp", nullptr, &key);
    EXPECT_EQ(dialogs.GetCurrentText(), L"Other");
}

TEST_F(DialogManagerTest, TextsFollowTheLanguageAndTheBoxFollowsThePanel) {
    dialogs.StartDialog(L"tips_gp", nullptr, nullptr);
    h.WriteTexts(
        "<Texts><Section Name='k_test'><Key Name='t_title'>Заголовок</Key>"
        "</Section></Texts>");
    // The dialog on screen takes its text from a key, so it changes in place without being started
    // again.
    dialogs.ReLoadTexts();
    EXPECT_EQ(dialogs.GetCurrentText(), L"Заголовок");
    EXPECT_EQ(dialogs.GetDialogForm(L"tips_gp")->GetChild(L"Text")->GetText(), L"Заголовок");

    // The panel moves the dialogs with its top edge; a click on the moved close button
    // closes the dialog.
    dialogs.AddPositionZ3D(-96.0f);
    Step(0.5f);
    // The target is the button's old height of -150 lowered by the same 96: -150 - 96 = -246.
    h.Click(dialogs, 200, -246);
    // Two steps of 0.125 s cover the 0.25 s fade out that the click started.
    Step(0.125f);
    Step(0.125f);
    EXPECT_EQ(dialogs.GetCurrentDialog(), L"");

    dialogs.StartDialog(L"tips_gp", L"Drawn", nullptr);
    Step(0.5f);
    h.Render().GetTextRenderer().ClearRecord();
    dialogs.Render();
    bool drawn = false;
    for (const auto& text : h.Render().GetTextRenderer().GetRecord()) {
        drawn = drawn || text.text == L"Drawn";
    }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(dialogs.ReInit(), 0);
}
