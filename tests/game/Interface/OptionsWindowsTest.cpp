// The options window, the keep-settings countdown and the window-mode notice on their demo
// files, with the display globals of a 1920 x 1080 desktop that offers three modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppSetting.h"
#include "DisplayModes.h"
#include "Interface/BadWindowModeMenu.h"
#include "Interface/OptionsMenu.h"
#include "Interface/SaveOptionsMenu.h"
#include "MenuWindowHarness.h"
#include "qmxgame/GUICheckBox.h"
#include "qmxgame/GUISlider.h"
#include "qmxgame/TextManager.h"
#include "qmxsound/SoundSystem.h"

namespace {

using interface_test::MenuWindowTest;

// Mode indexes of the desktop below.
constexpr int kMode800 = 0;
constexpr int kMode1024 = 1;
constexpr int kMode1920 = 2;

class OptionsTest : public MenuWindowTest {
protected:
    OptionsTest() {
        // The modes have to be in place before the options window loads, because loading builds
        // DisplayModeNames from them. ModeNamesAreRebuiltAtLoad reads the names before it opens
        // anything.
        DisplayModes = {{800, 600, {60}}, {1024, 768, {60, 75}}, {1920, 1080, {60}}};
        DesktopWidth = 1920;
        DesktopHeight = 1080;
        DesktopMode = {1920, 1080, 60, 22};
        WindowedMode = {1024, 768, 60, 22};
        // Starting from a default value keeps fields not set here, such as Wide, from carrying
        // over from the previous test.
        RenderParams = qmxcore::SDevInitParams{};
        RenderParams.FullScreen = 1;
        RenderParams.Width = 1024;
        RenderParams.Height = 768;
        RenderParams.RefreshRate = 75;
        sounds = engine.core.GetSoundSystem();
        sounds->Init();
        // The tests ask for sounds by name, so the sound table is loaded before any window is
        // used.
        sounds->Load(L"DataLoc\\Sounds\\Sounds.xml");
        Load(options, L"Data\\Interface\\OptionsMenu.xml");
        Load(keep, L"Data\\Interface\\SaveOptionsMenu.xml");
        Load(notice, L"Data\\Interface\\BadWindowMode.xml");
        OptionsMenu = &options;
        SaveOptionsMenu = &keep;
        BadWindowModeMenu = &notice;
        MakeProfiles({L"Mara"});
        // Copies the listed profile into CurrentUser. The size and volumes set below go to that
        // copy alone, so the listed record differs until a window saves the profile.
        users.FindByName(L"Mara", CurrentUser);
        CurrentUser.Width = 1024;
        CurrentUser.Height = 768;
        CurrentUser.SoundVolume = CurrentUser.MusikVolume = CurrentUser.EffectVolume = 0.8f;
        SoundVolume = MusikVolume = EffectVolume = 0.8f;
    }
    ~OptionsTest() override {
        // This body runs before the window members are destroyed, so the globals never point at
        // dead windows.
        OptionsMenu = nullptr;
        SaveOptionsMenu = nullptr;
        BadWindowModeMenu = nullptr;
        DisplayModes.clear();
        DisplayModeNames.clear();
        DesktopMode = WindowedMode = SVideoMode{};
        RenderParams = NewRenderParams = qmxcore::SDevInitParams{};
        SoundVolume = MusikVolume = EffectVolume = 1.0f;
    }

    // Opens the options as the game controller does on entering screen 2.
    void Open(int returnState) {
        // ReturnState is where the window goes when it closes without a display change.
        // ScreenState and RequestedState start equal, so a different RequestedState later is a
        // request made by the window.
        ReturnState = returnState;
        ScreenState = RequestedState = kScreenOptions;
        options.Show(returnState == kScreenPause ? 1 : 0);
        Settle(options);
    }
    // Null when the child is missing or is not a check box.
    qmxgame::CGUICheckBox* Check(const wchar_t* name) {
        return dynamic_cast<qmxgame::CGUICheckBox*>(options.GetChild(name));
    }
    qmxgame::CGUISlider* Slider(const wchar_t* name) {
        return dynamic_cast<qmxgame::CGUISlider*>(options.GetChild(name));
    }
    // Presses on the slider's track at a fraction of its width and lets go.
    void ClickTrack(const wchar_t* name, float fraction) {
        // Turns a fraction of the track into a mouse position. On a track from x -100 to 100, a
        // fraction of 0.25 is design x -50 and screen x 462. The vertical axis is flipped, so a
        // height of 20 becomes screen y 364.
        const qmxmath::Rect2 r = options.GetChild(name)->GetRectRender2D(1, 1);
        input->MoveMouse(512 + int(r.x0 + (r.x1 - r.x0) * fraction),
                         384 - int((r.y0 + r.y1) * 0.5f));
        // The cursor gets a frame to arrive on the track before the button goes down.
        Frame(options);
        input->PressButton(0);
        Frame(options);
        input->ReleaseButton(0);
        Frame(options);
    }
    // The default of -1 lies outside the volume range, so a missing key cannot pass for a stored
    // volume.
    float IniFloat(const wchar_t* key) const { return CIniFile().ReadFloat(L"Game", key, -1.0f); }

    qmxsound::CSoundSystem* sounds = nullptr;
    COptionsMenu options{&engine.core, nullptr};
    CSaveOptionsMenu keep{&engine.core, nullptr};
    CBadWindowModeMenu notice{&engine.core, nullptr};
};

TEST_F(OptionsTest, ModeNamesAreRebuiltAtLoad) {
    EXPECT_EQ(DisplayModeNames,
              (std::vector<std::wstring>{L"800 X 600", L"1024 X 768", L"1920 X 1080"}));
    Open(kScreenMainMenu);
    // The profile's size is found at index 1, although the desktop's own mode is index 2.
    EXPECT_EQ(options.GetModeIndex(), kMode1024);
    EXPECT_EQ(options.GetChild(L"LSet")->GetText(), L"1024 X 768");
}

TEST_F(OptionsTest, OpensAndClosesByWhereItWasOpenedFrom) {
    struct SCase {
        const char* name;
        int returnState;
        float closeScale;
        qmxmath::Vec3 end;
    } const cases[] = {
        {"from the main menu", kScreenMainMenu, 0.2f, {-362.0f, 0.0f, -64.0f}},
        {"from the game", kScreenPause, 0.5f, {-512.0f, 0.0f, 4.0f}},
    };
    // Both cases use the same window, so the second also shows that reopening replaces the closing
    // values of the first.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.returnState);
        EXPECT_EQ(options.GetFrame().GetFamily().closeScale, c.closeScale);
        Click(options, L"BCancel");
        EXPECT_EQ(Leave(options), c.returnState);
        // Compared exactly: the closing has to land on its end values, not merely come near them.
        EXPECT_EQ(options.GetScale().x, c.closeScale);
        EXPECT_EQ(options.GetPosition3D().x, c.end.x);
        EXPECT_EQ(options.GetPosition3D().z, c.end.z);
    }
}

TEST_F(OptionsTest, SliderChangesItsGroupAtOnce) {
    struct SCase {
        const wchar_t* slider;
        float* volume;
        int group;
    } const cases[] = {
        {L"SlayderSound", &SoundVolume, 0},
        {L"SlayderMusik", &MusikVolume, 1},
        {L"SlayderSreda", &EffectVolume, 2},
    };
    Open(kScreenMainMenu);
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.slider));
        EXPECT_EQ(Slider(c.slider)->GetValue(), 0.8f);
        ClickTrack(c.slider, 0.25f);
        // Only a bound is checked, since a click at a quarter of the track need not give exactly
        // 0.25. The global, the slider and the sound group must then agree to the last bit.
        EXPECT_LT(*c.volume, 0.5f);
        EXPECT_EQ(*c.volume, Slider(c.slider)->GetValue());
        EXPECT_EQ(sounds->GetVolumeGroup(c.group), *c.volume);
    }
    EXPECT_FALSE(options.GetFrame().IsAnimating()) << "still open";
}

TEST_F(OptionsTest, CancelAndCreditsRestoreTheProfileVolumesAlsoInGameIni) {
    struct SCase {
        const wchar_t* how;  // null: Esc
        int next;
    } const cases[] = {
        {L"BCancel", kScreenMainMenu},
        {nullptr, kScreenMainMenu},
        {L"BCredits", kScreenCredits},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.how != nullptr ? qmxcore::ToUtf8(c.how) : "esc");
        Open(kScreenMainMenu);
        ClickTrack(L"SlayderSound", 0.1f);
        ClickTrack(L"SlayderMusik", 0.1f);
        // Makes sure the volume really moved, or the restore checked below would prove nothing.
        ASSERT_LT(SoundVolume, 0.5f);
        if (c.how != nullptr) {
            Click(options, c.how);
        } else {
            Key(options, qmxcore::kVkEscape);
        }
        // Checked before Leave runs the closing frames: the volumes come back with the click or
        // key itself, not when the window has gone.
        EXPECT_EQ(SoundVolume, 0.8f);
        EXPECT_EQ(MusikVolume, 0.8f);
        EXPECT_EQ(sounds->GetVolumeGroup(0), 0.8f);
        EXPECT_EQ(sounds->GetVolumeGroup(1), 0.8f);
        // This value has been written to game.ini and read back, hence the tolerance; the ones in
        // memory are compared exactly.
        EXPECT_FLOAT_EQ(IniFloat(L"SoundVolume"), 0.8f) << "game.ini holds the kept volume";
        EXPECT_FLOAT_EQ(IniFloat(L"MusikVolume"), 0.8f);
        EXPECT_EQ(Leave(options), c.next);
    }
}

TEST_F(OptionsTest, ApplyAsksForTheChangeThatIsNeeded) {
    struct SCase {
        const char* name;
        int startMode;  // the display in use, full screen
        std::vector<const wchar_t*> clicks;
        int next;
    } const cases[] = {
        {"no change", kMode1024, {}, kScreenMainMenu},
        {"only the wide flag", kMode1920, {L"CheckWide"}, kScreenChangeInterface},
        {"another size", kMode1024, {L"BRight"}, kScreenChangeDisplay},
        {"a window", kMode1024, {L"CheckFull"}, kScreenChangeDisplay},
        {"size back and forth", kMode1024, {L"BRight", L"BLeft"}, kScreenMainMenu},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The display in use and the profile are moved together. If they differed, Apply could
        // find a change of size before anything was clicked.
        RenderParams.Width = CurrentUser.Width = DisplayModes[size_t(c.startMode)].width;
        RenderParams.Height = CurrentUser.Height = DisplayModes[size_t(c.startMode)].height;
        Open(kScreenMainMenu);
        // The last case steps through indexes 1, 2, 1 and ends on the size in use, so Apply has to
        // compare the final choice with the display and not remember that an arrow was clicked.
        for (const wchar_t* click : c.clicks) {
            Click(options, click);
        }
        Click(options, L"BApply");
        EXPECT_EQ(Leave(options), c.next);
    }
}

TEST_F(OptionsTest, ApplyTakesTheSelectedModeAndSavesTheProfile) {
    Open(kScreenPause);
    Click(options, L"CheckCursor");
    ClickTrack(L"SlayderSreda", 0.1f);
    Click(options, L"BRight");
    Click(options, L"BApply");
    EXPECT_EQ(NewRenderParams.Width, 1920);
    EXPECT_EQ(NewRenderParams.Height, 1080);
    // The display was running at 75 Hz, but the 1920 x 1080 mode lists only 60, so the rate must
    // come from the selected mode and not be carried over.
    EXPECT_EQ(NewRenderParams.RefreshRate, 60);
    EXPECT_EQ(Leave(options), kScreenChangeDisplay);
    EXPECT_EQ(options.GetScale().x, 0.5f) << "closed as opened from the game";
    SUserInfo saved;
    // A second list reads the save folder afresh, which shows that the profile reached the disk
    // and not just the list in memory.
    CUserList reread;
    reread.SetSaveFolder(temp.WPath());
    reread.LoadAll();
    ASSERT_GE(reread.FindByName(L"Mara", saved), 0);
    EXPECT_EQ(saved.SystemCursor, 1);
    EXPECT_LT(saved.EffectVolume, 0.5f);
    // The volume is kept in two places, the profile and game.ini, and both must hold the same
    // value after Apply.
    EXPECT_FLOAT_EQ(IniFloat(L"EffectVolume"), saved.EffectVolume);
}

TEST_F(OptionsTest, ArrowsStopAtTheEndsAndStillClick) {
    struct SCase {
        int startMode;
        const wchar_t* arrow;
        int index;
    } const cases[] = {
        {kMode800, L"BLeft", kMode800},
        {kMode1920, L"BRight", kMode1920},
        {kMode800, L"BRight", kMode1024},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(qmxcore::ToUtf8(c.arrow));
        // The start index follows from the profile's size, so changing CurrentUser is enough to
        // begin at either end of the list.
        CurrentUser.Width = DisplayModes[size_t(c.startMode)].width;
        CurrentUser.Height = DisplayModes[size_t(c.startMode)].height;
        Open(kScreenMainMenu);
        // Silences whatever the opening played, so I_Sound below can only come from the arrow.
        sounds->StopAll();
        Click(options, c.arrow);
        // At the ends the index stays put: left of 0 is still 0 and right of 2 is still 2, with no
        // wrapping round.
        EXPECT_EQ(options.GetModeIndex(), c.index);
        EXPECT_EQ(options.GetChild(L"LSet")->GetText(), DisplayModeNames[size_t(c.index)]);
        EXPECT_TRUE(sounds->IsPlaying(L"I_Sound"));
        Click(options, L"BCancel");
        Leave(options);
    }
}

TEST_F(OptionsTest, UnknownProfileModeFallsBackToTheDesktopThenTheFirst) {
    // No listed mode is 640 x 480. The desktop's mode is taken instead, and it is also written
    // into the profile, as the width check shows.
    CurrentUser.Width = 640;
    CurrentUser.Height = 480;
    Open(kScreenMainMenu);
    EXPECT_EQ(options.GetModeIndex(), kMode1920);
    EXPECT_EQ(CurrentUser.Width, 1920);
    Click(options, L"BCancel");
    Leave(options);
    CurrentUser.Width = 640;
    // With an empty desktop mode the second fallback fails too, which leaves index 0. A width of
    // 640 alone is enough to match no mode, whatever the height is by now.
    DesktopMode = SVideoMode{};
    Open(kScreenMainMenu);
    EXPECT_EQ(options.GetModeIndex(), 0);
}

TEST_F(OptionsTest, WindowControlsFollowTheFullScreenBox) {
    Open(kScreenMainMenu);
    EXPECT_EQ(Check(L"CheckFull")->GetCheck(), 1);
    EXPECT_EQ(options.GetChild(L"BLeft")->GetEnable(), 1);
    EXPECT_EQ(options.GetChild(L"LSet")->GetVisible(), 1);
    Click(options, L"CheckFull");
    EXPECT_EQ(Check(L"CheckFull")->GetCheck(), 0);
    EXPECT_EQ(options.GetChild(L"BLeft")->GetEnable(), 0);
    EXPECT_EQ(options.GetChild(L"BRight")->GetEnable(), 0);
    EXPECT_EQ(options.GetChild(L"LSet")->GetVisible(), 0);
    EXPECT_EQ(Check(L"CheckWide")->GetEnable(), 0);
    // One more frame, so that the alphas are read after an update which began with the controls
    // already disabled.
    Frame(options);
    EXPECT_EQ(options.GetChild(L"BLeft")->GetAlpha(), 0.5f) << "disabled is drawn faded";
    EXPECT_EQ(options.GetChild(L"BApply")->GetAlpha(), 1.0f);
    Click(options, L"CheckFull");
    EXPECT_EQ(options.GetChild(L"BLeft")->GetEnable(), 1);
    EXPECT_EQ(options.GetChild(L"LSet")->GetVisible(), 1);
}

TEST_F(OptionsTest, WideBoxOnlyWhereTheScreenShowsMoreThanTheDesign) {
    struct SCase {
        const char* name;
        int desktopWidth;
        int desktopHeight;
        int enabled;
    } const cases[] = {
        {"16:9 desktop", 1920, 1080, 1},
        {"4:3 desktop", 1600, 1200, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopWidth = c.desktopWidth;
        DesktopHeight = c.desktopHeight;
        // The flag is set in both cases. 1920 / 1080 is about 1.78, wider than the 1.33 of 1024 x
        // 768, so the box is usable and ticked; 1600 / 1200 is 1.33 as well, so the box is
        // disabled and opens cleared in spite of the flag.
        RenderParams.Wide = 1;
        Open(kScreenMainMenu);
        EXPECT_EQ(Check(L"CheckWide")->GetEnable(), c.enabled);
        EXPECT_EQ(Check(L"CheckWide")->GetCheck(), c.enabled) << "the flag in use, or cleared";
        Click(options, L"BCancel");
        Leave(options);
    }
}

TEST_F(OptionsTest, WithoutAWindowModeFullScreenStaysAndTellsWhy) {
    // An empty mode stands for no usable window mode. FullScreen is 0 as well, so the ticked box
    // below comes from the missing mode and not from the display in use.
    WindowedMode = SVideoMode{};
    RenderParams.FullScreen = 0;
    Open(kScreenMainMenu);
    EXPECT_EQ(Check(L"CheckFull")->GetCheck(), 1);
    EXPECT_EQ(Check(L"CheckFull")->GetEnable(), 0);
    EXPECT_EQ(notice.GetVisible(), 0);
    // The box is disabled, yet a click on it is still noticed: it leaves the tick alone and brings
    // up the notice.
    Click(options, L"CheckFull");
    EXPECT_EQ(Check(L"CheckFull")->GetCheck(), 1);
    EXPECT_EQ(notice.GetVisible(), 1);
    // From here the frames go to the notice, because it has its own animation and its own button.
    Settle(notice);
    Click(notice, L"BOk");
    Settle(notice);
    EXPECT_EQ(notice.GetVisible(), 0);
}

class KeepSettingsTest : public OptionsTest {
protected:
    // Does not settle the window, so that a test can read the text as Show leaves it.
    void OpenCountdown() {
        ScreenState = RequestedState = kScreenKeepSettings;
        ReturnState = kScreenMainMenu;
        keep.Show();
    }
    std::wstring Text() { return keep.GetChild(L"Text")->GetText(); }
};

TEST_F(KeepSettingsTest, CountdownReadsFifteenThenItsLineBrokenForm) {
    OpenCountdown();
    EXPECT_EQ(Text(), L"Keep the new display settings? They are undone in 15 seconds.");
    EXPECT_EQ(keep.GetChild(L"Text2")->GetText(), L"");
    Settle(keep);
    // The opening and one further frame have passed and the number still reads 15. What changes is
    // the form of the text, which now has a line break before the number.
    Frame(keep);
    EXPECT_EQ(Text(), L"Keep the new display settings? They are undone in\n 15 seconds.");
}

TEST_F(KeepSettingsTest, YesKeepsTheNewDisplay) {
    // Starts from the display in use, so the pending settings differ from it only in size and the
    // wide flag.
    NewRenderParams = RenderParams;
    NewRenderParams.Width = 1920;
    NewRenderParams.Height = 1080;
    NewRenderParams.Wide = 1;
    OpenCountdown();
    Settle(keep);
    Click(keep, L"BYes");
    EXPECT_EQ(Leave(keep), kScreenMainMenu);
    // Yes copies the pending settings to four places: RenderParams, the current profile, the Video
    // section of game.ini and the stored profile. Each is checked, because a later start or a
    // change of profile could read any of them.
    EXPECT_EQ(RenderParams.Width, 1920);
    EXPECT_EQ(CurrentUser.Width, 1920);
    EXPECT_EQ(CurrentUser.Wide, 1);
    EXPECT_EQ(CIniFile().ReadInt(L"Video", L"Width", 0), 1920);
    EXPECT_EQ(CIniFile().ReadInt(L"Video", L"Wide", 0), 1);
    SUserInfo saved;
    EXPECT_GE(users.FindByName(L"Mara", saved), 0);
    EXPECT_EQ(saved.Height, 1080);
}

TEST_F(KeepSettingsTest, NoEscOrTheEndOfTheCountdownRevert) {
    for (const char* how : {"no", "esc", "time"}) {
        SCOPED_TRACE(how);
        OpenCountdown();
        Settle(keep);
        if (std::string(how) == "no") {
            Click(keep, L"BNo");
        } else if (std::string(how) == "esc") {
            Key(keep, qmxcore::kVkEscape);
        } else {
            int frames = 0;
            // Nothing is pressed here, so the frame starts animating only when the countdown
            // closes the window. The limit of 400 frames is 20 s, enough to pass 15 without
            // looping for ever.
            while (!keep.GetFrame().IsAnimating() && frames < 400) {
                Frame(keep);
                ++frames;
            }
            // Fifteen seconds are 300 frames of 0.05 s, and the tolerance allows one frame either
            // way. Counting starts after Settle, so the opening does not use up any of the time.
            EXPECT_NEAR(frames * interface_test::kMenuDt, 15.0f, 0.06f);
        }
        EXPECT_EQ(Leave(keep), kScreenRestoreDisplay);
        EXPECT_EQ(RenderParams.Width, 1024) << "the display in use is kept until the revert";
    }
}

}  // namespace

namespace {

TEST_F(KeepSettingsTest, LanguageChangeRereadsTheCountdownTexts) {
    OpenCountdown();
    Settle(keep);
    // The old language's texts are dropped before the new ones are read into the same manager.
    engine.core.GetTextManager()->Release();
    engine.config.InitTextManager(engine.core.GetTextManager(), L"ru");
    keep.ReLoadTexts();
    // No frame runs after ReLoadTexts, so it has to build the text itself, with the number still
    // at 15 and the line break in place.
    EXPECT_EQ(Text(), L"Оставить новые настройки экрана? Они будут отменены через\n 15 сек.");
    EXPECT_EQ(keep.GetChild(L"BYes")->GetText(), L"Оставить");

    Open(kScreenMainMenu);
    options.ReLoadTexts();
    EXPECT_EQ(options.GetChild(L"LSet")->GetText(), L"1024 X 768") << "the mode name stays";
}

}  // namespace
