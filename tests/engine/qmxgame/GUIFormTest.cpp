/*
 * Loads whole forms from files and checks their controls, texts, commands, placement and drawing.
 * CTestWindow plays the part of a game window that reads additional elements of its own during the
 * load. A test moves the simulated cursor and button, runs frames, and then looks at event bits or
 * at the counters and the order list that the registered commands fill in. The tests at the end
 * build a harness and form of their own, because they are about loads that fail or that take their
 * model files from the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/qmxgame/GUITestSupport.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Font.h"
#include "qmxgame/GUIButton.h"
#include "qmxgame/GUIForm.h"
#include "qmxxml/XmlUpper.h"

using testing_support::GuiHarness;

namespace {

// Filled in by the commands below, which are plain functions and so have no access to the fixture.
int gOk = 0;
int gPlain = 0;
// Hover and click commands write to the same list, which makes their relative order visible.
std::vector<std::wstring> gOrder;
void TestOk() {
    ++gOk;
}
void TestPlain() {
    ++gPlain;
}
void TestOverNoted() {
    gOrder.push_back(L"over");
}
void TestOkNoted() {
    gOrder.push_back(L"click");
}

// A window that reads its own element from the same file, after the controls exist.
class CTestWindow : public qmxgame::CGUIForm {
public:
    using CGUIForm::CGUIForm;
    // Lets the base class do its part first, then records whether the controls are already there
    // and reads the window's own element. With failProperty set it returns a negative result,
    // which has to make the whole Load fail.
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override {
        int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
        childSeenAtLoad = GetChild(L"BOk") != nullptr;
        TiXmlElement* extraElement = qmxxml::FirstChildElementUpper(element, "Extra");
        extraValue = qmxxml::GetAttributeText(extraElement, "Value");
        return failProperty ? -1 : result;
    }
    bool childSeenAtLoad = false;
    // Set this before Load, since it is looked at during the load.
    bool failProperty = false;
    std::wstring extraValue;
};

// Starts each test with zeroed counters, both commands registered and the form of every control
// loaded.
class GUIFormTest : public testing::Test {
protected:
    void SetUp() override {
        gOk = gPlain = 0;
        h.Commands().AddCommand(L"TestOk", &TestOk);
        h.Commands().AddCommand(L"TestPlain", &TestPlain);
        ASSERT_GE(form.Load(h.Fixture("every_control_form.xml").c_str(), 9, 0), 0);
    }
    // Declared before form, which is built from the harness's core and so has to be destroyed
    // first.
    GuiHarness h;
    CTestWindow form{&h.Core(), nullptr};
};

}  // namespace

TEST_F(GUIFormTest, LoadsControlsThenTheWindowsOwnElements) {
    EXPECT_TRUE(form.childSeenAtLoad);
    EXPECT_EQ(form.extraValue, L"read by the window");
    EXPECT_EQ(form.GetChildCount(), 13u);
    EXPECT_EQ(form.GetChild(L"Nope"), nullptr);
    qmxgame::CGUIBaseObject* ok = form.GetChild(L"BOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetKind(), qmxgame::EGUIControlKind::Button);
    EXPECT_EQ(ok->GetFirstNameModel(), L"b_ok");
    // Children in file order.
    std::vector<std::wstring> names;
    // Passing null gives the first child and passing a child gives the one after it; null ends the
    // walk.
    for (auto* child = form.IterateChild(nullptr); child; child = form.IterateChild(child)) {
        names.push_back(child->GetName());
    }
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[0], L"Back");
    EXPECT_EQ(names[1], L"BOk");
    EXPECT_EQ(names.back(), L"LMissingFont");
    std::vector<std::wstring> models = form.GetListModelName();
    // The list has more than each control's first model: pictures for other states and for parts
    // such as the knob are in it too.
    EXPECT_NE(std::find(models.begin(), models.end(), L"b_ok_over"), models.end());
    EXPECT_NE(std::find(models.begin(), models.end(), L"slider_knob"), models.end());
    // Texts by key: the form's default section, the control's own, a literal.
    EXPECT_EQ(ok->GetText(), L"OK");
    EXPECT_EQ(form.GetChild(L"LTitle")->GetText(), L"Title");
    EXPECT_EQ(form.GetChild(L"LOther")->GetText(), L"Other");
    EXPECT_EQ(form.GetChild(L"LLiteral")->GetText(), L"As written");
}

TEST_F(GUIFormTest, AClickRunsTheCommandOnceAndADisabledButtonNothing) {
    // On the click mesh of "BOk" (the picture's rectangle at (-100, -150), 120 x 40).
    h.MoveTo(-100, -150);
    h.Frame(form);
    EXPECT_TRUE(form.GetChild(L"BOk")->GetEvent() & qmxgame::GUI_EVENT_OVER);
    h.Input().PressButton(0);
    h.Frame(form);
    EXPECT_EQ(gOk, 0) << "a command runs on release";
    EXPECT_TRUE(form.GetChild(L"BOk")->GetEvent() & qmxgame::GUI_EVENT_DOWN);
    h.Input().ReleaseButton(0);
    h.Frame(form);
    EXPECT_EQ(gOk, 1);
    EXPECT_TRUE(form.GetChild(L"BOk")->GetEvent() & qmxgame::GUI_EVENT_CLICK);
    // The form reports the click of its child as its own event as well.
    EXPECT_TRUE(form.GetEvent() & qmxgame::GUI_EVENT_CLICK);
    // Idle frames with the cursor still on the button: the command must not run again, and the
    // click bit has to be gone.
    for (int i = 0; i < 3; ++i) {
        h.Frame(form);
    }
    EXPECT_EQ(gOk, 1) << "exactly once";
    EXPECT_EQ(form.GetChild(L"BOk")->GetEvent() & qmxgame::GUI_EVENT_CLICK, 0);

    form.GetChild(L"BOk")->SetEnable(0);
    h.Click(form, -100, -150);
    EXPECT_EQ(gOk, 1);
    // Enabled again, or the next case would pass merely because the button is off.
    form.GetChild(L"BOk")->SetEnable(1);

    // Pressed on the button, released elsewhere: no click.
    h.MoveTo(-100, -150);
    h.Input().PressButton(0);
    h.Frame(form);
    // The move and the release reach the form in the same frame, with the cursor already off the
    // button.
    h.MoveTo(300, 300);
    h.Input().ReleaseButton(0);
    h.Frame(form);
    EXPECT_EQ(gOk, 1);

    // A button without a click mesh uses its rectangle (200, -150), 100 x 40.
    h.Click(form, 240, -160);
    EXPECT_EQ(gPlain, 1);
    h.Click(form, 260, -160);
    EXPECT_EQ(gPlain, 1) << "outside the rectangle";

    // A hidden or disabled form runs nothing.
    form.SetVisible(0);
    h.Click(form, -100, -150);
    // Shown again before it is disabled, so that each state is tested alone.
    form.SetVisible(1);
    form.SetEnable(0);
    h.Click(form, -100, -150);
    EXPECT_EQ(gOk, 1);
}

TEST_F(GUIFormTest, CommandsFollowTheFormsPlaceAndScale) {
    form.SetPosition3D(qmxmath::Vec3{100.0f, 0.0f, 50.0f});
    h.Click(form, -100, -150);
    EXPECT_EQ(gOk, 0) << "the button moved away with the form";
    // The button's (-100, -150) plus the form's (100, 50) gives (0, -100).
    h.Click(form, 0, -100);
    EXPECT_EQ(gOk, 1);
    // Back to the origin, so that just the scale acts: half of (-100, -150) is (-50, -75).
    form.SetPosition3D(qmxmath::Vec3{});
    form.SetScaleX(0.5f);
    form.SetScaleZ(0.5f);
    h.Click(form, -50, -75);
    EXPECT_EQ(gOk, 2);
}

TEST_F(GUIFormTest, AHoverCommandRunsInEveryUpdateOverTheControlAndBeforeItsClick) {
    gOrder.clear();
    h.Commands().AddCommand(L"TestOver", &TestOverNoted);
    // Takes the place of the handler registered by the fixture, so that the click is noted in the
    // list instead of counted.
    h.Commands().AddCommand(L"TestOk", &TestOkNoted);
    CTestWindow hover{&h.Core(), nullptr};
    ASSERT_GE(hover.Load(h.Fixture("hover_command_form.xml").c_str(), 9, 0), 0);
    h.MoveTo(200, 0);
    h.Frame(hover);
    EXPECT_TRUE(gOrder.empty()) << "away from the area";
    h.MoveTo(-100, 0);
    // Two frames over the area give two calls: the hover command runs per update, not once on
    // entering.
    h.Frame(hover);
    h.Frame(hover);
    EXPECT_EQ(gOrder, (std::vector<std::wstring>{L"over", L"over"}));
    gOrder.clear();
    h.Input().PressButton(0);
    h.Frame(hover);
    h.Input().ReleaseButton(0);
    h.Frame(hover);
    // The frame with the press adds one "over"; the frame with the release adds "over" and then
    // "click".
    EXPECT_EQ(gOrder, (std::vector<std::wstring>{L"over", L"over", L"click"}));
    gOrder.clear();
    h.MoveTo(200, 0);
    h.Frame(hover);
    // Hidden before the cursor returns to the area, so no frame sees a visible form under it.
    hover.SetVisible(0);
    h.MoveTo(-100, 0);
    h.Frame(hover);
    EXPECT_TRUE(gOrder.empty()) << "left, then hidden";
    // Puts the commands back as SetUp registered them.
    h.Commands().RemoveCommand(L"TestOver");
    h.Commands().AddCommand(L"TestOk", &TestOk);
}

TEST_F(GUIFormTest, UnregisteredCommandIsLogged) {
    h.Commands().RemoveCommand(L"TestOk");
    // Cleared right before the click, so the message found can only come from it.
    qmxcore::CoreLog().ClearEntries();
    h.Click(form, -100, -150);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"No find command TestOk"));
}

TEST_F(GUIFormTest, WindowMovesSurviveReInit) {
    qmxgame::CGUIBaseObject* ok = form.GetChild(L"BOk");
    qmxgame::CGUIBaseObject* title = form.GetChild(L"LTitle");
    const qmxmath::Rect2 before = ok->GetRectRender2D(0, 1);
    // The window moves its own controls by the change of its offset, as after a display
    // change, then the engine re-initialises.
    ok->AddPositionZ3D(-96.0f);
    title->AddPositionZ3D(-96.0f);
    const qmxmath::Vec3 moved = ok->GetPosition3D();
    const qmxmath::Rect2 titleMoved = title->GetRectRender2D(0, 1);
    EXPECT_EQ(form.ReInit(), 0);
    EXPECT_EQ(ok->GetPosition3D(), moved);
    EXPECT_EQ(title->GetRectRender2D(0, 1), titleMoved);
    // Screen y points down while z points up, so 96 lower in z is 96 more in y.
    EXPECT_FLOAT_EQ(ok->GetRectRender2D(0, 1).y0, before.y0 + 96.0f);
    EXPECT_EQ(form.ReInit(), 0);
    EXPECT_EQ(ok->GetPosition3D(), moved) << "a second ReInit moves nothing";
    // -150 - 96 = -246: hit testing uses the moved place too.
    h.Click(form, -100, -246);
    EXPECT_EQ(gOk, 1) << "and the click follows the button";
}

TEST_F(GUIFormTest, ReLoadTextsReadsEveryKeyAgain) {
    // Replaces the texts that the keys lead to, with the same sections and keys but other words.
    h.WriteTexts(
        "<Texts><Section Name='k_test'><Key Name='t_ok'>Да</Key>"
        "<Key Name='t_title'>Заголовок</Key></Section>"
        "<Section Name='k_other'><Key Name='t_other'>Другой</Key></Section></Texts>");
    // This control has no key, so reloading has nothing to read for it and must leave the text
    // alone.
    form.GetChild(L"LLiteral")->SetText(L"Set by the window");
    form.ReLoadTexts();
    EXPECT_EQ(form.GetChild(L"BOk")->GetText(), L"Да");
    EXPECT_EQ(form.GetChild(L"LTitle")->GetText(), L"Заголовок");
    EXPECT_EQ(form.GetChild(L"LOther")->GetText(), L"Другой");
    EXPECT_EQ(form.GetChild(L"LLiteral")->GetText(), L"Set by the window")
        << "a text without a key is the window's";
}

TEST_F(GUIFormTest, RenderDrawsPicturesAndTexts) {
    h.Device().ClearDraws();
    h.Render().GetTextRenderer().ClearRecord();
    form.Render();
    bool back = false;
    for (const auto& draw : h.Device().GetDraws()) {
        back = back || draw.what == L"back";
    }
    EXPECT_TRUE(back);
    std::vector<std::wstring> texts;
    for (const auto& text : h.Render().GetTextRenderer().GetRecord()) {
        texts.push_back(text.text);
        EXPECT_EQ(text.font, L"Main");
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Title"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"OK"), texts.end());
    // The control with the missing font did load as a child; it is just its text that is not
    // drawn.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), L"Hidden"), texts.end())
        << "an unknown font draws nothing";
    // The title is centred in its rectangle: 400 x 40 around (0, 170) in the design
    // space, that is x 440..840, y 290..330 on a 1280 x 960 screen.
    for (const auto& text : h.Render().GetTextRenderer().GetRecord()) {
        // The screen centre is (640, 480). In x that gives 640 - 200 = 440 and 640 + 200 = 840; in
        // y the centre is 480 - 170 = 310, and 20 either way gives 290 and 330.
        if (text.text == L"Title") {
            EXPECT_FLOAT_EQ(text.rect.x0, 440.0f);
            EXPECT_FLOAT_EQ(text.rect.y0, 290.0f);
            EXPECT_FLOAT_EQ(text.rect.x1, 840.0f);
            EXPECT_FLOAT_EQ(text.rect.y1, 330.0f);
        }
    }
    form.SetVisible(0);
    h.Device().ClearDraws();
    form.Render();
    EXPECT_TRUE(h.Device().GetDraws().empty());
}

TEST(GUIFormLoad, BadFilesFailWithAMessage) {
    GuiHarness h;
    struct Case {
        std::string content;  // null: no file
        const wchar_t* message;
    };
    // An empty file and one that breaks off inside a tag: neither can be parsed, and both are
    // reported with the same message as a file that is not there.
    const Case cases[] = {
        {"", L"Load form"},
        {"<Form><Button Name='A'", L"Load form"},
    };
    // One form object goes through the failing loads and is then loaded successfully below, so a
    // failure must leave it usable.
    qmxgame::CGUIForm form(&h.Core(), nullptr);
    qmxcore::CoreLog().ClearEntries();
    EXPECT_LT(form.Load(L"/no/such/form.xml", 9, 0), 0);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Load form /no/such/form.xml"));
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before Load reads it.
        std::ofstream(folder.Native("f.xml")) << c.content;
        // Cleared for each case, or a message from the case before would satisfy the check.
        qmxcore::CoreLog().ClearEntries();
        EXPECT_LT(form.Load(folder.Wide(L"f.xml").c_str(), 9, 0), 0) << c.content;
        EXPECT_TRUE(qmxcore::CoreLog().Contains(c.message)) << c.content;
    }
    // A window whose own reading fails fails the load.
    CTestWindow window(&h.Core(), nullptr);
    window.failProperty = true;
    EXPECT_LT(window.Load(h.Fixture("every_control_form.xml").c_str(), 9, 0), 0);
    // Missing pictures are logged; the control is still there.
    testing_support::TempFolder folder;
    std::ofstream(folder.Native("m.xml"))
        << "<F FileModel='/no/models.qmxm'><Button Name='B' Model='x' Width='10' Height='10'/></F>";
    qmxcore::CoreLog().ClearEntries();
    // A picture that cannot be loaded is not an error of the form: the result is still not
    // negative, and the control can be found by name.
    EXPECT_GE(form.Load(folder.Wide(L"m.xml").c_str(), 9, 0), 0);
    EXPECT_NE(form.GetChild(L"B"), nullptr);
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Load model x"));
}

TEST(GUIFormLoad, SceneFormsTakeTheScenesFiles) {
    GuiHarness h;
    testing_support::TempFolder folder;
    // The file names no model or click file of its own, so the names "b_ok" and "t_ok" have to be
    // looked up in the files passed to Load.
    std::ofstream(folder.Native("back_form.xml"))
        << "<Level><Button Name='Lever' Model='b_ok' Triangle='t_ok'/></Level>";
    qmxgame::CGUIForm form(&h.Core(), nullptr);
    const std::string models = std::string(LW_FIXTURES_DIR) + "/gui/gui_models.qmxm";
    const std::string clicks = std::string(LW_FIXTURES_DIR) + "/gui/gui_click.qmxt";
    ASSERT_GE(form.Load(folder.Wide(L"back_form.xml").c_str(), qmxcore::FromUtf8(models).c_str(),
                        qmxcore::FromUtf8(clicks).c_str(), L"", 0, 0),
              0);
    ASSERT_NE(form.GetChild(L"Lever"), nullptr);
    EXPECT_EQ(form.GetChild(L"Lever")->GetFirstNameModel(), L"b_ok");
    // The form keeps the model path that it was given by the caller.
    EXPECT_EQ(form.GetFileModel(), qmxcore::FromUtf8(models));
}
