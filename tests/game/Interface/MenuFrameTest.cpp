// The frame every menu window shares, on two windows built the way the game's windows are:
// one runs a registered command from its OK button, the other polls its OK button. Frames
// are stepped by the test at the main loop's cap of 0.05 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game.h"
#include "Interface/MenuFrame.h"
#include "InterfaceTestEngine.h"
#include "backend/null/ScriptedInput.h"
#include "qmxcore/InputSystem.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/ScriptFunctions.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace {

constexpr const wchar_t* kWindowFile = L"Data\\Interface\\SampleForm.xml";
// The step counts in the tests depend on this value: 13 opening steps are 0.65 s and 9 closing
// steps 0.45 s, so another step length needs other counts.
constexpr float kDt = 0.05f;

// A window whose OK button runs the command "SampleOk": it leaves for the game screen.
// Esc cancels and re-requests the current screen.
class CCommandWindow : public qmxgame::CGUIForm {
public:
    // The command is a plain function without an object, so the window publishes itself through
    // sWindow for OnOk to find. Keep one such window alive at a time: a second constructor takes
    // the command over, and either destructor clears the pointer for both.
    CCommandWindow(qmxgame::CGameCore* core, const SMenuFamily& family,
                   const wchar_t* dimmingFile = L"V_GP.qmxm")
        : CGUIForm(core, nullptr), frame(*this, family), dimming(dimmingFile) {
        sWindow = this;
        core->GetScriptFunctions()->AddCommand(L"SampleOk", &OnOk);
    }
    // The class does not unregister the command, so a null pointer is what keeps a later run of
    // OnOk off a destroyed window.
    ~CCommandWindow() override { sWindow = nullptr; }

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override {
        // The base result is what the caller gets back; a dimming model that fails to load does
        // not make the window's own load fail.
        const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
        if (frame.GetFamily().dimmed) {
            frame.LoadDimming(dimming);
        }
        // Leaves the loaded window invisible until a test calls Show().
        frame.StartHidden();
        return result;
    }
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override {
        // False means the frame was taken by the animation or by a visible pop-up. Returning here
        // skips both the button handling and the Esc check, which is how input gets lost during
        // those frames.
        if (!frame.BeginUpdate(dt, cursor)) {
            return 0;
        }
        // This call can run OnOk, and so start the closing, before the Esc check below in the same
        // frame.
        CGUIForm::Update(dt, cursor);
        if (frame.IsKeyPressed(qmxcore::kVkEscape)) {
            // Set before hiding because the end of the closing may copy the pending screen into
            // the request; a target left by an earlier action would otherwise be applied.
            PendingMenuState = ScreenState;
            frame.Hide();
        }
        return 0;
    }
    // Draw order decides what covers what: the dimming goes under the window and the pop-ups over
    // it.
    int Render() override {
        frame.RenderDimming();
        CGUIForm::Render();
        frame.RenderPopups();
        return 0;
    }

    static void OnOk() {
        if (sWindow != nullptr) {
            ++sWindow->oks;
            // Names just the target. RequestedState stays as it is until the closing animation has
            // ended.
            PendingMenuState = kScreenGame;
            sWindow->frame.Hide();
        }
    }

    CMenuFrame frame;
    // Kept from the constructor because the model is loaded later, in LoadProperty. The string is
    // not copied, so it has to outlive the load; the tests pass literals.
    const wchar_t* dimming;
    int oks = 0;
    static CCommandWindow* sWindow;
};
CCommandWindow* CCommandWindow::sWindow = nullptr;

// A notice that polls its OK button and closes on it or on Enter.
class CPollingWindow : public qmxgame::CGUIForm {
public:
    CPollingWindow(qmxgame::CGameCore* core, const SMenuFamily& family)
        : CGUIForm(core, nullptr), frame(*this, family) {}

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override {
        const int result = CGUIForm::LoadProperty(element, modelFile, flags, extra);
        // Looked up after the base load, which builds the window from its file. The result may be
        // null, and Update checks for that.
        ok = GetChild(L"BOk");
        frame.StartHidden();
        return result;
    }
    // Unlike the command window, this one does not call the form's own Update. It updates the
    // button alone and reads the event itself, so a click ends up in the counter here and not in a
    // command.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override {
        if (!frame.BeginUpdate(dt, cursor)) {
            return 0;
        }
        if (ok != nullptr) {
            // The button has to be updated first so that the event read below belongs to this
            // frame.
            ok->Update(dt, cursor);
            if ((ok->GetEvent() & qmxgame::GUI_EVENT_CLICK) != 0) {
                ++clicks;
                frame.Hide();
                // Leaves before the Enter check, so a click and Enter in one frame start a single
                // closing.
                return 0;
            }
        }
        if (frame.IsKeyPressed(qmxcore::kVkReturn)) {
            frame.Hide();
        }
        return 0;
    }

    CMenuFrame frame;
    qmxgame::CGUIBaseObject* ok = nullptr;
    int clicks = 0;
};

// Holds a demo engine, a cursor and scripted input, and sets the global menu state to known values
// before a test. The helpers below step the engine by hand, so a test decides exactly how many
// frames pass.
class MenuFrameTest : public ::testing::Test {
protected:
    MenuFrameTest() : cursor(&engine.core) {
        input = qmxnull::GetScriptedInput(engine.core.GetInputSystem());
        ScreenState = RequestedState = PendingMenuState = kScreenMainMenu;
        ExitMenuShown = 0;
    }
    // These globals outlive the fixture, so they are put to fixed values for whichever test runs
    // next.
    ~MenuFrameTest() override {
        ScreenState = RequestedState = kScreenLoading;
        PendingMenuState = kScreenMainMenu;
        ExitMenuShown = 0;
    }

    // One frame; the mouse rests on the sample window's OK button (design (-150, -220)).
    void Frame(qmxgame::CGUIForm& window) {
        // Design coordinates start at the screen centre with y pointing up, while the mouse counts
        // from the top left with y down. With the centre at (512, 384), design (-150, -220)
        // becomes (362, 604).
        input->MoveMouse(512 - 150, 384 + 220);
        // The order matters: the input system takes in the scripted events, the cursor reads them,
        // and the window then sees the cursor of this same frame.
        engine.core.GetInputSystem()->Update();
        cursor.Update(kDt);
        window.Update(kDt, &cursor);
    }
    // Press in one frame, release in the next.
    void Click(qmxgame::CGUIForm& window) {
        input->PressButton(0);
        Frame(window);
        input->ReleaseButton(0);
        Frame(window);
    }
    // Like Click, this takes two frames, so 0.1 s of any running animation passes.
    void Key(qmxgame::CGUIForm& window, int key) {
        input->PressKey(key);
        Frame(window);
        input->ReleaseKey(key);
        Frame(window);
    }
    // Frames until the frame is idle; the count.
    int RunAnimation(qmxgame::CGUIForm& window, const CMenuFrame& frame) {
        int steps = 0;
        // The limit turns an animation that does not end into a wrong count of 100 instead of a
        // hung test.
        while (frame.IsAnimating() && steps < 100) {
            Frame(window);
            ++steps;
        }
        return steps;
    }

    // Must stay declared before the cursor: members are constructed in declaration order, and the
    // cursor is given the engine's core.
    interface_test::CDemoEngine engine{interface_test::SourceRoot()};
    qmxgame::CMouseCursor cursor;
    qmxnull::CScriptedInput* input = nullptr;
};

struct SFamilyCase {
    const char* name;
    const SMenuFamily* family;
};

// Stores addresses and reads no family here, so the table does not depend on the families having
// been initialised before it.
const std::vector<SFamilyCase> kFamilies = {
    {"ok pop-up", &MenuFamily::OkPopup},
    {"warning", &MenuFamily::Warning},
    {"play", &MenuFamily::Play},
    {"difficulty", &MenuFamily::Difficulty},
    {"exit", &MenuFamily::Exit},
    {"pause", &MenuFamily::Pause},
    {"profile", &MenuFamily::Profile},
    {"profile notice", &MenuFamily::ProfileNotice},
    {"options from the menu", &MenuFamily::OptionsFromMenu},
    {"options from the game", &MenuFamily::OptionsFromGame},
};

// Compares exactly, without a tolerance: a window at rest must have the table's own values, not an
// interpolated result close to them.
void ExpectPosition(const qmxgame::CGUIForm& window, const qmxmath::Vec3& at) {
    const qmxmath::Vec3 p = window.GetPosition3D();
    EXPECT_EQ(p.x, at.x);
    EXPECT_EQ(p.y, at.y);
    EXPECT_EQ(p.z, at.z);
}

}  // namespace

TEST(MenuEase, RisesFromZeroToOneOverPi) {
    EXPECT_EQ(MenuEase(0.0f), 0.0f);
    // A small tolerance is needed because the float constants are only near pi and its half. A
    // curve such as (1 - cos x) / 2 meets these points and gives about 0.23 at 1 and 0.71 at 2.
    EXPECT_NEAR(MenuEase(kMenuHalfPi), 0.5f, 1e-6f);
    EXPECT_NEAR(MenuEase(kMenuPi), 1.0f, 1e-6f);
    EXPECT_LT(MenuEase(1.0f), MenuEase(2.0f));
    EXPECT_EQ(kMenuPi, 3.1415927f);
    EXPECT_EQ(kMenuHalfPi, 1.5707964f);
}

// Every family of the table: 13 opening and 9 closing steps at 0.05 s, each ending on the
// exact end pose, and what the end of the closing does.
TEST_F(MenuFrameTest, EveryFamilyOpensAndClosesOnTime) {
    for (const SFamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.name);
        const SMenuFamily& family = *c.family;
        CCommandWindow window(&engine.core, family);
        ASSERT_GE(window.Load(kWindowFile, 9, 0), 0);
        EXPECT_EQ(window.GetVisible(), 0) << "loaded hidden";
        EXPECT_EQ(window.frame.GetDimming() != nullptr, family.dimmed);
        // The values are chosen so that each effect of the closing shows: the request can change
        // from main menu to credits, and the exit menu flag from 1 to 0. A family without the
        // matching bit must leave them alone.
        RequestedState = ScreenState = kScreenMainMenu;
        ExitMenuShown = 1;
        PendingMenuState = kScreenCredits;

        window.frame.Show();
        EXPECT_EQ(window.GetVisible(), 1);
        EXPECT_EQ(window.GetAlpha(), 0.0f) << "the start pose at once";
        if (family.motion != EMenuMotion::AlphaOnly) {
            EXPECT_FLOAT_EQ(window.GetScale().x, 0.2f);
        }
        if (family.motion == EMenuMotion::Slide) {
            ExpectPosition(window, family.start);
        }
        // Twelve steps reach 0.60 s and the thirteenth 0.65 s, so the opening has to end within
        // that last step.
        EXPECT_EQ(RunAnimation(window, window.frame), 13);
        EXPECT_EQ(window.GetAlpha(), 1.0f);
        // Checked for all motions, including AlphaOnly, whose scale is not checked at the start.
        EXPECT_EQ(window.GetScale().x, 1.0f);
        EXPECT_EQ(window.GetScale().z, 1.0f);
        if (family.motion == EMenuMotion::Slide) {
            ExpectPosition(window, family.open);
        }
        if (family.dimmed) {
            // The layer stops at 0.7 while the window itself reaches 1, so the scene behind stays
            // partly visible.
            EXPECT_FLOAT_EQ(window.frame.GetDimming()->GetAlpha(), 0.7f);
        }

        window.frame.Hide();
        EXPECT_EQ(RunAnimation(window, window.frame), 9);
        EXPECT_EQ(window.GetAlpha(), 0.0f);
        if (family.motion != EMenuMotion::AlphaOnly) {
            EXPECT_EQ(window.GetScale().x, family.closeScale);
            EXPECT_EQ(window.GetScale().z, family.closeScale);
        }
        if (family.motion == EMenuMotion::Slide) {
            ExpectPosition(window, family.end);
        }
        if (family.dimmed) {
            EXPECT_EQ(window.frame.GetDimming()->GetAlpha(), 0.0f);
        }
        const unsigned end = family.atCloseEnd;
        // A family without the hide bit remains flagged visible although its alpha is now 0.
        EXPECT_EQ(window.GetVisible(), (end & kMenuCloseHide) != 0 ? 0 : 1);
        EXPECT_EQ(RequestedState,
                  (end & kMenuClosePending) != 0 ? kScreenCredits : kScreenMainMenu);
        EXPECT_EQ(ExitMenuShown, (end & kMenuCloseExitMenuOff) != 0 ? 0 : 1);
    }
}

TEST_F(MenuFrameTest, InputDuringTheAnimationIsLost) {
    struct SInput {
        const char* what;
        bool click;  // else the window's key
    };
    for (const SInput& in : {SInput{"click", true}, SInput{"key", false}}) {
        SCOPED_TRACE(in.what);
        CCommandWindow commands(&engine.core, MenuFamily::Warning);
        CPollingWindow polling(&engine.core, MenuFamily::OkPopup);
        ASSERT_GE(commands.Load(kWindowFile, 9, 0), 0);
        ASSERT_GE(polling.Load(kWindowFile, 9, 0), 0);
        // The casts give both list elements one type; without them the braced list has two pointer
        // types and the loop does not compile.
        for (qmxgame::CGUIForm* window : {static_cast<qmxgame::CGUIForm*>(&commands),
                                          static_cast<qmxgame::CGUIForm*>(&polling)}) {
            // The base form has no frame member, so the window's address selects the matching
            // frame, and below it the key that window reacts to.
            CMenuFrame& frame = window == &commands ? commands.frame : polling.frame;
            const int key = window == &commands ? qmxcore::kVkEscape : qmxcore::kVkReturn;
            frame.Show();
            if (in.click) {
                Click(*window);
            } else {
                Key(*window, key);
            }
            // Click and Key take two frames of the thirteen, so the opening is still running
            // whether or not the input was noticed.
            EXPECT_EQ(frame.GetState(), CMenuFrame::kOpening) << "lost";
            RunAnimation(*window, frame);
            ASSERT_EQ(frame.GetState(), CMenuFrame::kIdle);
            if (in.click) {
                Click(*window);
            } else {
                Key(*window, key);
            }
            EXPECT_EQ(frame.GetState(), CMenuFrame::kClosing) << "the same input acts";
        }
        // One and not two shows that the click made during the opening was not kept for later. The
        // polling window was clicked as well, so its button must not have run the command either.
        // Keys close a window without touching these counters.
        EXPECT_EQ(commands.oks, in.click ? 1 : 0);
        EXPECT_EQ(polling.clicks, in.click ? 1 : 0);
    }
}

TEST_F(MenuFrameTest, ScreenChangeWaitsForTheClosing) {
    CCommandWindow window(&engine.core, MenuFamily::Warning);
    ASSERT_GE(window.Load(kWindowFile, 9, 0), 0);
    window.frame.Show();
    RunAnimation(window, window.frame);
    // The command runs in the release frame, so the closing frames counted below start after this
    // call.
    Click(window);
    ASSERT_EQ(window.oks, 1);
    EXPECT_EQ(PendingMenuState, kScreenGame);
    int frames = 0;
    while (window.frame.IsAnimating()) {
        EXPECT_EQ(RequestedState, kScreenMainMenu) << "not before the closing ends";
        // A second press while closing changes nothing.
        PendingMenuState = kScreenGame;
        const float clock = window.frame.GetClock();
        if (frames == 2) {
            Click(window);
            Key(window, qmxcore::kVkEscape);
            EXPECT_GT(window.frame.GetClock(), clock) << "the closing was not restarted";
            // Click and Key have stepped two frames each. The count therefore goes 0, 1, 2, then
            // 6, 7, 8 and 9, the same nine steps as an undisturbed closing.
            frames += 4;
        } else {
            Frame(window);
            ++frames;
        }
    }
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(window.oks, 1);
    EXPECT_EQ(RequestedState, kScreenGame);
    EXPECT_EQ(window.GetVisible(), 0);
}

TEST_F(MenuFrameTest, ShowAndHideRestartTheClock) {
    CPollingWindow window(&engine.core, MenuFamily::OkPopup);
    ASSERT_GE(window.Load(kWindowFile, 9, 0), 0);
    window.frame.Show();
    RunAnimation(window, window.frame);
    window.frame.Hide();
    // Four of the nine closing steps leave the window partly faded, which the two asserts confirm
    // before the interruption.
    for (int i = 0; i < 4; ++i) {
        Frame(window);
    }
    ASSERT_GT(window.GetAlpha(), 0.0f);
    ASSERT_LT(window.GetAlpha(), 1.0f);
    // Show while closing: the opening starts again from alpha 0.
    window.frame.Show();
    EXPECT_EQ(window.frame.GetState(), CMenuFrame::kOpening);
    EXPECT_EQ(window.frame.GetClock(), 0.0f);
    EXPECT_EQ(window.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(window.GetScale().x, 0.2f);
    EXPECT_EQ(RunAnimation(window, window.frame), 13);
    // Hide while opening: the closing starts from the open pose.
    window.frame.Show();
    Frame(window);
    Frame(window);
    window.frame.Hide();
    // A zero step applies the pose for the start of the closing without moving the clock, so the
    // full nine steps still follow. Alpha 1 shows that the closing does not continue from the
    // half-opened pose.
    window.frame.UpdateAnimation(0.0f);
    EXPECT_EQ(window.GetAlpha(), 1.0f);
    EXPECT_EQ(window.GetScale().x, 1.0f);
    EXPECT_EQ(RunAnimation(window, window.frame), 9);
    EXPECT_EQ(window.GetVisible(), 0);
    // Any other state settles at idle.
    window.frame.UpdateAnimation(kDt);
    EXPECT_EQ(window.frame.GetState(), CMenuFrame::kIdle);
}

TEST_F(MenuFrameTest, DimmedWindowWithoutItsModelKeepsTheTiming) {
    CCommandWindow window(&engine.core, MenuFamily::Exit, L"no_such_model.qmxm");
    ASSERT_GE(window.Load(kWindowFile, 9, 0), 0);
    // The failed load leaves no layer, yet the window loads, animates and renders, so the frame
    // has to cope with a null dimming.
    EXPECT_EQ(window.frame.GetDimming(), nullptr);
    window.frame.Show();
    EXPECT_EQ(RunAnimation(window, window.frame), 13);
    window.frame.Hide();
    EXPECT_EQ(RunAnimation(window, window.frame), 9);
    window.Render();
    // The windows that log the failure keep the layer and go on.
    EXPECT_EQ(window.frame.LoadDimming(L"no_such_model.qmxm", true), 0);
    ASSERT_NE(window.frame.GetDimming(), nullptr);
    EXPECT_FALSE(window.frame.GetDimming()->IsLoaded());
    window.frame.Show();
    EXPECT_EQ(RunAnimation(window, window.frame), 13);
}

TEST_F(MenuFrameTest, DimmingIsDrawnUnderTheWindow) {
    CCommandWindow window(&engine.core, MenuFamily::Warning);
    ASSERT_GE(window.Load(kWindowFile, 9, 0), 0);
    ASSERT_NE(window.frame.GetDimming(), nullptr);
    window.frame.Show();
    RunAnimation(window, window.frame);
    // Drops what was recorded earlier, so the first entry below is the first thing this Render
    // drew.
    engine.Device().ClearDraws();
    window.Render();
    const auto& draws = engine.Device().GetDraws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.front().what, L"Alpha_ekran");
    EXPECT_FLOAT_EQ(draws.front().alpha, 0.7f);
}

TEST_F(MenuFrameTest, VisiblePopUpTakesTheUpdate) {
    CCommandWindow window(&engine.core, MenuFamily::Pause);
    CPollingWindow popup(&engine.core, MenuFamily::OkPopup);
    ASSERT_GE(window.Load(kWindowFile, 9, 0), 0);
    ASSERT_GE(popup.Load(kWindowFile, 9, 0), 0);
    window.frame.AddPopup(&popup);
    window.frame.Show();
    RunAnimation(window, window.frame);
    popup.frame.Show();
    // The pop-up opens on the window's frames; the window's own keys are not read.
    EXPECT_EQ(RunAnimation(window, popup.frame), 13);
    // Esc is the window's key and the pop-up reads Enter, so neither may react.
    Key(window, qmxcore::kVkEscape);
    EXPECT_EQ(window.frame.GetState(), CMenuFrame::kIdle);
    engine.Device().ClearDraws();
    window.Render();
    int backs = 0;
    for (const auto& draw : engine.Device().GetDraws()) {
        // Both windows come from the same file and draw this item once each, hence the expected
        // two.
        backs += draw.what == L"sample_back" ? 1 : 0;
    }
    EXPECT_EQ(backs, 2) << "the pop-up is drawn after the window";
    // The same file also puts both OK buttons at the same spot, so the mouse is over both and only
    // the routing decides which one gets the click.
    Click(window);
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(window.oks, 0) << "the click went to the pop-up";
    RunAnimation(window, popup.frame);
    EXPECT_EQ(popup.GetVisible(), 0);
    // Closed: the window has its update back.
    Key(window, qmxcore::kVkEscape);
    EXPECT_EQ(window.frame.GetState(), CMenuFrame::kClosing);
}

TEST_F(MenuFrameTest, OpeningAndClosingPlayTheWindowSounds) {
    qmxsound::CSoundSystem* sounds = engine.core.GetSoundSystem();
    // Sounds need a running sound system and a loaded list; the asserts stop the test here, since
    // the checks below would mean nothing without them.
    ASSERT_EQ(sounds->Init(), 0);
    ASSERT_TRUE(sounds->Load(L"DataLoc\\Sounds\\Sounds.xml"));
    CPollingWindow window(&engine.core, MenuFamily::OkPopup);
    ASSERT_GE(window.Load(kWindowFile, 9, 0), 0);
    window.frame.Show();
    // Checked before any frame is stepped: the sound has to start in Show() itself, and likewise
    // in Hide() below.
    EXPECT_TRUE(sounds->IsPlaying(L"I_Otkrytie_okna"));
    EXPECT_FALSE(sounds->IsPlaying(L"I_Zakrytie_okna"));
    RunAnimation(window, window.frame);
    window.frame.Hide();
    EXPECT_TRUE(sounds->IsPlaying(L"I_Zakrytie_okna"));
}
