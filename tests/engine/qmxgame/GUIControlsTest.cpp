/*
 * Loads one form holding the different kinds of control and drives them with simulated mouse, keys
 * and typed text. Input is set on the harness first and takes effect when a frame updates the
 * form; the tests then read the control's value, its event bits or what it drew. Commands named in
 * the form file are bound to the free functions here, which leave their results in globals that
 * the fixture resets before each test. Positions are in the form's own space, with the origin in
 * the middle and z pointing up, so expected values follow from each control's centre and size.
 */
#include <gtest/gtest.h>

#include "engine/qmxgame/GUITestSupport.h"
#include "qmxcore/Font.h"
#include "qmxcore/TextRenderer.h"
#include "qmxgame/GUICheckBox.h"
#include "qmxgame/GUIEditBox.h"
#include "qmxgame/GUIListBox.h"
#include "qmxgame/GUIProgressBar.h"
#include "qmxgame/GUIPropertyViewer.h"
#include "qmxgame/GUISlider.h"
#include "qmxxml/XmlUpper.h"

using testing_support::GuiHarness;

namespace {

// One call of the list's command, kept so that a test can check both the number of calls and their
// arguments.
struct SListEvent {
    int event = 0;
    int index = 0;
};
// These are globals because the commands are registered as plain function pointers, which cannot
// carry a pointer to the fixture.
std::vector<SListEvent> gListEvents;
int gChecks = 0;
int gDisabledChecks = 0;
void TestListDelete(int event, int index) {
    gListEvents.push_back({event, index});
}
void TestCheck() {
    ++gChecks;
}
void TestCheckDisabled() {
    ++gDisabledChecks;
}

// Gives each test a freshly loaded form and typed pointers to the controls it uses. The form owns
// the controls, so the pointers are good only while it lives.
class GUIControlsTest : public testing::Test {
protected:
    void SetUp() override {
        gListEvents.clear();
        gChecks = gDisabledChecks = 0;
        // The commands are registered before the form is loaded and before any input can run them.
        h.Commands().AddCommand(L"TestListDelete", &TestListDelete);
        h.Commands().AddCommand(L"TestCheck", &TestCheck);
        h.Commands().AddCommand(L"TestCheckDisabled", &TestCheckDisabled);
        ASSERT_GE(form.Load(h.Fixture("every_control_form.xml").c_str(), 9, 0), 0);
        // dynamic_cast gives null both for a missing child and for one of another type, and the
        // assertion below stops the test in either case.
        list = dynamic_cast<qmxgame::CGUIListBox*>(form.GetChild(L"List"));
        edit = dynamic_cast<qmxgame::CGUIEditBox*>(form.GetChild(L"Edit"));
        slider = dynamic_cast<qmxgame::CGUISlider*>(form.GetChild(L"Slider"));
        check = dynamic_cast<qmxgame::CGUICheckBox*>(form.GetChild(L"Check"));
        ASSERT_TRUE(list && edit && slider && check);
    }
    GuiHarness h;
    qmxgame::CGUIForm form{&h.Core(), nullptr};
    qmxgame::CGUIListBox* list = nullptr;
    qmxgame::CGUIEditBox* edit = nullptr;
    qmxgame::CGUISlider* slider = nullptr;
    qmxgame::CGUICheckBox* check = nullptr;
};

}  // namespace

// The list's picture: 200 x 120 around (150, 100), rows of 30 from z = 160 down.
TEST_F(GUIControlsTest, ListBoxSelectsByClickAndKeysAndReportsItsEvents) {
    for (const wchar_t* name : {L"Anna", L"Boris", L"Clara", L"Dmitri", L"Eva", L"Fjodor"}) {
        list->AddItem(name);
    }
    // 120 high divided by rows of 30 gives 4.
    EXPECT_EQ(list->GetVisibleRows(), 4);
    EXPECT_EQ(list->GetSelect(), -1);
    // Row 1 covers z from 160 down to 130 and row 2 from 130 down to 100, so 115 is the middle of
    // the second row, index 1.
    h.Click(form, 150, 115);  // second row
    EXPECT_EQ(list->GetSelect(), 1);
    EXPECT_TRUE(form.GetFocus() == list);
    h.Key(form, qmxcore::kVkDown);
    EXPECT_EQ(list->GetSelect(), 2);
    h.Key(form, qmxcore::kVkUp);
    h.Key(form, qmxcore::kVkUp);
    h.Key(form, qmxcore::kVkUp);
    EXPECT_EQ(list->GetSelect(), 0) << "stops at the first";
    // Eight presses from index 0 are more than the five needed to reach the last of six items.
    for (int i = 0; i < 8; ++i) {
        h.Key(form, qmxcore::kVkDown);
    }
    EXPECT_EQ(list->GetSelect(), 5) << "stops at the last";
    // With 4 rows in view and item 5 at the bottom, the top row is 5 - 4 + 1 = 2.
    EXPECT_EQ(list->GetFirstVisible(), 2) << "the selection scrolled into view";

    // The key is pressed and released by hand here, so that the event bit can be read in the frame
    // that sees the key go down.
    h.Input().PressKey(qmxcore::kVkReturn);
    h.Frame(form);
    EXPECT_TRUE(list->GetEvent() & qmxgame::GUI_EVENT_RETURN);
    h.Input().ReleaseKey(qmxcore::kVkReturn);
    h.Input().PressKey(qmxcore::kVkEscape);
    h.Frame(form);
    EXPECT_TRUE(list->GetEvent() & qmxgame::GUI_EVENT_ESCAPE);
    h.Input().ReleaseKey(qmxcore::kVkEscape);
    h.Frame(form);

    // The key itself removes nothing: it reports the selected index to the command, and the item
    // stays until DeleteItem is called.
    h.Key(form, qmxcore::kVkDelete);
    ASSERT_EQ(gListEvents.size(), 1u) << "the command runs once, with the index";
    EXPECT_EQ(gListEvents[0].event, qmxgame::GUI_EVENT_DELETE);
    EXPECT_EQ(gListEvents[0].index, 5);
    EXPECT_TRUE(list->DeleteItem(5));
    EXPECT_EQ(list->GetSelect(), -1);
    // With nothing selected the command still runs and gets -1, so a handler has to check the
    // index before using it.
    h.Key(form, qmxcore::kVkDelete);
    ASSERT_EQ(gListEvents.size(), 2u);
    EXPECT_EQ(gListEvents[1].index, -1);

    // The search ignores case: the item was added as "Clara".
    EXPECT_EQ(list->FindItem(L"clara"), 2);
    EXPECT_EQ(list->FindItem(L"Zed"), -1);
    EXPECT_EQ(list->GetItemText(99), L"");
    list->SetSelect(42);
    EXPECT_EQ(list->GetSelect(), -1) << "an index out of range changes nothing";
    // A click below the last item selects nothing.
    list->ClearItems();
    list->AddItem(L"Only");
    // z = 60 falls in the fourth row, from 70 down to 40, while the single item fills just the
    // first.
    h.Click(form, 150, 60);
    EXPECT_EQ(list->GetSelect(), -1);
}

// The edit box's picture: 200 x 32 around (-150, 30); its maximum length is 8.
TEST_F(GUIControlsTest, EditBoxTakesTypedTextBackspaceAndItsMaximum) {
    h.Input().TypeText(L"ignored");
    h.Frame(form);
    EXPECT_EQ(edit->GetText(), L"") << "not focused yet";
    h.Click(form, -150, 30);
    EXPECT_EQ(form.GetFocus(), edit);
    h.Input().TypeText(L"Ivan");
    h.Frame(form);
    EXPECT_EQ(edit->GetText(), L"Ivan");
    EXPECT_TRUE(edit->GetEvent() & qmxgame::GUI_EVENT_CHANGE);
    // "Ivan" already takes 4 of the 8 places, so the space and three letters still fit.
    h.Input().TypeText(L" Ёжиков\t");
    h.Frame(form);
    EXPECT_EQ(edit->GetText(), L"Ivan Ёжи") << "cut at 8, control characters dropped";
    h.Key(form, qmxcore::kVkBack);
    h.Key(form, qmxcore::kVkBack);
    EXPECT_EQ(edit->GetText(), L"Ivan Ё");
    // Ten presses on six characters: the extra ones on an empty box do nothing.
    for (int i = 0; i < 10; ++i) {
        h.Key(form, qmxcore::kVkBack);
    }
    EXPECT_EQ(edit->GetText(), L"");
    h.Input().PressKey(qmxcore::kVkReturn);
    h.Frame(form);
    EXPECT_TRUE(edit->GetEvent() & qmxgame::GUI_EVENT_RETURN);
    h.Input().ReleaseKey(qmxcore::kVkReturn);
    // Text set from code is cut at the maximum too; the 8 characters kept include the trailing
    // space.
    edit->SetText(L"far too long a name");
    EXPECT_EQ(edit->GetText(), L"far too ");
    // The caret blinks while focused.
    bool shown = false, hidden = false;
    // Twenty frames of 0.1 s make 2 s, in which both states of the caret have to turn up.
    for (int i = 0; i < 20; ++i) {
        h.Frame(form, 0.1f);
        (edit->IsCaretShown() ? shown : hidden) = true;
    }
    EXPECT_TRUE(shown && hidden);
    // Disabled: no typing.
    edit->SetEnable(0);
    h.Input().TypeText(L"x");
    h.Frame(form);
    EXPECT_EQ(edit->GetText(), L"far too ");
}

// Typing faster than the frames come (or pasting) puts every key into the box at once, and
// a key pressed after them is seen in the same frame; a Backspace keeps its place between
// the letters.
TEST_F(GUIControlsTest, EditBoxTakesEveryTypedKeyOfAFrameInOrder) {
    h.Click(form, -150, 30);
    // Raised from 8, or the text would be cut long before the 400 letters.
    edit->SetMaxLength(400);
    // No frame runs inside this loop, so each press is already released when the form sees it.
    // Reading just the current key state would lose them.
    for (int i = 0; i < 400; ++i) {
        h.Input().PressKey('A');
        h.Input().TypeText(L"a");
        h.Input().ReleaseKey('A');
    }
    h.Input().PressKey(qmxcore::kVkEscape);
    h.Frame(form);
    EXPECT_EQ(edit->GetText(), std::wstring(400, L'a'));
    EXPECT_TRUE(h.Core().GetInputSystem()->IsVKey(qmxcore::kVkEscape, qmxcore::kInputDown));
    h.Input().ReleaseKey(qmxcore::kVkEscape);
    h.Frame(form);

    edit->SetText(L"");
    // Virtual key codes of letters are their capital ASCII codes, so L'c' becomes 'A' + 2, which
    // is 'C'.
    const auto type = [&](wchar_t c) {
        h.Input().PressKey('A' + (c - L'a'));
        h.Input().TypeText(std::wstring(1, c));
        h.Input().ReleaseKey('A' + (c - L'a'));
    };
    type(L'a');
    type(L'b');
    // Pressed between b and c, so it has to remove the b. Taking the letters first and the key
    // afterwards would leave "ab" instead of "ac".
    h.Input().PressKey(qmxcore::kVkBack);
    h.Input().ReleaseKey(qmxcore::kVkBack);
    type(L'c');
    for (int i = 0; i < 4; ++i)
        h.Frame(form);
    EXPECT_EQ(edit->GetText(), L"ac");
}

// A name longer than the box shows its end inside the box.
TEST_F(GUIControlsTest, EditBoxDrawsALongNameInsideItself) {
    // The focus is needed for the loop below, since the caret blinks while the box is focused.
    h.Click(form, -150, 30);
    edit->SetMaxLength(199);
    edit->SetText(std::wstring(199, L'W'));
    for (bool caret : {false, true}) {
        // Advances the blink until the caret is in the wanted state, so that the box is drawn once
        // without it and once with it.
        while (edit->IsCaretShown() != caret)
            h.Frame(form, 0.1f);
        h.Render().GetTextRenderer().ClearRecord();
        edit->Render();
        const auto& draws = h.Render().GetTextRenderer().GetRecord();
        ASSERT_EQ(draws.size(), 1u);
        const qmxcore::STextDraw& draw = draws.front();
        EXPECT_LE(edit->GetFont()->GetLineWidth(draw.text), draw.rect.Width()) << caret;
        EXPECT_GT(draw.text.size(), 5u) << "the box shows some of the name";
        // The caret is drawn as a character of the text itself, so the width checked above
        // includes it.
        EXPECT_EQ(draw.text.back(), caret ? L'|' : L'W');
    }
}

// The slider's track: 300 wide around (0, -40); the knob 20 x 30 on the value.
TEST_F(GUIControlsTest, SliderFollowsTheDragAndReportsItsKnob) {
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.5f);
    h.MoveTo(0, -40);  // on the knob
    h.Input().PressButton(0);
    h.Frame(form);
    // The track runs from -150 to 150, so the value is (75 + 150) / 300 = 0.75.
    h.MoveTo(75, -40);
    h.Frame(form);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.75f);
    EXPECT_TRUE(slider->GetEvent() & qmxgame::GUI_EVENT_CHANGE);
    // The cursor is past the end and also off the track in height; the drag goes on while the
    // button is held, and the value stops at 1.
    h.MoveTo(500, 0);  // dragged beyond the end
    h.Frame(form);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    h.Input().ReleaseButton(0);
    h.Frame(form);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    EXPECT_EQ(slider->GetEvent() & qmxgame::GUI_EVENT_CLICK, 0) << "released off the slider";
    h.MoveTo(-150, -40);
    h.Frame(form);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f) << "no drag without the button";

    // A press on the track jumps there; a click that began on the track is not the knob's.
    h.Click(form, -75, -40);
    // (-75 + 150) / 300 = 0.25. The press moved the knob under the cursor, but it did not begin on
    // the knob, so no click is reported.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f);
    EXPECT_EQ(slider->GetEvent() & qmxgame::GUI_EVENT_CLICK, 0);
    h.Click(form, -75, -40);  // now on the knob
    EXPECT_TRUE(slider->GetEvent() & qmxgame::GUI_EVENT_CLICK);
    slider->SetValue(7.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
}

// The check box: 32 x 32 around (-200, 100); the disabled one is the same picture moved
// by its X of -260.
TEST_F(GUIControlsTest, CheckBoxTogglesAndRunsItsCommand) {
    EXPECT_EQ(check->GetCheck(), 0);
    h.Click(form, -200, 100);
    EXPECT_EQ(check->GetCheck(), 1);
    EXPECT_EQ(gChecks, 1);
    EXPECT_TRUE(check->GetEvent() & qmxgame::GUI_EVENT_CHANGE);
    h.Click(form, -200, 100);
    EXPECT_EQ(check->GetCheck(), 0);
    EXPECT_EQ(gChecks, 2);

    auto* off = dynamic_cast<qmxgame::CGUICheckBox*>(form.GetChild(L"CheckOff"));
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->GetCheck(), 1);
    // The picture's -200 plus the control's X of -260 gives -460.
    h.Click(form, -460, 100);
    EXPECT_EQ(off->GetCheck(), 1) << "a disabled box keeps its tick";
    EXPECT_EQ(gDisabledChecks, 1) << "and runs the command bound to the disabled box";
    EXPECT_EQ(gChecks, 2);
}

TEST_F(GUIControlsTest, ProgressBarStretchesItsFill) {
    auto* bar = dynamic_cast<qmxgame::CGUIProgressBar*>(form.GetChild(L"Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.25f);
    bar->SetProgress(0.5f);
    h.Device().ClearDraws();
    bar->Render();
    const qmxnull::SDrawRecord* fill = nullptr;
    for (const auto& draw : h.Device().GetDraws()) {
        if (draw.what == L"bar_fill") {
            fill = &draw;
        }
    }
    ASSERT_NE(fill, nullptr);
    // 200 wide from x = -100: half of it, still starting at -100.
    qmxmath::Vec3 left = qmxmath::TransformCoord(qmxmath::Vec3{-100, 0, 0}, fill->world);
    qmxmath::Vec3 right = qmxmath::TransformCoord(qmxmath::Vec3{100, 0, 0}, fill->world);
    EXPECT_NEAR(left.x, -100.0f, 1e-3);
    EXPECT_NEAR(right.x, 0.0f, 1e-3);
    bar->SetProgress(-3.0f);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.0f);

    // A bar made outside any form from an element of a window's own file.
    TiXmlDocument document;
    const std::string models = std::string(LW_FIXTURES_DIR) + "/gui/gui_models.qmxm";
    const std::string xml = "<ProgressBar Name='ExtrMExt_PrBMusic' FileModel='" + models +
                            "' Model='bar_back' ModelFill='bar_fill' Progress='0.5'/>";
    ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"bar"));
    // There is no parent form to take a model file from, so the element names its own in
    // FileModel.
    qmxgame::CGUIProgressBar standalone(&h.Core(), nullptr);
    ASSERT_GE(standalone.Load(document.RootElement(), 9, 0), 0);
    EXPECT_EQ(standalone.GetName(), L"ExtrMExt_PrBMusic");
    EXPECT_EQ(standalone.GetFirstNameModel(), L"bar_back");
    EXPECT_FLOAT_EQ(standalone.GetProgress(), 0.5f);
}

namespace {
// The object handed to the command by the last click, null until one happens.
qmxgame::CGUIBaseObject* gRowClicked = nullptr;
void TestRowPlay(qmxgame::CGUIBaseObject* row) {
    gRowClicked = row;
}
}  // namespace

TEST_F(GUIControlsTest, PropertyViewerRowsDrawAndClickTheirTemplates) {
    // This handler takes the clicked object, unlike the other check commands, and is bound to the
    // name that the BPlain button runs.
    h.Commands().AddCommand(L"TestPlain", &TestRowPlay);
    qmxgame::CGUIBaseObject* play = form.GetChild(L"BPlain");  // 100 x 40 at (200, -150)
    // Kept to show at the end that the rows drew and clicked the button without leaving it moved.
    const qmxmath::Vec3 playAt = play->GetPosition3D();
    qmxgame::CGUIBaseObject* title = form.GetChild(L"LLiteral");
    auto* bar = dynamic_cast<qmxgame::CGUIProgressBar*>(form.GetChild(L"Bar"));
    int track1 = 1, track2 = 2;
    float progress = 0.75f;
    // Each row carries a pointer as its value, which lets a handler tell which track the clicked
    // row stands for.
    qmxgame::CGUIPropertyViewer<void*> row1(&h.Core(), &track1);
    qmxgame::CGUIPropertyViewer<void*> row2(&h.Core(), &track2);
    for (auto* row : {&row1, &row2}) {
        row->AddView(nullptr, 0, play, 1, 0, 1);
        // The cast is needed because AddView takes a pointer to non-const data; a string literal
        // must not be written through it.
        row->AddView(const_cast<wchar_t*>(L"Track title"), 3, title, 1, 0, 0);
        row->AddView(&progress, 8, bar, 1, 0, 1);
    }
    // Raised by 100, so row 2's copy of the button is at z = -150 + 100 = -50, while row 1's stays
    // at -150.
    row2.SetPosition3D(qmxmath::Vec3{0, 0, 100});
    // The templates are hidden around the form's own update, as the extras do.
    play->SetVisible(0);
    gRowClicked = nullptr;
    h.MoveTo(200, -50);  // row 2's button
    h.Input().PressButton(0);
    h.Frame(row1);
    // Row 2 is updated by hand after the frame run for row 1, so both rows see the same cursor and
    // button state.
    row2.Update(0.02f, &h.Cursor());
    h.Input().ReleaseButton(0);
    h.Frame(row1);
    row2.Update(0.02f, &h.Cursor());
    // The command gets the row and not the shared button, so its value leads back to track2.
    EXPECT_EQ(gRowClicked, &row2);
    EXPECT_EQ(*static_cast<int*>(
                  static_cast<qmxgame::CGUIPropertyViewer<void*>*>(gRowClicked)->GetValue()),
              2);
    EXPECT_EQ(play->GetVisible(), 0) << "the template is left as it was";
    EXPECT_EQ(play->GetPosition3D(), playAt);

    h.Render().GetTextRenderer().ClearRecord();
    row2.Render();
    bool titled = false;
    for (const auto& text : h.Render().GetTextRenderer().GetRecord()) {
        titled = titled || text.text == L"Track title";
    }
    EXPECT_TRUE(titled);
    // The row showed its own title and progress through these two controls, yet afterwards they
    // hold what the form file gave them.
    EXPECT_EQ(title->GetText(), L"As written");
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.25f);
}
