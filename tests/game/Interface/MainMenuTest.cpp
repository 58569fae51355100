// The main menu on its demo files: the start screen, the intro on a driven clock with scripted
// clicks, the buttons' commands, the pop-ups over it, the wide-screen offset and missing files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Interface/BonusDisableMenu.h"
#include "Interface/ExtrasMenuExt.h"
#include "Interface/MainMenu.h"
#include "Interface/NoSoundMenu.h"
#include "Interface/PlayMenu.h"
#include "Interface/UserDestroyMenu.h"
#include "Interface/WarningMenu.h"
#include "Interface/WinMenu.h"
#include "MenuWindowHarness.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "ParticleEngine/ParticleEffect.h"
#include "ParticleEngine/ParticleStateManager.h"
#include "qmxcore/Random.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/Timer.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxsound/SoundSystem.h"
#include "qmxxml/XmlUpper.h"

namespace {

namespace fs = std::filesystem;
using interface_test::CDemoEngine;
using interface_test::MenuWindowTest;
using interface_test::SourceRoot;

// Length of the intro clip, 11.7 s. The times the tests check are offsets from it: the loop part
// from 3 s before the end, ambience and music from 0.5 s before it, the buttons' fade from 1 s
// after it.
constexpr float kL = CMainMenu::kIntroLength;
// Frame time of a normal step, 20 frames to the second. Checks on times allow for one such step
// where the exact moment falls between two frames.
constexpr float kStep = 0.05f;

const wchar_t* const kAmbientLoops[] = {L"AS_Wind_in_MM", L"AS_Noise_MM", L"AS_Tcepi_MM"};

// The menu with the pop-ups it routes to, as the game controller sets them up.
class MainMenuTest : public MenuWindowTest {
protected:
    // The engine's data comes first: the emitters and the sounds are loaded before the windows
    // that use them. Checks here are EXPECT, since a constructor can't hold an ASSERT, which
    // returns a value.
    MainMenuTest() {
        engine.core.SetClock(&clock);
        EXPECT_TRUE(engine.core.GetParticleStateManager()->Load(L"Data\\Particles\\Emiters.xml"));
        sounds = engine.core.GetSoundSystem();
        sounds->Init();
        sounds->Load(L"DataLoc\\Sounds\\Sounds.xml");
        Load(play, L"Data\\Interface\\PlayMenu.xml");
        Load(warning, L"Data\\Interface\\WarningMenu.xml");
        Load(win, L"Data\\Interface\\WinMenu.xml");
        Load(destroy, L"Data\\Interface\\UserDestroyMenu.xml");
        Load(noSound, L"Data\\Interface\\NoSound.xml");
        Load(bonus, L"Data\\Interface\\BonusDisable.xml");
        // The menu isn't handed its pop-ups; it reaches them through these globals.
        PlayMenu = &play;
        WarningMenu = &warning;
        WinMenu = &win;
        UserDestroyMenu = &destroy;
        NoSoundMenu = &noSound;
        BonusDisableMenu = &bonus;
        // Set without loading its file, unlike the others. The test that clicks inside the extras
        // loads it itself.
        ExtrasMenuExt = &extras;
        MainMenu = &menu;
        QuitRequest = 0;
        // A fixed seed makes the random glint times the same in each run.
        qmxcore::SeedRandom(7);
    }
    // Runs before the windows are destroyed, so they go with the globals already null. The clock
    // is a member here while the engine belongs to the base fixture and outlives it, so the engine
    // must let go of the clock now.
    ~MainMenuTest() override {
        MainMenu = nullptr;
        PlayMenu = nullptr;
        WarningMenu = nullptr;
        WinMenu = nullptr;
        UserDestroyMenu = nullptr;
        NoSoundMenu = nullptr;
        BonusDisableMenu = nullptr;
        ExtrasMenuExt = nullptr;
        QuitRequest = 0;
        engine.core.SetClock(nullptr);
    }

    // Loads the menu as the controller does: right after it, the player's name.
    void LoadMenu(uint32_t flags = 9) {
        // The result is kept for the test that checks it; the others go by what the menu shows.
        loadResult = menu.Load(L"Data\\Interface\\MainMenu.xml", flags, 0);
        menu.RefreshUserName();
    }
    // What the controller does when loading ends.
    void AfterLoading() {
        // The order is the controller's: Enter opens the pop-ups that are due, ResetIntro goes
        // back to the start screen, and an update with no time and no cursor prepares the first
        // frame without moving a clock.
        menu.Enter();
        menu.ResetIntro();
        menu.UpdateIntro(0.0f, nullptr);
    }
    // One frame of the main-menu state: the intro, then the menu's update.
    int Step(float dt = kStep) {
        // The engine's clock moves by the same dt that the menu is given, so sounds and effects
        // timed by the engine keep in step with the intro.
        clock.Advance(dt);
        engine.core.GetInputSystem()->Update();
        cursor.Update(dt);
        // The result says whether the intro still holds the screen: 1 up to 8.7 s of the clip, 0
        // once its loop part has begun.
        const int running = menu.UpdateIntro(dt, &cursor);
        menu.Update(dt, &cursor);
        return running;
    }
    // The left button goes down in one frame and up in the next.
    void ClickAnywhere(float dt = kStep) {
        // The press and the release are separate steps, so a click takes 2 * dt, 0.1 s by default.
        input->PressButton(0);
        Step(dt);
        input->ReleaseButton(0);
        Step(dt);
    }
    // Past the start screen: clicked after 0.5 s, the fade run out; the intro clock at 0.
    void PastStartScreen() {
        // The start screen takes a click only after more than half a second, so the loop has to
        // pass 0.5 and not just reach it.
        while (menu.GetStartClock() <= 0.5f)
            Step();
        ClickAnywhere();
        // Phase 1 is the waiting start screen, 2 its fade and 0 the intro itself.
        while (menu.GetIntroPhase() != 0)
            Step();
    }
    // A running intro with a player, skipped to the menu.
    void ToMenu() {
        PastStartScreen();
        // Set only now, because the clip can't be skipped without a player. Tests that need a menu
        // without one clear the name afterwards.
        CurrentUser.Name = L"Mara";
        ClickAnywhere();
        // The skip lands within the fade of the buttons, so some more steps are needed until they
        // are fully shown.
        while (menu.GetMenuAlpha() < 1.0f)
            Step();
    }
    // Names come in the order of drawing, which the tests on layers rely on: what is later in the
    // list lies on top.
    std::vector<std::wstring> DrawnNames() {
        std::vector<std::wstring> names;
        for (const auto& draw : engine.Device().GetDraws())
            names.push_back(draw.what);
        return names;
    }
    // Counts whole names only; a longer name that contains this one isn't counted.
    int CountDrawn(const std::wstring& name) {
        const auto names = DrawnNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    qmxcore::CManualClock clock;
    // Belongs to the engine's core; this is only a shortcut to it.
    qmxsound::CSoundSystem* sounds = nullptr;
    CPlayMenu play{&engine.core, nullptr};
    CWarningMenu warning{&engine.core, nullptr};
    CWinMenu win{&engine.core, nullptr};
    CUserDestroyMenu destroy{&engine.core, nullptr};
    CNoSoundMenu noSound{&engine.core, nullptr};
    CBonusDisableMenu bonus{&engine.core, nullptr};
    CExtrasMenuExt extras{&engine.core, nullptr};
    // Declared after the pop-ups, so it is destroyed before them.
    CMainMenu menu{&engine.core, nullptr};
    // Starts as a failure, so a test that forgot LoadMenu can't read it as success.
    int loadResult = -1;
};

TEST_F(MainMenuTest, LoadBuildsTheMenuWithInterfaceFlagsWhateverIsPassed) {
    // Passes 0 on purpose: the menu must still end up with flags 11.
    LoadMenu(0);
    EXPECT_EQ(loadResult, 0) << "the form's result";
    EXPECT_EQ(menu.GetLoadFlags(), 11u);
    for (int i = 0; i < kMmModelCount; ++i)
        EXPECT_NE(menu.GetMenuModel(static_cast<EMainMenuModel>(i)), nullptr) << i;
    EXPECT_EQ(menu.GetMenuModel(kMmLogoGlint)->GetRender2D(), 0);
    ASSERT_NE(menu.GetVideo(), nullptr);
    EXPECT_EQ(menu.GetVideo()->GetRender2D(), 0);
    EXPECT_EQ(menu.GetVideo()->GetWidth(), 1280.0f);
    EXPECT_EQ(menu.GetAnim().CountListopad(), 2);
    EXPECT_EQ(menu.GetAnim().CountLuchi(), 3);
    for (int i = 0; i < kMmAmbientCount; ++i)
        EXPECT_NE(menu.GetAmbientEffect(static_cast<EMainMenuAmbient>(i)), nullptr) << i;
    for (int i = 0; i < kMmButtonEffectCount; ++i)
        EXPECT_NE(menu.GetButtonEffect(static_cast<EMainMenuButtonEffect>(i)), nullptr) << i;
    EXPECT_NE(menu.GetLineTexture(), nullptr);

    qmxgame::CGUIBaseObject* guide = menu.GetChild(L"B_guide");
    ASSERT_NE(guide, nullptr);
    // The guide button is off straight after loading, while the one for more games is looked at
    // after Enter has run.
    EXPECT_EQ(guide->GetVisible(), 0);
    EXPECT_EQ(guide->GetEnable(), 0);
    AfterLoading();
    qmxgame::CGUIBaseObject* moreGames = menu.GetChild(L"B_moregames");
    ASSERT_NE(moreGames, nullptr);
    EXPECT_EQ(moreGames->GetVisible(), 0);
    EXPECT_EQ(moreGames->GetEnable(), 0);
    EXPECT_EQ(menu.GetIntroPhase(), 1);
    // The timer starts above 1, and the glint is drawn only below that, so the menu opens without
    // one.
    EXPECT_EQ(menu.GetGlintTimer(), 1.5f);
}

TEST_F(MainMenuTest, PlayerNameAndGreeting) {
    LoadMenu();
    const struct {
        const wchar_t* name;
        int greeting;
    } cases[] = {{L"", 0}, {L"Mara", 1}};
    // With an empty name the field is empty and the greeting is hidden; any name brings it back.
    for (const auto& c : cases) {
        CurrentUser.Name = c.name;
        menu.RefreshUserName();
        EXPECT_EQ(menu.GetChild(L"NameUser")->GetText(), c.name);
        EXPECT_EQ(menu.GetChild(L"Privet")->GetVisible(), c.greeting);
    }
    // The name changes without a call of RefreshUserName, so only ReLoadTexts can have put it into
    // the field.
    CurrentUser.Name = L"Ilse";
    menu.ReLoadTexts();
    EXPECT_EQ(menu.GetChild(L"NameUser")->GetText(), L"Ilse") << "a language change re-reads it";
}

TEST_F(MainMenuTest, StartScreenWaitsHalfASecondThenStartsTheClipAndFadesOut) {
    LoadMenu();
    AfterLoading();
    // This click ends 0.1 s after the start screen appeared, too early to count.
    ClickAnywhere();
    EXPECT_EQ(menu.GetIntroPhase(), 1) << "a click within 0.5 s is ignored";
    EXPECT_FALSE(sounds->IsPlaying(L"V_MM"));
    while (menu.GetStartClock() <= 0.5f)
        Step();
    // Only the press is sent before the checks: the clip starts when the button goes down, not
    // when it comes up.
    input->PressButton(0);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(menu.GetIntroPhase(), 2);
    EXPECT_TRUE(sounds->IsPlaying(L"V_MM"));
    EXPECT_FALSE(menu.GetVideo()->IsStopped());
    input->ReleaseButton(0);
    Step();
    EXPECT_EQ(menu.GetFadeClock(), 0.0f) << "the step after the start runs with dt 0";
    int frames = 0;
    // The frame limit ends the loop if the fade never does; the check of the phase then fails.
    while (menu.GetIntroPhase() == 2 && frames < 100) {
        Step();
        ++frames;
    }
    EXPECT_EQ(menu.GetIntroPhase(), 0);
    // One step over the second is allowed because the end is noticed on a whole frame: at most 21
    // frames of 0.05 s, 1.05 s. The last term is for rounding.
    EXPECT_LE(frames * kStep, 1.0f + kStep + 1e-4f) << "faded out within a second";
    // Anything above one step would mean that time of the fade was counted into the intro.
    EXPECT_LE(menu.GetIntroClock(), kStep) << "the intro clock counts from the end of the fade";
}

// Runs the clip to 15 s without a click after the start, so each event has to come from the intro
// clock alone. Every step compares the state with the time the clock shows after it.
TEST_F(MainMenuTest, IntroTimelineOnADrivenClock) {
    LoadMenu();
    AfterLoading();
    PastStartScreen();
    bool effectsSeen = false;
    while (menu.GetIntroClock() < 15.0f) {
        // The values before the step are kept to tell a step that lies wholly in the loop part
        // from the one that crosses into it.
        const float before = menu.GetIntroClock();
        const float glintBefore = menu.GetGlintTimer();
        const int running = Step();
        const float c = menu.GetIntroClock();
        SCOPED_TRACE(c);
        const bool ambience = sounds->IsPlaying(L"AS_Wind_in_MM");
        // Compared as a condition on both sides, so a sound that starts too early fails as well as
        // one that starts late.
        EXPECT_EQ(ambience, c > kL - 0.5f) << "ambience from 11.2 s";
        EXPECT_EQ(sounds->IsPlaying(L"MainMenu"), c > kL - 0.5f) << "music from 11.2 s";
        for (const wchar_t* loop : kAmbientLoops)
            EXPECT_EQ(sounds->IsPlaying(loop), ambience) << qmxcore::ToUtf8(loop);
        EXPECT_EQ(menu.GetVideo()->IsStopped(), c > kL) << "the clip stops at 11.7 s";
        EXPECT_EQ(running, c <= kL - 3.0f ? 1 : 0) << "the loop part from 8.7 s";
        if (c <= kL - 3.0f) {
            // An exact comparison: up to 8.7 s the timer must not have moved at all.
            EXPECT_EQ(menu.GetGlintTimer(), glintBefore) << "effects still";
        } else if (before > kL - 3.0f) {
            // The step that crosses 8.7 s is left out, as only part of it belongs to the loop.
            // Later steps need to move the timer at least once.
            effectsSeen = effectsSeen || menu.GetGlintTimer() != glintBefore;
        }
        // The buttons stay invisible up to 12.7 s and are fully shown from 14.2 s. The fade
        // between the two isn't checked here.
        if (c <= kL + 1.0f) {
            EXPECT_EQ(menu.GetMenuAlpha(), 0.0f);
        }
        if (c >= kL + 2.5f) {
            EXPECT_EQ(menu.GetMenuAlpha(), 1.0f);
        }
    }
    EXPECT_TRUE(effectsSeen);
    EXPECT_GT(menu.GetButtonEffect(kMmPlayEffect)->GetTime(), 0.0f) << "button effects run";
}

TEST_F(MainMenuTest, OnlyAPlayerCanSkipTheClipAndTheSkipStartsTheAmbienceAtOnce) {
    LoadMenu();
    // The same menu goes through both cases, first without a player, so the second also shows that
    // ResetIntro starts a used intro afresh.
    for (const bool player : {false, true}) {
        SCOPED_TRACE(player);
        // The first case leaves the clip's sound running, and the second must start in silence.
        sounds->StopAll();
        CurrentUser.Name = player ? L"Mara" : L"";
        AfterLoading();
        PastStartScreen();
        // Twenty steps are one second, well before the ambience at 11.2 s, so a sound heard after
        // the click can only come from the skip.
        for (int i = 0; i < 20; ++i)
            Step();
        // Looked at after the press and before the release is read: the skip happens as the button
        // goes down.
        input->PressButton(0);
        Step();
        input->ReleaseButton(0);
        if (!player) {
            // The click changed nothing: the clock is only a little past one second and the clip
            // goes on.
            EXPECT_LT(menu.GetIntroClock(), 2.0f);
            EXPECT_FALSE(sounds->IsPlaying(L"MainMenu"));
            EXPECT_FALSE(menu.GetVideo()->IsStopped());
            continue;
        }
        EXPECT_NEAR(menu.GetIntroClock(), kL + 2.0f, 1e-3f) << "12.7 s and one more second";
        // The skip goes past both start points of the ambience in one go, so the stage must be at
        // its end and all loops running.
        EXPECT_EQ(menu.GetAmbienceStage(), 2);
        for (const wchar_t* loop : kAmbientLoops)
            EXPECT_TRUE(sounds->IsPlaying(loop)) << qmxcore::ToUtf8(loop);
        EXPECT_TRUE(sounds->IsPlaying(L"MainMenu"));
        EXPECT_TRUE(menu.GetVideo()->IsStopped());
        // 13.7 s lies between the start of the fade at 12.7 s and its end at 14.2 s.
        EXPECT_GT(menu.GetMenuAlpha(), 0.0f);
    }
}

TEST_F(MainMenuTest, GlintTimerRestartsBetweenOneAndTwoPointTwo) {
    LoadMenu();
    CurrentUser.Name = L"Mara";
    AfterLoading();
    ToMenu();
    int restarts = 0;
    for (int i = 0; i < 4000; ++i) {
        const float before = menu.GetGlintTimer();
        Step(0.1f);
        const float after = menu.GetGlintTimer();
        // The timer only counts down, so a higher value means that it was set anew in this step.
        if (after > before) {
            ++restarts;
            EXPECT_GE(after, 1.0f);
            EXPECT_LE(after, 2.2f);
        } else {
            // A step of 0.1 s takes 0.02 off the timer, a fifth of the time passed.
            EXPECT_NEAR(before - after, 0.02f, 1e-5f);
        }
    }
    // From 2.2 down to zero takes 110 steps of 0.02, so 4000 steps hold about 36 restarts even if
    // each were the longest. Asking for 20 leaves a margin.
    EXPECT_GT(restarts, 20);
}

TEST_F(MainMenuTest, GlintIsDrawnThreeTimesWithTheLineWhileItsTimerIsBelowOne) {
    LoadMenu();
    CurrentUser.Name = L"Mara";
    AfterLoading();
    ToMenu();
    // A fresh timer is at least 1, so the glint has to be waited for. The longer step only
    // shortens the wait.
    while (menu.GetGlintTimer() >= 1.0f)
        Step(0.1f);
    engine.Device().ClearDraws();
    menu.Render();
    EXPECT_EQ(CountDrawn(L"S_logo2BlikCE"), 3);
    // The timer goes back above 1 only by its restart, so this runs through the rest of the glint
    // and into the next pause.
    while (menu.GetGlintTimer() < 1.0f)
        Step(0.1f);
    engine.Device().ClearDraws();
    menu.Render();
    EXPECT_EQ(CountDrawn(L"S_logo2BlikCE"), 0);
}

TEST_F(MainMenuTest, StartScreenIsDrawnOverTheMenuUntilItHasFaded) {
    LoadMenu();
    AfterLoading();
    Step();  // the prompt starts to fade in
    qmxcore::CRenderSystem& render = *engine.core.GetRenderSystem();
    std::vector<std::wstring> names;
    // Renders one frame into an empty record and refreshes names, which at() searches; at() is
    // only good for the last frame drawn.
    const auto drawn = [&] {
        engine.Device().ClearDraws();
        menu.Render();
        names = DrawnNames();
    };
    // Index of the first draw of a name. A name that wasn't drawn gives the size of the list,
    // which is past every real index.
    const auto at = [&](const wchar_t* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    // Every draw sent: the menu first, the start screen over it, the prompt last.
    render.SetSkipInvisibleDraws(false);
    drawn();
    EXPECT_LT(at(L"S_MM_Back"), at(L"MM_panel"));
    EXPECT_LT(at(L"MM_panel"), at(L"S_startscreen"));
    EXPECT_LT(at(L"S_startscreen"), at(L"S_textClick"));
    EXPECT_EQ(names.back(), L"S_textClick");
    // As the game draws: the opaque start screen hides the menu, which is not drawn at all.
    render.SetSkipInvisibleDraws(true);
    drawn();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), L"S_startscreen");
    EXPECT_EQ(CountDrawn(L"S_MM_Back"), 0);
    EXPECT_EQ(CountDrawn(L"MM_panel"), 0);
    EXPECT_EQ(names.back(), L"S_textClick");
    // Once it fades, the menu shows through it again.
    while (menu.GetStartClock() <= 0.5f)
        Step();
    // The release step runs with dt 0, so the fade clock is still 0 after the click; the loop
    // below takes the step that really starts the fade.
    ClickAnywhere();
    ASSERT_EQ(menu.GetIntroPhase(), 2);
    while (menu.GetFadeClock() <= 0.0f)
        Step();
    drawn();
    EXPECT_LT(at(L"S_MM_Back"), at(L"S_startscreen"));
    while (menu.GetIntroPhase() != 0)
        Step();
    // With the fade over, the start screen and its prompt must not be drawn at all, not just be
    // transparent.
    drawn();
    EXPECT_EQ(CountDrawn(L"S_startscreen"), 0);
    EXPECT_EQ(CountDrawn(L"S_textClick"), 0);
}

// Each button by a click of the player, on the shown menu.
TEST_F(MainMenuTest, CommandsOfTheButtons) {
    LoadMenu();
    // The button, whether there is a player, then what the click must leave behind: the state
    // asked for, the quit request, and which of the two pop-ups is open. kScreenMainMenu as the
    // state means that no change was asked for.
    const struct {
        const wchar_t* button;
        bool player;
        int requested;
        int quit;
        bool playMenu;
        bool extras;
    } cases[] = {
        {L"B_play", true, kScreenMainMenu, 0, true, false},
        {L"B_play", false, kScreenUserNameFirst, 0, false, false},
        {L"B_options", true, kScreenOptions, 0, false, false},
        {L"B_quit", true, kScreenMainMenu, 2, false, false},
        {L"B_changePlayer", true, kScreenUserMenu, 0, false, false},
        {L"B_changePlayer", false, kScreenUserNameNoProfile, 0, false, false},
        {L"B_extras", true, kScreenMainMenu, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.button) + (c.player ? " with a player" : " without"));
        AfterLoading();
        ToMenu();
        // After ToMenu, which needs a player for its skip. The cases without one lose the name
        // only once the menu is shown.
        CurrentUser.Name = c.player ? L"Mara" : L"";
        RequestedState = kScreenMainMenu;
        // A value other than 0, so the check for the options button sees that the click itself
        // wrote the 0.
        ReturnState = 10;
        QuitRequest = 0;
        Click(menu, c.button);
        EXPECT_EQ(RequestedState, c.requested);
        EXPECT_EQ(QuitRequest, c.quit);
        EXPECT_EQ(play.GetVisible() != 0, c.playMenu);
        EXPECT_EQ(extras.GetVisible() != 0, c.extras);
        if (c.requested == kScreenOptions) {
            EXPECT_EQ(ReturnState, 0);
        }
        // An open pop-up would take the input of the next case, so both are closed, and the play
        // menu gets the time to finish its closing.
        play.Hide();
        Settle(play);
        extras.Hide();
    }
}

TEST_F(MainMenuTest, TheExtrasLeadBackToTheMenuByTheirMenuButton) {
    // The only test here that clicks a button inside the extras, so it needs their real controls.
    Load(extras, L"Data\\Interface\\ExtrasMenuExt.xml");
    LoadMenu();
    AfterLoading();
    ToMenu();
    CurrentUser.Name = L"Mara";
    Click(menu, L"B_extras");
    ASSERT_NE(extras.GetVisible(), 0);
    EXPECT_TRUE(CurrentUser.ExtrasOpen);
    // The menu is the one updated; it passes the input on to the extras, whose button is hit.
    Click(menu, extras, L"ExtrMExt_BtMenu");
    EXPECT_EQ(extras.GetVisible(), 0);
    EXPECT_FALSE(CurrentUser.ExtrasOpen);
    QuitRequest = 0;
    Click(menu, L"B_quit");
    EXPECT_EQ(QuitRequest, 2) << "the menu's own buttons answer again";
}

TEST_F(MainMenuTest, ButtonsAreOutOfReachUntilTheyFadeIn) {
    LoadMenu();
    CurrentUser.Name = L"Mara";
    AfterLoading();
    // The start click and the skip click land where the quit button stands.
    const qmxmath::Rect2 r = menu.GetChild(L"B_quit")->GetRectRender2D(1, 1);
    // Turns the middle of the button, measured from the screen's centre with y up, into pixels
    // from the top left of 1024 x 768. A middle at (150, -40) becomes 512 + 150 = 662 and 384 + 40
    // = 424.
    input->MoveMouse(512 + int((r.x0 + r.x1) * 0.5f), 384 - int((r.y0 + r.y1) * 0.5f));
    while (menu.GetStartClock() <= 0.5f)
        Step();
    ClickAnywhere();
    EXPECT_EQ(menu.GetIntroPhase(), 2);
    EXPECT_EQ(QuitRequest, 0);
    Step();
    // The skip comes one step after the start click, without waiting for the start screen to fade
    // out.
    ClickAnywhere();
    EXPECT_GT(menu.GetMenuAlpha(), 0.0f) << "skipped";
    EXPECT_EQ(QuitRequest, 0) << "the skip is not a press of the button that fades in";
    // The mouse hasn't moved since the start, so only the time of the click differs from the two
    // before.
    ClickAnywhere();
    EXPECT_EQ(QuitRequest, 2) << "the next click is";
}

// A new player (who cannot skip the clip) clicks a button as soon as it begins to fade in:
// that first click is the button's.
TEST_F(MainMenuTest, ANewPlayersFirstClickOnAFadingButtonIsTaken) {
    LoadMenu();
    // Without a name the clip can't be skipped, so the loop below runs through all of it until the
    // buttons begin to show.
    CurrentUser.Name = L"";
    AfterLoading();
    PastStartScreen();
    while (menu.GetMenuAlpha() <= 0.0f)
        Step();
    ASSERT_LT(menu.GetMenuAlpha(), 0.1f) << "the first frame of the fade";
    RequestedState = kScreenMainMenu;
    Click(menu, L"B_play");
    // With no player yet, the play button asks for a name instead of opening the play menu.
    EXPECT_EQ(RequestedState, kScreenUserNameFirst);
}

TEST_F(MainMenuTest, FirstVisiblePopupTakesTheUpdate) {
    LoadMenu();
    AfterLoading();
    ToMenu();
    const struct {
        qmxgame::CGUIForm* window;
        const char* what;
    } popups[] = {{&extras, "extras"}, {&win, "win"}, {&play, "play"}, {&bonus, "bonus"}};
    // The windows aren't closed between the cases, so they pile up: by the last one all four are
    // open and the first in the menu's order takes the input.
    for (const auto& p : popups) {
        SCOPED_TRACE(p.what);
        if (p.window == &extras)
            extras.Show(0);
        else if (p.window == &win)
            win.Show();
        else if (p.window == &play)
            play.Show();
        else
            bonus.Show();
        QuitRequest = 0;
        Click(menu, L"B_quit");
        EXPECT_EQ(QuitRequest, 0) << "the menu's buttons get nothing";
    }
    // Win is over play: its OK closes it, then the play menu takes the input.
    extras.Hide();
    Settle(win);
    Click(menu, win, L"BOk");
    // Twenty steps give the closing a full second.
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(win.GetVisible(), 0);
    EXPECT_NE(play.GetVisible(), 0);
    Settle(play);
    Click(menu, play, L"B3");
    for (int i = 0; i < 20; ++i)
        Step();
    EXPECT_EQ(play.GetVisible(), 0);
}

TEST_F(MainMenuTest, DamagedProfilesAreNamedOnceTheMenuShowsAndDeletedWhenTheNoticeCloses) {
    const fs::path folder = fs::path(temp.Path()) / "Users";
    fs::create_directories(folder);
    // The content can't be read as a profile, so LoadAll puts both files on the list of bad ones.
    for (const char* name : {"Broken.dat", "Cracked.dat"})
        std::ofstream(folder / name, std::ios::binary) << "not a profile";
    users.LoadAll();
    ASSERT_TRUE(users.HasBadFiles());
    LoadMenu();
    AfterLoading();
    // Over the start screen and the clip the notice would take the clicks meant for them.
    PastStartScreen();
    // Clicks all the way through the clip, looking for the notice before each click, so one that
    // opened early would be caught within 0.1 s.
    while (menu.GetMenuAlpha() <= 0.0f) {
        ASSERT_EQ(destroy.GetVisible(), 0) << "opened at " << menu.GetIntroClock() << " s";
        ClickAnywhere();
    }
    EXPECT_TRUE(fs::exists(folder / "Broken.dat"));
    // One notice for each file, in this order; the second opens only after the first is closed.
    for (const char* name : {"Broken", "Cracked"}) {
        SCOPED_TRACE(name);
        Step();
        ASSERT_NE(destroy.GetVisible(), 0);
        EXPECT_EQ(destroy.GetChild(L"Name")->GetText(), qmxcore::FromUtf8(name));
        // The notice has to be fully open before its button is clicked.
        Settle(destroy);
        EXPECT_TRUE(fs::exists(folder / (std::string(name) + ".dat"))) << "kept while shown";
        Click(menu, destroy, L"BOk");
        for (int i = 0; i < 20 && destroy.GetVisible() != 0; ++i)
            Step();
        EXPECT_EQ(destroy.GetVisible(), 0);
        // The deletion belongs to the closing of the notice: the file was still there while its
        // name was shown.
        EXPECT_FALSE(fs::exists(folder / (std::string(name) + ".dat")));
    }
    // One more step with nothing left on the list must not open a third notice.
    Step();
    EXPECT_EQ(destroy.GetVisible(), 0);
    EXPECT_FALSE(users.HasBadFiles());
}

TEST_F(MainMenuTest, EnterAnnouncesAFinishedStoryAndTheMissingSoundOnce) {
    LoadMenu();
    CurrentUser.Name = L"Mara";
    CurrentUser.Completions = 1;
    // Releasing the sound system stands for a machine without sound, which brings up the notice.
    sounds->Release();
    menu.Enter();
    EXPECT_NE(win.GetVisible(), 0);
    EXPECT_NE(play.GetVisible(), 0);
    EXPECT_NE(noSound.GetVisible(), 0);
    // Kept to show that the intro stands still under the notice: UpdateIntro returns 1, but the
    // start clock doesn't move.
    const float start = menu.GetStartClock();
    EXPECT_EQ(menu.UpdateIntro(kStep, &cursor), 1);
    EXPECT_EQ(menu.GetStartClock(), start) << "the notice takes the intro's update";
    noSound.Hide();
    Settle(noSound);
    // The story's end is still to be announced here, but the notice about sound has had its turn.
    menu.Enter();
    EXPECT_EQ(noSound.GetVisible(), 0) << "once a run";
    EXPECT_NE(win.GetVisible(), 0);
    // The win menu is drawn only after 11.2 s of intro, but takes the input from the start.
    // Counted with every draw sent: the play menu has only begun to fade in.
    engine.core.GetRenderSystem()->SetSkipInvisibleDraws(false);
    menu.ResetIntro();
    engine.Device().ClearDraws();
    menu.Render();
    // Both windows draw a mesh of this name, so the count tells how many are drawn: 1 for the play
    // menu alone, 2 with the win menu.
    EXPECT_EQ(CountDrawn(L"menu_back"), 1) << "the play menu's back only";
    ToMenu();
    EXPECT_NE(win.GetVisible(), 0) << "the intro ran, the win menu kept the input";
    engine.Device().ClearDraws();
    menu.Render();
    EXPECT_EQ(CountDrawn(L"menu_back"), 2) << "the win menu over the play menu";
}

// After the bonus chapter the count of completions is past 1: the win flag opens the win
// window, with its second text, over the play menu as every story part's end does; the play
// menu's effect, which announces the bonus chapter, stays off.
TEST_F(MainMenuTest, EnterAnnouncesAFinishedBonusChapterWithTheSecondTextOverThePlayMenu) {
    LoadMenu();
    CurrentUser.Name = L"Mara";
    CurrentUser.Completions = 3;
    // 1 means that a win is waiting to be announced. Enter opens the window and sets it to 2,
    // which keeps the second Enter from showing it again.
    CurrentUser.WinShown = 1;
    menu.Enter();
    ASSERT_NE(win.GetVisible(), 0);
    EXPECT_NE(play.GetVisible(), 0);
    EXPECT_EQ(play.IsEffectShown(), 0);
    EXPECT_EQ(win.GetChild(L"Text")->GetVisible(), 0);
    EXPECT_NE(win.GetChild(L"Text2")->GetVisible(), 0);
    EXPECT_EQ(CurrentUser.WinShown, 2);
    EXPECT_EQ(CurrentUser.Completions, 3);
    win.Hide();
    Settle(win);
    EXPECT_NE(play.GetVisible(), 0) << "the play menu is left under the win window";
    menu.Enter();
    EXPECT_EQ(win.GetVisible(), 0) << "announced once";
    // After the second Enter the play menu goes as well, once its closing has had time to finish.
    Settle(play);
    EXPECT_EQ(play.GetVisible(), 0);
}

TEST_F(MainMenuTest, WideScreenOffsetMovesTheControlsOnce) {
    const struct {
        float width;
        float height;
        float move;
    } cases[] = {{1024.0f, 768.0f, 0.0f}, {1280.0f, 960.0f, -96.0f}, {1280.0f, 1024.0f, -96.0f}};
    // The controls move down by half the extra height, (960 - 768) / 2 = 96, and no further: 1024
    // would give 128 but stays at 96.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        CMainMenu wide{&engine.core, nullptr};
        // The screen is set before loading, because Load already places the controls for its size.
        engine.SetScreen(c.width, c.height);
        MainMenu = &wide;
        ASSERT_GE(wide.Load(L"Data\\Interface\\MainMenu.xml", 11, 0), 0);
        EXPECT_EQ(wide.GetWideOffset(), c.move);
        EXPECT_FLOAT_EQ(wide.GetChild(L"B_play")->GetPosition3D().z,
                        wide.GetBasePosition(1).z + c.move);
        EXPECT_FLOAT_EQ(wide.GetChild(L"Privet")->GetPosition3D().z, 205.0f) << "not moved";
        const float play = wide.GetChild(L"B_play")->GetPosition3D().z;
        const float effect = wide.GetButtonEffect(kMmPlayEffect)->GetPosition3D().z;
        // The place has to be worked out from the base position again. Adding the offset to the
        // current place would put the controls 192 lower instead of 96.
        wide.ReInit();
        EXPECT_EQ(wide.GetChild(L"B_play")->GetPosition3D().z, play) << "a second ReInit";
        EXPECT_EQ(wide.GetButtonEffect(kMmPlayEffect)->GetPosition3D().z, effect);
        // Back on the design's height the controls return to their base position, so the offset
        // can be undone.
        engine.SetScreen(1024.0f, 768.0f);
        wide.ReInit();
        EXPECT_FLOAT_EQ(wide.GetChild(L"B_play")->GetPosition3D().z, wide.GetBasePosition(1).z);
        engine.SetScreen(c.width, c.height);
        ASSERT_GE(wide.Load(L"Data\\Interface\\MainMenu.xml", 11, 0), 0) << "loaded again";
        EXPECT_FLOAT_EQ(wide.GetChild(L"B_play")->GetPosition3D().z,
                        wide.GetBasePosition(1).z + c.move);
        // A second load replaces the leaves: there are still 2 and not 4.
        EXPECT_EQ(wide.GetAnim().CountListopad(), 2);
        engine.SetScreen(1024.0f, 768.0f);
        // The local menu ends with this pass, so the global goes back to the fixture's menu first.
        MainMenu = &menu;
    }
}

// A data root that links to the demo's files, leaving some out.
class PartialDataRoot {
public:
    explicit PartialDataRoot(std::initializer_list<std::string> leftOut) {
        const fs::path source = fs::path(qmxcore::ToUtf8(SourceRoot()));
        for (const char* top : {"Data", "DataLoc"})
            for (const auto& entry : fs::recursive_directory_iterator(source / top)) {
                // Folders are skipped because they are made from the paths of the files below
                // them; one without files doesn't appear.
                if (!entry.is_regular_file())
                    continue;
                const fs::path relative = fs::relative(entry.path(), source);
                // Compares the bare file name, so a name is left out in whatever folder it is
                // found.
                if (std::find(leftOut.begin(), leftOut.end(), relative.filename().string()) !=
                    leftOut.end())
                    continue;
                fs::create_directories(root.Root() / relative.parent_path());
                // Links instead of copies: quick to make, and the demo's own files stay where they
                // are.
                fs::create_symlink(entry.path(), root.Root() / relative);
            }
    }
    std::wstring Path() const { return root.WPath(); }

private:
    // Owns the links. An engine that reads from this root has to be destroyed first, so tests
    // declare the root before it.
    testing_support::TempFolder root;
};

TEST(MainMenuFilesTest, MissingFilesLeaveTheirPartsOut) {
    // What is left after each loss. Without the animation file Load returns 1 and leaves, rays,
    // button effects and prompt are all gone; without the line texture it returns 0 and only the
    // button effects go with it.
    const struct {
        const char* leftOut;
        int result;
        int leaves;
        int rays;
        bool buttonEffects;
        bool prompt;
        const wchar_t* logged;
    } cases[] = {
        {"main_menu_anim.xml", 1, 0, 0, false, false, nullptr},
        {"MM_Start_Screenline.tga", 0, 2, 3, false, true, L"Start_Screen_line.tga"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftOut);
        PartialDataRoot data({c.leftOut});
        CDemoEngine engine{data.Path()};
        CMainMenu menu{&engine.core, nullptr};
        EXPECT_EQ(menu.Load(L"Data\\Interface\\MainMenu.xml", 11, 0), c.result);
        EXPECT_EQ(menu.GetAnim().CountListopad(), c.leaves);
        EXPECT_EQ(menu.GetAnim().CountLuchi(), c.rays);
        EXPECT_EQ(menu.GetButtonEffect(kMmPlayEffect) != nullptr, c.buttonEffects);
        EXPECT_EQ(menu.GetMenuModel(kMmPrompt) != nullptr, c.prompt);
        // Uses the flag of the button effects, because the texture is missing in the same cases as
        // they are.
        EXPECT_EQ(menu.GetLineTexture() != nullptr, c.buttonEffects);
        EXPECT_NE(menu.GetMenuModel(kMmBack), nullptr) << "the back stays";
        if (c.logged != nullptr) {
            EXPECT_TRUE(qmxcore::CoreLog().Contains(c.logged));
        }
        // One round of the frame's calls with no cursor and with parts missing. Nothing is
        // compared: the menu only has to get through it without touching what isn't there.
        menu.ResetIntro();
        menu.Update(0.05f, nullptr);
        menu.UpdateIntro(0.05f, nullptr);
        menu.Render();
    }
}

TEST(MainMenuAnimTest, ElementsTakeFixedSlotsAndTheExtraOnesAreSkippedWithAWarning) {
    CDemoEngine engine{SourceRoot()};
    // Five leaf elements for three slots. The first has no Properties, so slot 0 stays empty, the
    // next two fill slots 1 and 2, and the last two bring a warning each. Large and small letters
    // in the element's name make no difference.
    std::string xml = "<Objects><Puh/>";
    for (int i = 0; i < 4; ++i)
        xml += "<puh><Properties M1=\"MM_leaf1\"/></puh>";
    // Nine rays for eight slots: one warning.
    for (int i = 0; i < 9; ++i)
        xml += "<Blick><Properties NameModel=\"MM_luch1\"/></Blick>";
    xml += "<Other/></Objects>";
    TiXmlDocument document;
    ASSERT_TRUE(qmxxml::ParseDocument(document, xml.data(), xml.size(), L"test"));
    SMainMenuAnim anim;
    LoadMainMenuAnim(&engine.core, document.RootElement(), L"V_MM.qmxm", 11, anim);
    EXPECT_EQ(anim.Listopad[0], nullptr) << "an element without Properties keeps its slot";
    EXPECT_NE(anim.Listopad[1], nullptr);
    EXPECT_NE(anim.Listopad[2], nullptr);
    EXPECT_EQ(anim.CountLuchi(), 8);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"more than 3 Puh"), 2);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"more than 8 Blick"), 1);
    // A missing root is accepted and still clears what the first read put into the slots.
    LoadMainMenuAnim(&engine.core, nullptr, L"V_MM.qmxm", 11, anim);
    EXPECT_EQ(anim.CountListopad() + anim.CountLuchi(), 0) << "a new read starts empty";
}

}  // namespace
