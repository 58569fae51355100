// Personage dialogs: the time line read from its file, its voices, actions, talks,
// subtitles and skips, the panel's dialog mode around it, and the cinematic bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interface/DialogTimeline.h"
#include "PanelTestWorld.h"
#include "game/Levels/ActionTestScene.h"
#include "qmxgame/GUIBaseObject.h"
#include "qmxgame/StaticObject3D.h"

namespace {

using panel_test::PanelWorld;
using panel_test::TCalls;

constexpr const wchar_t* kVoice1 = L"V_Harbourmaster_dark_lamp_1";
constexpr const wchar_t* kVoice2 = L"V_Harbourmaster_dark_lamp_2";

std::wstring Fixture(const wchar_t* name) {
    return interface_test::SourceRoot() + L"/tests/fixtures/dialogs/" + name;
}

class DialogTimelineTest : public PanelWorld {
protected:
    // The actions the episode ran since the last call.
    TCalls TakeCalls() {
        // Swapping with an empty list both returns the calls and clears the episode's record, so
        // each check sees only what ran since the one before.
        TCalls taken;
        taken.swap(episod.calls);
        return taken;
    }
    CDialogTimeline dialog{&engine.core};
};

// Order in the file decides the index, not the time: a_second stands at index 1 here, though the
// frame test below sees it run before a_first.
TEST_F(DialogTimelineTest, FileIsReadInFileOrderWithSkipPointsEarly) {
    ASSERT_EQ(dialog.Load(Fixture(L"keeper_greeting.xml")), 1);
    EXPECT_FLOAT_EQ(dialog.GetEndTime(), 6.0f);
    ASSERT_EQ(dialog.GetTalks().size(), 3u);
    EXPECT_FLOAT_EQ(dialog.GetTalks()[1].start, 2.0f);
    ASSERT_EQ(dialog.GetActions().size(), 5u);
    EXPECT_EQ(dialog.GetActions()[1].name, L"a_second");
    ASSERT_EQ(dialog.GetSkipPoints().size(), 1u);
    EXPECT_FLOAT_EQ(dialog.GetSkipPoints()[0], 3.9f);
    ASSERT_EQ(dialog.GetSubtitles().size(), 2u);
    EXPECT_EQ(dialog.GetSubtitles()[0].text, L"Dark again, and the keeper gone since dusk.");
    // Before the first update no talk is current, which -1 stands for, and a freshly loaded dialog
    // already counts as playing without a separate call.
    EXPECT_EQ(dialog.GetCurrentTalk(), -1);
    EXPECT_EQ(dialog.IsPlaying(), 1);
}

TEST_F(DialogTimelineTest, FirstElementsWithoutTimesStartAtZero) {
    ASSERT_EQ(dialog.Load(Fixture(L"first_elements_without_times.xml")), 1);
    EXPECT_FLOAT_EQ(dialog.GetEndTime(), 3.0f);
    const auto& talks = dialog.GetTalks();
    ASSERT_EQ(talks.size(), 3u);
    EXPECT_FLOAT_EQ(talks[0].start, 0.0f);
    // With no times given, the first talk is empty: it starts and ends at 0. A later talk without
    // a start takes it from its predecessor instead.
    EXPECT_FLOAT_EQ(talks[0].end, 0.0f);
    EXPECT_FLOAT_EQ(talks[2].start, 1.0f) << "from the talk before";
    EXPECT_FLOAT_EQ(talks[2].end, 2.5f);
    EXPECT_FLOAT_EQ(dialog.GetSubtitles().at(0).start, 0.0f);
    EXPECT_FLOAT_EQ(dialog.GetSounds().at(0).time, 0.0f);
    const auto& actions = dialog.GetActions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_FLOAT_EQ(actions[0].time, 0.0f);
    EXPECT_FLOAT_EQ(actions[2].time, 2.0f);
    // A skip point is kept 0.1 s early, and the result isn't clamped: a point at 0 becomes -0.1.
    EXPECT_FLOAT_EQ(dialog.GetSkipPoints().at(0), -0.1f);
    // The first update runs what stands at 0.
    dialog.Update(0.25f, &episod);
    // Events at exactly 0 belong to the first frame, although later frames leave out their own
    // starting moment.
    EXPECT_EQ(TakeCalls(), TCalls{L"RunAction a_at_start"});
    EXPECT_TRUE(Playing(kVoice1));
}

TEST_F(DialogTimelineTest, VoicesAndActionsRunAtTheirTimesOnceEach) {
    ASSERT_EQ(dialog.Load(Fixture(L"keeper_greeting.xml")), 1);
    struct SFrame {
        TCalls actions;
        const wchar_t* voice;  // started this frame, or null
    };
    // Quarter-second frames: [0, .25], [.25, .5], [.5, .75], [.75, 1], [1, 1.25] ...
    const std::vector<SFrame> frames = {
        {{}, nullptr},
        {{}, kVoice1},
        {{L"RunAction a_second", L"RunAction a_third"}, nullptr},
        {{L"RunAction a_first"}, nullptr},
        {{}, nullptr},
    };
    // Each row is one update. The third covers 0.5 to 0.75 and runs two actions, which shows that
    // a single frame may fire several events, in a fixed order.
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        dialog.Update(0.25f, &episod);
        EXPECT_EQ(TakeCalls(), frames[i].actions);
        EXPECT_EQ(Playing(kVoice1), frames[i].voice != nullptr);
        // Silenced after each frame, so that Playing reports a voice started in this frame and not
        // one still sounding from an earlier frame.
        StopSounds();
    }
}

// A moment such as 0.5 is both the end of frame 1 and the start of frame 2. A frame takes events
// after its start up to and including its end, so the event runs in frame 1 alone. Quarter seconds
// are exact in floating point, so the sums land precisely on these borders.
TEST_F(DialogTimelineTest, EventsOnAFrameEndRunOnlyInThatFrame) {
    ASSERT_EQ(dialog.Load(Fixture(L"events_on_frame_ends.xml")), 1);
    std::vector<int> voiceFrames;
    TCalls actions;
    for (int frame = 0; frame < 8; ++frame) {
        dialog.Update(0.25f, &episod);
        if (Playing(kVoice1)) {
            voiceFrames.push_back(frame);
        }
        StopSounds();
        for (const std::wstring& call : TakeCalls()) {
            // The frame number is added to the call, so that a second run of the same action would
            // show up as an extra entry.
            actions.push_back(call + L" @" + std::to_wstring(frame));
        }
    }
    EXPECT_EQ(voiceFrames, std::vector<int>{1});
    EXPECT_EQ(actions, (TCalls{L"RunAction a_once @1", L"RunAction a_once_more @3"}));
}

TEST_F(DialogTimelineTest, TalksStartAndStopButTouchingOnesRunOn) {
    ASSERT_EQ(dialog.Load(Fixture(L"keeper_greeting.xml")), 1);
    std::wstring log;
    for (int frame = 0; frame < 25; ++frame) {
        // The time line also advances without an episode to run actions on; the talk flags are
        // read after each update and tell of that frame only.
        dialog.Update(0.25f, nullptr);
        if (dialog.HasTalkStarted() != 0) {
            log += L"+" + std::to_wstring(frame);
        }
        if (dialog.HasTalkStopped() != 0) {
            log += L"-" + std::to_wstring(frame);
        }
    }
    // In at 0.5, on through the touch at 2, out after 3; in at 4, out after 5.
    EXPECT_EQ(log, L"+1-12+15-20");
    EXPECT_EQ(dialog.IsFinished(), 1) << "past the end at 6";
}

TEST_F(DialogTimelineTest, SubtitleFadesInOverItsFirstSecondAndOutOverItsLast) {
    ASSERT_EQ(dialog.Load(Fixture(L"keeper_greeting.xml")), 1);
    struct SCase {
        float time;
        const wchar_t* text;
        float alpha;
    };
    // Alpha follows the distance to the nearer end, in seconds. The first line shows 0.25 at 0.75,
    // a quarter second after it appears, and 0.25 again at 3.25, a quarter second before it goes.
    // Between subtitles the text is empty and alpha is 1.
    const SCase cases[] = {
        {0.25f, L"", 1.0f},
        {0.75f, L"Dark again, and the keeper gone since dusk.", 0.25f},
        {2.0f, L"Dark again, and the keeper gone since dusk.", 1.0f},
        {3.25f, L"Dark again, and the keeper gone since dusk.", 0.25f},
        {3.75f, L"", 1.0f},
        {5.0f, L"Find the key to the lamp room before the fishing boats come in.", 0.5f},
    };
    float at = 0.0f;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.time);
        // Update takes a step and not a moment, so the difference to the last checked time is
        // passed.
        dialog.Update(c.time - at, nullptr);
        at = c.time;
        EXPECT_EQ(dialog.GetCurrentText(), c.text);
        EXPECT_NEAR(dialog.GetTextAlpha(), c.alpha, 1e-5f);
    }
}

TEST_F(DialogTimelineTest, SkipJumpsToTheNextPointAndPassesOverWhatLiesBetween) {
    ASSERT_EQ(dialog.Load(Fixture(L"keeper_greeting.xml")), 1);
    for (int frame = 0; frame < 4; ++frame) {
        dialog.Update(0.25f, &episod);
    }
    // Drops the actions of the first second, so that the check below sees only what runs after the
    // skip.
    TakeCalls();
    ASSERT_TRUE(Playing(kVoice1));
    dialog.Skip();
    EXPECT_FLOAT_EQ(dialog.GetTime(), 3.9f);
    // The voice fades out over 0.3 s.
    clock.Advance(0.2);
    // Voices fade by the clock and not by the dialog's updates: after 0.2 s the voice is still
    // heard, after 0.4 s it is gone.
    EXPECT_TRUE(Playing(kVoice1));
    clock.Advance(0.2);
    EXPECT_FALSE(Playing(kVoice1));
    dialog.Update(0.25f, &episod);
    // The frame runs from 3.9 to 4.15. Had the skip landed on the voice's own time, that time
    // would be the frame's excluded start and the line would stay silent; the early point prevents
    // this.
    EXPECT_TRUE(Playing(kVoice2)) << "the point lies just before the second line";
    dialog.Update(0.5f, &episod);
    EXPECT_EQ(TakeCalls(), TCalls{L"RunAction a_after_skip"}) << "a_passed_over never runs";
    // No point left: the next skip finishes, and a finished dialog skips no more.
    dialog.Skip();
    EXPECT_EQ(dialog.IsFinished(), 1);
    // Kept to show that a skip on a finished dialog leaves the time where it is.
    const float time = dialog.GetTime();
    dialog.Skip();
    EXPECT_FLOAT_EQ(dialog.GetTime(), time);
}

TEST_F(DialogTimelineTest, WithoutSkipPointsASkipFinishes) {
    ASSERT_EQ(dialog.Load(Fixture(L"without_skip_points.xml")), 1);
    dialog.Update(0.1f, &episod);
    dialog.Skip();
    EXPECT_EQ(dialog.IsFinished(), 1);
}

// Three ways to fail are covered: no file, a wrong root element and malformed XML. Load returns 0
// for each, and the panel then holds no dialog at all.
TEST_F(DialogTimelineTest, MissingOrBrokenFileLeavesNoTimelineAndFiresNothing) {
    for (const wchar_t* name :
         {L"no_such_dialog.xml", L"root_not_dialog.xml", L"cut_in_the_middle.xml"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(name));
        CDialogTimeline alone(&engine.core);
        EXPECT_EQ(alone.Load(Fixture(name)), 0);
        // A good dialog is loaded first, so that the null below proves the failed load dropped it
        // and didn't just leave the panel as it was.
        panel.StartDialog(Fixture(L"keeper_greeting.xml"));
        ASSERT_NE(panel.GetDialog(), nullptr);
        qmxcore::CoreLog().ClearEntries();
        panel.StartDialog(Fixture(name));
        EXPECT_EQ(panel.GetDialog(), nullptr) << "the old one is replaced by none";
        EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Load dialog"));
        // The dialog mode must cope with a null dialog: its frames run, but not even the end
        // action is sent.
        panel.SetMode(L"dialog", L"");
        for (int frame = 0; frame < 10; ++frame) {
            PanelFrame(0.25f);
        }
        EXPECT_TRUE(episod.calls.empty());
    }
}

// --- the panel's dialog mode ---

class PanelDialogTest : public DialogTimelineTest {};

TEST_F(PanelDialogTest, ModeThreeTellsTheSceneOfTalksAndShowsTheSubtitle) {
    panel.StartDialog(Fixture(L"keeper_greeting.xml"));
    panel.SetMode(L"dialog", L"");
    panel.PlayDialog();
    TCalls scene;
    for (int frame = 0; frame < 25; ++frame) {
        PanelFrame(0.25f);
        for (const std::wstring& call : TakeCalls()) {
            // The episode records the dialog's own actions too. Only the rows starting with "Back
            // " are calls to the scene, so the others are left out.
            if (call.rfind(L"Back ", 0) == 0) {
                scene.push_back(call + L" @" + std::to_wstring(frame));
            }
        }
        // Frame 2 ends at 0.75, a quarter second into the first subtitle, hence the alpha of 0.25.
        if (frame == 2) {
            EXPECT_EQ(panel.GetChild(L"LTextDialog")->GetText(),
                      L"Dark again, and the keeper gone since dusk.");
            EXPECT_FLOAT_EQ(panel.GetChild(L"LTextDialog")->GetAlpha(), 0.25f);
        }
    }
    // The end runs in every frame while finished (6 < t: frames 24 on).
    EXPECT_EQ(scene, (TCalls{L"Back a_dialog_start_talk @1", L"Back a_dialog_stop_talk @12",
                             L"Back a_dialog_start_talk @15", L"Back a_dialog_stop_talk @20",
                             L"Back a_dialog_end @24"}));
    // One more frame past the end sends the end action again, so what it triggers must bear being
    // repeated.
    PanelFrame(0.25f);
    EXPECT_EQ(TakeCalls(), TCalls{L"Back a_dialog_end"});
}

TEST_F(PanelDialogTest, AReleaseSkipsAndTheSkipButtonEndsAtOnce) {
    panel.StartDialog(Fixture(L"keeper_greeting.xml"));
    panel.SetMode(L"dialog", L"");
    PanelFrame(0.25f);
    PointAt({0.0f, 0.0f, 0.0f});
    input->PressButton(0);
    // Press and release need a frame each to be seen. Both have zero length, so the time
    // afterwards is exactly the skip point and not a little beyond it.
    PanelFrame(0.0f);
    input->ReleaseButton(0);
    PanelFrame(0.0f);
    EXPECT_FLOAT_EQ(panel.GetDialog()->GetTime(), 3.9f);
    TakeCalls();
    ClickControl(L"BSkipDialog", 0.0f);
    EXPECT_EQ(panel.GetDialog()->IsFinished(), 1);
    const TCalls calls = TakeCalls();
    ASSERT_FALSE(calls.empty());
    // Only the first call is compared, since the end action is sent again in later frames while
    // the dialog stays finished.
    EXPECT_EQ(calls.front(), L"Back a_dialog_end") << "at once, in the click's frame";
}

TEST_F(PanelDialogTest, LanguageChangeRereadsTheSubtitles) {
    panel.StartDialog(Fixture(L"keeper_greeting.xml"));
    panel.SetMode(L"dialog", L"");
    // Brings the dialog to 1.0, where the first subtitle is on screen and its label holds the
    // English text.
    for (int frame = 0; frame < 4; ++frame) {
        PanelFrame(0.25f);
    }
    // The old language is released before the new one is read. The subtitles keep their keys, so
    // ReLoadTexts can look them up again, and the label changes at once without another frame.
    engine.core.GetTextManager()->Release();
    engine.config.InitTextManager(engine.core.GetTextManager(), L"ru");
    panel.ReLoadTexts();
    EXPECT_EQ(panel.GetChild(L"LTextDialog")->GetText(),
              L"Снова темно, а смотритель пропал ещё в сумерках.");
}

TEST_F(PanelDialogTest, SceneCommandsStartAndPlayTheDialogAndTellOfDiaryPages) {
    action_test::CTestLevel level(&engine.core);
    // Wraps one command in an action, parses it as the level would and runs just the first
    // command. A fatal assertion inside leaves only the lambda.
    auto run = [&level](const std::string& xml) {
        TActionMap actions = action_test::ParseActions("<Action Name=\"a\">" + xml + "</Action>");
        ASSERT_EQ(actions.count(L"a"), 1u);
        level.ExecuteCommand(actions.at(L"a").Commands.front(), RUN_NORMAL, 1);
    };
    const std::string file = qmxcore::ToUtf8(Fixture(L"keeper_greeting.xml"));
    run("<Add Type=\"Dialog\" par1=\"" + file + "\"/>");
    EXPECT_EQ(panel.GetDialog(), nullptr) << "nothing without a panel";
    // The commands reach the panel through this global pointer, and while it is null the Add row
    // does nothing.
    GamePanel = &panel;
    run("<Add Type=\"Dialog\" par1=\"" + file + "\"/>");
    ASSERT_NE(panel.GetDialog(), nullptr);
    // Run and Stop both only set the playing flag.
    for (const char* row : {R"(<Run Type="Dialog"/>)", R"(<Stop Type="Dialog"/>)"}) {
        SCOPED_TRACE(row);
        // Cleared before each row, so that the 1 read back must come from the command.
        panel.GetDialog()->SetPlaying(0);
        run(row);
        EXPECT_EQ(panel.GetDialog()->IsPlaying(), 1);
    }
    // A new diary page lights the diary button, with its sound when par_i1 is 0.
    struct SPage {
        const char* row;
        bool sound;
        float glow;
    };
    // The second row repeats a page already in the diary, so it neither sounds nor glows. The
    // third brings a new page with par_i1 at 1: the button lights for 5 s but stays silent.
    const SPage pages[] = {
        {R"(<Open Type="Page" par1="page_one"/>)", true, 5.0f},
        {R"(<Open Type="Page" par1="page_one"/>)", false, 0.0f},
        {R"(<Open Type="Page" par1="page_two" par_i1="1"/>)", false, 5.0f},
    };
    for (const SPage& page : pages) {
        SCOPED_TRACE(page.row);
        panel.SetMode(L"push", L"");
        // Six seconds outlast the 5 s glow, so each row starts from a dark button.
        for (int frame = 0; frame < 6; ++frame) {
            PanelFrame(1.0f);
        }
        ASSERT_FLOAT_EQ(panel.GetDiaryGlowTime(), 0.0f);
        StopSounds();
        run(page.row);
        EXPECT_EQ(Playing(L"I_Otkrytie_dnevnika"), page.sound);
        EXPECT_FLOAT_EQ(panel.GetDiaryGlowTime(), page.glow);
    }
    // The panel belongs to the fixture and dies with it, so the global must not go on pointing at
    // it.
    GamePanel = nullptr;
}

// --- the cinematic bars ---

TEST_F(PanelDialogTest, BarsSlideInFromOutsideRestAndSlideOutAgain) {
    qmxgame::CStaticObject3D* top = panel.GetTopBar();
    qmxgame::CStaticObject3D* bottom = panel.GetBottomBar();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // The resting heights are read before the mode changes, because the slide moves the bars away
    // from them.
    const float topRest = top->GetPosition3D().z;
    const float bottomRest = bottom->GetPosition3D().z;
    panel.SetMode(L"dialog2", L"");
    // Entering the mode puts the bars 280 units outside their rest. They cover that in one second,
    // so half a second leaves 140.
    EXPECT_FLOAT_EQ(top->GetPosition3D().z, topRest + 280.0f);
    EXPECT_FLOAT_EQ(bottom->GetPosition3D().z, bottomRest - 280.0f);
    PanelFrame(0.5f);
    EXPECT_NEAR(top->GetPosition3D().z, topRest + 140.0f, 0.01f);
    EXPECT_NEAR(bottom->GetPosition3D().z, bottomRest - 140.0f, 0.01f);
    PanelFrame(0.5f);
    EXPECT_FLOAT_EQ(top->GetPosition3D().z, topRest);
    EXPECT_EQ(panel.GetBarsDirection(), 0) << "at rest after a second";
    // Each is drawn twice, the copy 80 units towards the middle.
    engine.Device().ClearDraws();
    panel.Render();
    std::vector<float> topDraws;
    std::vector<float> bottomDraws;
    for (const auto& draw : engine.Device().GetDraws()) {
        if (draw.what == L"Rolik_interface_01") {
            // Row 3, column 2 of the world matrix is the z translation, the height at which the
            // bar was drawn.
            topDraws.push_back(draw.world.m[3][2]);
        } else if (draw.what == L"Rolik_interface_02") {
            bottomDraws.push_back(draw.world.m[3][2]);
        }
    }
    ASSERT_EQ(topDraws.size(), 2u);
    ASSERT_EQ(bottomDraws.size(), 2u);
    // The signs differ because the middle lies below the top bar and above the bottom one: each
    // second draw moves inwards.
    EXPECT_NEAR(topDraws[0] - topDraws[1], 80.0f, 0.01f);
    EXPECT_NEAR(bottomDraws[1] - bottomDraws[0], 80.0f, 0.01f);
    // A later mode slides them out, and they come back to rest for the next time.
    panel.SetMode(L"push", L"");
    EXPECT_EQ(panel.GetBarsDirection(), -1);
    PanelFrame(0.5f);
    // Loose bounds are enough here: the bars only have to be well on their way out, not at an
    // exact height.
    EXPECT_GT(top->GetPosition3D().z, topRest + 100.0f);
    EXPECT_LT(bottom->GetPosition3D().z, bottomRest - 100.0f);
    // Together 1.1 s, just over the length of the slide. Once out, the bars are put back at rest
    // and their direction returns to 0.
    PanelFrame(0.6f);
    EXPECT_EQ(panel.GetBarsDirection(), 0);
    EXPECT_FLOAT_EQ(top->GetPosition3D().z, topRest);
    EXPECT_FLOAT_EQ(bottom->GetPosition3D().z, bottomRest);
}

}  // namespace

namespace {

// The demo's greeting on the wharf, in each language: every subtitle has its text, every
// voice line and every panel sound is a known sound, and a click reaches the second line.
TEST(DemoDialog, GreetingHasItsTextsVoicesAndSkipPoint) {
    for (const wchar_t* language : {L"en", L"ru"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(language));
        interface_test::CDemoEngine engine(interface_test::SourceRoot(), language);
        qmxsound::CSoundSystem* sounds = engine.core.GetSoundSystem();
        // The sound list is loaded into an initialised system before the dialog, because HasSound
        // below looks the voices up in it.
        sounds->Init();
        ASSERT_TRUE(sounds->Load(L"DataLoc\\Sounds\\Sounds.xml"));
        CDialogTimeline dialog(&engine.core);
        ASSERT_EQ(dialog.Load(L"Dialogs\\dlg_harbourmaster_dark_lamp.xml"), 1);
        ASSERT_FALSE(dialog.GetSubtitles().empty());
        for (const auto& subtitle : dialog.GetSubtitles()) {
            EXPECT_FALSE(subtitle.text.empty()) << qmxcore::ToUtf8(subtitle.key.Key);
        }
        ASSERT_FALSE(dialog.GetSounds().empty());
        for (const auto& voice : dialog.GetSounds()) {
            EXPECT_TRUE(sounds->HasSound(voice.name)) << qmxcore::ToUtf8(voice.name);
        }
        for (const wchar_t* name :
             {L"I_Poyavlenie_podskazki_1", L"I_Panel_open", L"I_Panel_close", L"I_Kolektciya_open",
              L"I_Kolektciya_close", L"I_Tablichka", L"I_Otkrytie_dnevnika", L"I_Zakrytie_dnevnika",
              L"I_Podskazka_gotova"}) {
            EXPECT_TRUE(sounds->HasSound(name)) << qmxcore::ToUtf8(name);
        }
        ASSERT_EQ(dialog.GetSkipPoints().size(), 1u);
        dialog.Update(0.5f, nullptr);
        dialog.Skip();
        // The first skip only moves to the single skip point; with none left after it, the second
        // skip ends the dialog.
        EXPECT_FALSE(dialog.IsFinished());
        // A step of 0.2 s carries the time past the early skip point and into the second subtitle.
        dialog.Update(0.2f, nullptr);
        EXPECT_EQ(dialog.GetCurrentText(), dialog.GetSubtitles()[1].text);
        dialog.Skip();
        EXPECT_TRUE(dialog.IsFinished());
    }
}

}  // namespace
