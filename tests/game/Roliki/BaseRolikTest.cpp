// The cut-scene player on the null engine: what its description file gives, the clip's
// size for the display, the subtitles by time, the wait before the fade to black and the
// end, the seen list, and the failures that leave a cut-scene that ends at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RolikWorld.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/VideoObject3D.h"

namespace {

using rolik_test::CRolikWorld;

// The path goes through the Fixtures folder that the test's data folder links in, while the demo
// clip below is found by its bare file name.
constexpr const char* kShortClip = "Fixtures\\clip_ending_at_one_and_a_half_seconds.ogv";
constexpr const char* kDemoClip = "demo_lantern.ogv";

// An empty body still gives a well-formed document with the Rolik root, which reads as a success
// and not as a broken file.
std::string Description(const std::string& body) {
    return "<?xml version=\"1.0\"?><Rolik>" + body + "</Rolik>";
}

// The size is raw attribute text and not two numbers, so a case can leave out Width or Height
// altogether or give a value that makes no sense.
std::string VideoElement(const char* file, const char* size = "Width=\"1280\" Height=\"720\"") {
    return std::string("<Video Name=\"clip\" File=\"") + file + "\" " + size + "/>";
}

class BaseRolikTest : public ::testing::Test {
protected:
    // A cut-scene read from its description, started and past its first update.
    CBaseRolik& Started(const std::string& body) {
        // The description is written anew and read into the same object on each call, so a test
        // can call this several times with different bodies. The checks are EXPECT because ASSERT
        // needs a function that returns void.
        world.folder.WriteDescription("Test.xml", Description(body));
        EXPECT_EQ(rolik.LoadByName(3), 1);
        EXPECT_EQ(rolik.Start(), 0);
        // A frame of no length moves the cut-scene from started to playing without moving the
        // clock, so Time is still 0 when the caller gets it.
        world.Frame(rolik, 0.0f);
        return rolik;
    }
    // Frames of dt until the cut-scene's time passes `time`.
    void PlayTo(float time, float dt = 0.125f) {
        // The loop stops at the first frame where Time is at or past the target. The default step
        // of 0.125 is exact in binary, so targets such as 1.75 or 2.0 are met exactly and not
        // overshot. Time has to be moving: on a paused cut-scene the loop would not end.
        while (rolik.Time < time)
            world.Frame(rolik, dt);
    }

    // The world is declared before the cut-scene because the cut-scene is given a pointer to the
    // world's core. Members are destroyed in reverse order, so the core is still there when the
    // cut-scene goes.
    CRolikWorld world;
    CBaseRolik rolik{&world.engine.core, L"test", L"Test.xml"};
};

TEST_F(BaseRolikTest, TheVideoElementGivesTheClipsRatio) {
    struct SCase {
        const char* size;
        float ratio;
    };
    // The ratio is height over width: 720 / 1280 = 0.5625 and 600 / 800 = 0.75. A missing, zero or
    // negative size falls back to 0.5. The pair -4 and -3 would divide to a plausible 0.75, so it
    // shows that the signs count and not just the quotient.
    const SCase cases[] = {
        {"Width=\"1280\" Height=\"720\"", 0.5625f},
        {"Width=\"0\" Height=\"720\"", 0.5f},
        {"Height=\"720\"", 0.5f},
        {"Width=\"1280\"", 0.5f},
        {"Width=\"-4\" Height=\"-3\"", 0.5f},
        {"Width=\"800\" Height=\"600\"", 0.75f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.size);
        // A new object for each case keeps a ratio read by an earlier case from passing for the
        // fallback of a later one.
        CBaseRolik fresh(&world.engine.core, L"test", L"Test.xml");
        world.folder.WriteDescription("Test.xml", Description(VideoElement(kDemoClip, c.size)));
        ASSERT_EQ(fresh.LoadByName(3), 1);
        EXPECT_FLOAT_EQ(fresh.Ratio, c.ratio);
        EXPECT_EQ(fresh.VideoName, L"clip");
        EXPECT_EQ(fresh.VideoFile, L"demo_lantern.ogv");
    }
}

TEST_F(BaseRolikTest, EveryElementIsReadAndEveryOneIsOptional) {
    // SOUND in capitals and a lower-case name attribute show that element and attribute names are
    // matched whatever their case. The values for TimeEnd, TimeToHide, BlackEnd, HideOnLevel and
    // VolumeAmbienBack differ from the defaults checked below, so an element that was skipped
    // would show.
    world.folder.WriteDescription(
        "Test.xml", Description(VideoElement(kDemoClip) +
                                "<SOUND Name=\"V_Demo_Lantern\"/><Music name=\"mus_wharf_night\"/>"
                                "<TimeEnd Value=\"7.5\"/><TimeEnd2 Value=\"8\"/>"
                                "<HideOnLevel Value=\"1\"/><TimeToHide Value=\"3.5\"/>"
                                "<BlackEnd Value=\"0\"/><Loop Value=\"1\"/>"
                                "<VolumeAmbienBack Value=\"0.25\"/>"));
    ASSERT_EQ(rolik.LoadByName(3), 1);
    EXPECT_EQ(rolik.SoundName, L"V_Demo_Lantern");
    EXPECT_EQ(rolik.MusicName, L"mus_wharf_night");
    EXPECT_EQ(rolik.TimeEnd, 7.5f);
    EXPECT_EQ(rolik.TimeEnd2, 8.0f);
    EXPECT_EQ(rolik.HideOnLevel, 1);
    EXPECT_EQ(rolik.TimeToHide, 3.5f);
    EXPECT_EQ(rolik.BlackEnd, 0);
    EXPECT_EQ(rolik.Loop, 1);
    EXPECT_EQ(rolik.VolumeAmbienBack, 0.25f);
    EXPECT_EQ(rolik.IsLoaded(), 1);

    // A bare root keeps the defaults.
    CBaseRolik bare(&world.engine.core, L"bare", L"Bare.xml");
    world.folder.WriteDescription("Bare.xml", Description(""));
    ASSERT_EQ(bare.LoadByName(3), 1);
    // No Video element is not a failure: the read returns 1 and there is simply no clip, with the
    // ratio left at its fallback.
    EXPECT_EQ(bare.Video, nullptr);
    EXPECT_EQ(bare.Ratio, 0.5f);
    EXPECT_EQ(bare.TimeEnd, 1000.0f);
    EXPECT_EQ(bare.TimeToHide, 2.0f);
    EXPECT_EQ(bare.BlackEnd, 1);
    EXPECT_EQ(bare.HideOnLevel, 0);
    EXPECT_EQ(bare.VolumeAmbienBack, 0.0f);
    EXPECT_TRUE(bare.Subtitles.empty());
}

TEST_F(BaseRolikTest, TheClipIsAsWideAsTheScreenShowsUpToTheDesignWidth) {
    struct SCase {
        float width2D;
        float orthoWidth;  // koefX = ortho / 2D width
        float clipWidth;
        float clipHeight;
    };
    // The height follows from the width by the ratio 0.5625: 1024 gives 576 and 800 gives 450. In
    // the first case the factor is 1600 / 1280 = 1.25, yet the clip stays 1280 by 720.
    const SCase cases[] = {
        {1280.0f, 1600.0f, 1280.0f, 720.0f},  // 1600 wide: capped at 1280 (s = 1.25)
        {1024.0f, 1024.0f, 1024.0f, 576.0f},
        {800.0f, 800.0f, 800.0f, 450.0f},
        {1280.0f, 1280.0f, 1280.0f, 720.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.orthoWidth);
        world.SetScreen(c.width2D, 768.0f, c.orthoWidth);
        world.folder.WriteDescription("Test.xml", Description(VideoElement(kDemoClip)));
        // The same cut-scene is read again for each screen, so a clip kept from the case before
        // would have the wrong size here.
        ASSERT_EQ(rolik.LoadByName(3), 1);
        ASSERT_NE(rolik.Video, nullptr);
        EXPECT_EQ(rolik.Video->GetWidth(), c.clipWidth);
        EXPECT_EQ(rolik.Video->GetHeight(), c.clipHeight);
        EXPECT_EQ(rolik.Video->GetRender2D(), 0) << "drawn as a 3D quad";
    }
}

TEST_F(BaseRolikTest, LayoutOffsetsFollowTheDisplayAndKeepThePreviousOnes) {
    struct SCase {
        float width2D;
        float height2D;
        float orthoWidth;
        float offsetX;
        float offsetY;
    };
    // An offset is half of what the shown size has beyond 1024 by 768, taken negative: (1024 -
    // 1280) / 2 = -128 and (768 - 960) / 2 = -96. The third case shows 1365 units but counts 1280.
    // The last one is 1200 high but counts 960, since uncapped it would give -216.
    const SCase cases[] = {
        {1024.0f, 768.0f, 1024.0f, 0.0f, 0.0f},
        {1280.0f, 960.0f, 1280.0f, -128.0f, -96.0f},
        {1024.0f, 768.0f, 1365.0f, -128.0f, 0.0f},  // wide: capped at the design width
        {1280.0f, 1200.0f, 1280.0f, -128.0f, -96.0f},
    };
    // A cut-scene that was not laid out yet has offsets of 0, so the first case expects 0 as its
    // previous pair.
    float previousX = 0.0f;
    float previousY = 0.0f;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.width2D);
        world.SetScreen(c.width2D, c.height2D, c.orthoWidth);
        EXPECT_EQ(rolik.UpdateLayout(), 0);
        EXPECT_FLOAT_EQ(rolik.OffsetX, c.offsetX);
        EXPECT_FLOAT_EQ(rolik.OffsetY, c.offsetY);
        EXPECT_FLOAT_EQ(rolik.PrevOffsetX, previousX);
        EXPECT_FLOAT_EQ(rolik.PrevOffsetY, previousY);
        // The pair is taken over after the checks, so each case compares the previous offsets with
        // what the case before it really produced.
        previousX = rolik.OffsetX;
        previousY = rolik.OffsetY;
    }
}

// Without a clip the cut-scene's time is the sum of its frame times: exact steps.
TEST_F(BaseRolikTest, ASubtitleFadesInAndOutInsideItsExclusiveBounds) {
    // There is no clip here, but Frame goes on calling Update without asking IsFinished, so the
    // subtitles still run by time.
    Started(R"(<Text Key="v_intro_1" Time1="1" Time2="4"/>)");
    struct SCase {
        float time;
        int subtitle;
        float alpha;  // of the subtitle on screen
    };
    // Each fade lasts half a second. At 1.25 the subtitle is 0.25 s old, so its alpha is 0.25 /
    // 0.5 = 0.5; at 3.8 there are 0.2 s left, which gives 0.4. At exactly 1.0 and 4.0 nothing is
    // shown because both bounds are exclusive.
    const SCase cases[] = {
        {1.0f, -1, 0.0f}, {1.25f, 0, 0.5f}, {1.5f, 0, 1.0f},  {3.5f, 0, 1.0f},
        {3.8f, 0, 0.4f},  {3.95f, 0, 0.1f}, {4.0f, -1, 0.0f}, {4.5f, -1, 0.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.time);
        // One frame jumps straight to the time of the case, so the cases must stand in rising
        // order. Taking the step from the actual Time keeps rounding errors from adding up.
        world.Frame(rolik, c.time - rolik.Time);
        ASSERT_NEAR(rolik.Time, c.time, 1e-5f);
        EXPECT_EQ(rolik.Subtitle, c.subtitle);
        if (c.subtitle < 0) {
            EXPECT_EQ(world.overlay.Subtitle(), L"");
        } else {
            EXPECT_EQ(world.overlay.Subtitle(), L"Night falls on Lantern Wharf.");
            EXPECT_NEAR(world.overlay.SubtitleAlpha(), c.alpha, 1e-5f);
        }
    }
}

TEST_F(BaseRolikTest, OfOverlappingSubtitlesTheLaterInTheFileWins) {
    Started(R"(<Text Key="v_intro_1" Time1="1" Time2="5"/>)"
            R"(<Text Key="v_intro_2" Time1="2" Time2="3"/>)");
    // At 2.5 both subtitles are due and the second one, index 1, is shown. At 3.5 it is over while
    // the first still runs until 5, so the first has to come back.
    const std::pair<float, int> cases[] = {{1.5f, 0}, {2.5f, 1}, {3.5f, 0}};
    for (const auto& [time, subtitle] : cases) {
        world.Frame(rolik, time - rolik.Time);
        EXPECT_EQ(rolik.Subtitle, subtitle) << time;
    }
    // The overlay must have its text back as well, not just the index in the cut-scene.
    EXPECT_EQ(world.overlay.Subtitle(), L"Night falls on Lantern Wharf.");
}

// A subtitle without Time1 or Time2 takes the previous one's; the first takes 0.
TEST_F(BaseRolikTest, MissingSubtitleTimesTakeThePreviousOrZero) {
    // The second entry takes Time1 = 2 from the first and has its own Time2. The third has neither
    // and takes 2 and 3, which shows that an inherited value is passed on. The fourth gives both
    // times but no key.
    world.folder.WriteDescription("Test.xml", Description(R"(<Text Key="v_intro_1" Time1="2"/>)"
                                                          R"(<Text Key="v_intro_2" Time2="3"/>)"
                                                          R"(<Text Key="absent"/>)"
                                                          R"(<Text Time1="5" Time2="6"/>)"));
    ASSERT_EQ(rolik.LoadByName(3), 1);
    struct SCase {
        float time1;
        float time2;
        const wchar_t* key;
        const wchar_t* text;
    };
    // The first entry ends up with Time2 = 0, before its Time1, and is kept as read. A key without
    // a text and a missing key both give an empty text and not a failed read, and the entry keeps
    // its place in the list.
    const SCase cases[] = {
        {2.0f, 0.0f, L"v_intro_1", L"Night falls on Lantern Wharf."},
        {2.0f, 3.0f, L"v_intro_2", L"Tonight the lighthouse lamp stays dark."},
        {2.0f, 3.0f, L"absent", L""},
        {5.0f, 6.0f, L"", L""},
    };
    ASSERT_EQ(rolik.Subtitles.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const SRolikText& subtitle = rolik.Subtitles[i];
        EXPECT_EQ(subtitle.Time1, cases[i].time1);
        EXPECT_EQ(subtitle.Time2, cases[i].time2);
        EXPECT_EQ(std::wstring(subtitle.Key.Section), L"Video");
        EXPECT_EQ(std::wstring(subtitle.Key.Key), cases[i].key);
        EXPECT_EQ(subtitle.Text, cases[i].text);
    }
}

// The clip stops at 1.5 s; the fade to black waits until the cut-scene is 2 s old.
TEST_F(BaseRolikTest, AShortClipWaitsUntilTwoSecondsBeforeItsFadeToBlack) {
    Started(VideoElement(kShortClip));
    ASSERT_NE(rolik.Video, nullptr);
    // 1.75 lies between the end of the clip at 1.5 and the two-second mark, so here the clip has
    // stopped but the fade must not have begun.
    PlayTo(1.75f);
    EXPECT_TRUE(rolik.Video->IsStopped());
    EXPECT_FALSE(world.overlay.IsSkipping());
    PlayTo(2.0f);
    EXPECT_FALSE(world.overlay.IsSkipping()) << "2.0 itself is not past";
    // This frame brings the time to 2.125, the first step past the mark.
    world.Frame(rolik, 0.125f);
    EXPECT_TRUE(world.overlay.IsSkipping());
    EXPECT_FALSE(rolik.IsFinished());
    // The fade lasts a second and is complete once past it.
    for (int frame = 0; frame < 8; ++frame) {
        // Eight frames of 0.125 make exactly one second, which is not yet past the fade. The
        // ninth, after the loop, finishes it.
        world.Frame(rolik, 0.125f);
        EXPECT_FALSE(rolik.IsFinished()) << frame;
    }
    world.Frame(rolik, 0.125f);
    EXPECT_TRUE(rolik.IsFinished());
    // The entry is the Name of the Video element, not the name "test" that the cut-scene was made
    // with.
    EXPECT_EQ(CurrentUser.SeenRoliki, std::vector<std::wstring>{L"clip"});
}

TEST_F(BaseRolikTest, BlackEndZeroWaitsForTheFadeButDrawsNoBlack) {
    for (const int blackEnd : {1, 0}) {
        SCOPED_TRACE(blackEnd);
        // The list is emptied so that its last entry below belongs to this round.
        world.overlay.blackDrawn.clear();
        Started(VideoElement(kShortClip) + "<BlackEnd Value=\"" + std::to_string(blackEnd) +
                "\"/>");
        PlayTo(2.125f);
        ASSERT_TRUE(world.overlay.IsSkipping());
        int frames = 0;
        while (!rolik.IsFinished()) {
            // The limit turns a cut-scene that does not finish into a failure and not an endless
            // loop.
            ASSERT_LT(++frames, 20);
            world.Frame(rolik, 0.125f);
        }
        // The fade begins in the frame that reaches 2.125 and needs more than a second: 9 x 0.125
        // = 1.125.
        EXPECT_EQ(frames, 9) << "the same wait either way";
        // The fade ran as ever; only what was drawn differs.
        EXPECT_GT(world.overlay.GetBlackAlpha(), 1.0f);
        const float last = world.overlay.blackDrawn.back();
        // The overlay notes its opacity at the moment it is drawn. With BlackEnd at 0 it notes 0
        // although the opacity read after the frame is above 1, so the value has to be 0 during
        // the draw and be back afterwards for the fade to go on.
        EXPECT_EQ(last, blackEnd != 0 ? world.overlay.GetBlackAlpha() : 0.0f);
    }
}

TEST_F(BaseRolikTest, ACutSceneSeenTwiceIsRecordedOnce) {
    // An entry that is already there shows that the new name is added behind it and does not
    // replace the list.
    CurrentUser.SeenRoliki = {L"other"};
    for (int round = 0; round < 2; ++round) {
        Started(VideoElement(kShortClip));
        PlayTo(2.125f);
        while (!rolik.IsFinished())
            world.Frame(rolik, 0.125f);
        // Each round ends with an unload, so the second one reads the description and plays the
        // clip from the beginning.
        EXPECT_EQ(rolik.UnLoad(3), 1);
    }
    EXPECT_EQ(CurrentUser.SeenRoliki, (std::vector<std::wstring>{L"other", L"clip"}));
}

TEST_F(BaseRolikTest, AnUnreadableDescriptionGivesACutSceneThatEndsAtOnce) {
    struct SCase {
        const char* what;
        const char* bytes;  // null: no file
    };
    // The second case is well-formed XML with the wrong root. The third breaks off after a
    // complete Video element, and still no clip may come from it: a file that fails to parse gives
    // nothing at all.
    const SCase cases[] = {
        {"no file", nullptr},
        {"no Rolik root", "<?xml version=\"1.0\"?><Video Name=\"clip\"/>"},
        {"broken XML", "<Rolik><Video Name=\"clip\" File=\"demo_lantern.ogv\"></Rol"},
        {"empty", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentUser.SeenRoliki.clear();
        CBaseRolik broken(&world.engine.core, L"broken", L"Broken.xml");
        // Removing a file that does not exist is no error, so the first case passes here too.
        // Without this the "no file" case could find a file left by another.
        std::filesystem::remove(world.folder.temp.Root() / "Data/Roliki/Broken.xml");
        if (c.bytes != nullptr)
            world.folder.WriteDescription("Broken.xml", c.bytes);
        EXPECT_EQ(broken.LoadByName(3), 0);
        EXPECT_EQ(broken.Video, nullptr);
        EXPECT_EQ(broken.IsLoaded(), 0);
        // Start reports success even after a failed read, so the cut-scene can go through the
        // usual start and update, and the next frame ends it.
        EXPECT_EQ(broken.Start(), 0);
        world.Frame(broken, 0.02f);
        EXPECT_TRUE(broken.IsFinished());
        // Nothing was seen: no nameless entry lands in the profile.
        EXPECT_TRUE(CurrentUser.SeenRoliki.empty());
    }
}

// A clip file that cannot be played leaves a cut-scene without a clip: it ends at once
// and counts as seen.
TEST_F(BaseRolikTest, AClipThatCannotBeMadeIsDeletedAndTheCutSceneEndsAtOnce) {
    Started(VideoElement("no_such_clip.ogv"));
    EXPECT_EQ(rolik.Video, nullptr);
    // IsLoaded is 1 although Video is null, so code that wants the clip must test the pointer
    // itself.
    EXPECT_EQ(rolik.IsLoaded(), 1);
    EXPECT_TRUE(rolik.IsFinished());
    // The name was read before the clip failed, so there is something to record, unlike with an
    // unreadable description.
    EXPECT_EQ(CurrentUser.SeenRoliki, std::vector<std::wstring>{L"clip"});
}

TEST_F(BaseRolikTest, StartResetsThePlayAndLaysTheOverlayOut) {
    Started(VideoElement(kDemoClip) + R"(<Text Key="v_intro_1" Time1="0.1" Time2="3"/>)");
    PlayTo(0.5f);
    ASSERT_EQ(rolik.Subtitle, 0);
    // Together with the running time and the shown subtitle, the begun fade gives Start three
    // things to undo.
    world.overlay.Skip();
    EXPECT_EQ(rolik.Start(), 0);
    EXPECT_EQ(rolik.Time, 0.0f);
    // State is -1 between Start and the first update, and 1 once the cut-scene plays.
    EXPECT_EQ(rolik.State, -1);
    EXPECT_EQ(rolik.Subtitle, -1);
    EXPECT_FALSE(world.overlay.IsSkipping());
    EXPECT_EQ(world.overlay.Subtitle(), L"");
    // Bars for a 576-unit clip on a 1024-unit-wide screen: (0.5625 x 1024 - 512) / 2.
    EXPECT_FLOAT_EQ(world.overlay.GetBarsOffset(), 32.0f);
}

TEST_F(BaseRolikTest, TheClipDrawsOnlyOncePlaying) {
    world.folder.WriteDescription("Test.xml", Description(VideoElement(kDemoClip)));
    ASSERT_EQ(rolik.LoadByName(3), 1);
    ASSERT_EQ(rolik.Start(), 0);
    world.overlay.blackDrawn.clear();
    // Render is called directly because Frame would update first and so begin the playing.
    rolik.Render();  // not playing yet: only the overlay
    EXPECT_EQ(world.overlay.blackDrawn.size(), 1u);
    EXPECT_FALSE(world.Sound().IsPlaying(L"V_Demo_Lantern"));
    world.Frame(rolik, 0.02f);
    EXPECT_EQ(rolik.State, 1);
    EXPECT_EQ(rolik.Time, 0.0f) << "the first update counts no time";
    EXPECT_FALSE(rolik.Video->IsStopped());
    world.Frame(rolik, 0.25f);
    EXPECT_FLOAT_EQ(rolik.Time, 0.25f);
}

TEST_F(BaseRolikTest, PauseHoldsTheClipAndItsSoundsAndStopPlaybackEndsThem) {
    Started(VideoElement(kDemoClip) + R"(<Sound Name="V_Demo_Lantern"/>)"
                                      R"(<Music Name="mus_wharf_night"/>)");
    world.Sound().Play(L"mus_wharf_night");  // the music is started by whoever wants it
    ASSERT_TRUE(world.Sound().IsPlaying(L"V_Demo_Lantern"));
    world.Frame(rolik, 0.5f);
    EXPECT_EQ(rolik.Pause(), 0);
    EXPECT_TRUE(rolik.Video->IsPaused());
    EXPECT_EQ(world.Sound().GetState(L"V_Demo_Lantern"), qmxsound::SOUND_PAUSE);
    EXPECT_EQ(world.Sound().GetState(L"mus_wharf_night"), qmxsound::SOUND_PAUSE);
    // The world's clock moves on by half a second during the pause, but the cut-scene's time must
    // stay at 0.5.
    world.Frame(rolik, 0.5f);
    EXPECT_FLOAT_EQ(rolik.Time, 0.5f);
    EXPECT_EQ(rolik.UnPause(), 0);
    EXPECT_EQ(world.Sound().GetState(L"mus_wharf_night"), qmxsound::SOUND_PLAY);
    world.Frame(rolik, 0.5f);
    // 0.5 before the pause and 0.5 after it: the paused frame is left out and not caught up.
    EXPECT_FLOAT_EQ(rolik.Time, 1.0f);

    // The argument asks for the sounds to end too. The clip stops at once while the music fades
    // for a second: it still plays after 0.5 s and is gone after 0.5 + 0.625 = 1.125 s.
    rolik.StopPlayback(1);
    EXPECT_TRUE(rolik.Video->IsStopped());
    world.Frame(rolik, 0.5f);
    EXPECT_TRUE(world.Sound().IsPlaying(L"mus_wharf_night")) << "a one-second fade";
    world.Frame(rolik, 0.625f);
    EXPECT_FALSE(world.Sound().IsPlaying(L"mus_wharf_night"));

    // Without its sounds asked to stop, the music plays on.
    Started(VideoElement(kDemoClip) + R"(<Music Name="mus_wharf_night"/>)");
    world.Sound().Play(L"mus_wharf_night");
    rolik.StopPlayback(0);
    // 1.5 s is longer than the one-second fade above, so a fade begun by mistake would have ended
    // the music by now.
    world.Frame(rolik, 1.5f);
    EXPECT_TRUE(world.Sound().IsPlaying(L"mus_wharf_night"));
}

TEST_F(BaseRolikTest, LoadUnloadAndReleaseManageTheClip) {
    world.folder.WriteDescription(
        "Test.xml", Description(VideoElement(kDemoClip) + R"(<Text Key="v_intro_1" Time2="1"/>)"));
    ASSERT_EQ(rolik.LoadByName(3), 1);
    EXPECT_EQ(rolik.UnLoad(3), 1);
    EXPECT_EQ(rolik.IsLoaded(), 0);
    EXPECT_EQ(rolik.Video, nullptr);
    EXPECT_EQ(rolik.Subtitles.size(), 1u) << "the description stays until the next read";
    // Load makes the clip again at the unscaled size.
    world.SetScreen(1280.0f, 960.0f, 1600.0f);
    // Reading the description on this screen would give a clip 1280 wide. Load does not look at
    // the display and uses 1024, with a height of 1024 x 0.5625 = 576.
    EXPECT_EQ(rolik.Load(3), 1);
    EXPECT_EQ(rolik.IsLoaded(), 1);
    ASSERT_NE(rolik.Video, nullptr);
    EXPECT_EQ(rolik.Video->GetWidth(), 1024.0f);
    EXPECT_EQ(rolik.Video->GetHeight(), 576.0f);
    // The pointer is kept to show that a second Load does not replace the clip, so pointers to it
    // stay good.
    qmxgame::CVideoObject3D* kept = rolik.Video;
    EXPECT_EQ(rolik.Load(3), 1);
    EXPECT_EQ(rolik.Video, kept) << "a clip that is there stays";
    // Release goes further than UnLoad: it drops the subtitles read from the description along
    // with the clip.
    EXPECT_EQ(rolik.Release(), 0);
    EXPECT_EQ(rolik.Video, nullptr);
    EXPECT_TRUE(rolik.Subtitles.empty());
}

TEST_F(BaseRolikTest, LoadingAndPlayingLogTheirSteps) {
    Started(VideoElement(kDemoClip));
    // Every line is information from the cut-scene's source.
    std::vector<std::wstring> lines;
    for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries()) {
        // The log is shared by the whole engine, so lines from other sources are left out before
        // the order is compared. The world's constructor has already emptied it of earlier tests'
        // lines.
        if (entry.source != "Source/Roliki/BaseRolik")
            continue;
        EXPECT_EQ(entry.severity, qmxcore::ELogSeverity::Info);
        lines.push_back(entry.message);
    }
    EXPECT_EQ(lines,
              (std::vector<std::wstring>{
                  L"CBaseRolik::LoadFromXML Start", L"CBaseRolik::LoadFromXML Video->CreateClip",
                  L"CBaseRolik::LoadFromXML Video->CreateClip OK", L"Video->Play()"}));
    // Without a clip nothing is played, but the clip's making is still reported.
    qmxcore::CoreLog().ClearEntries();
    CBaseRolik bare(&world.engine.core, L"bare", L"Bare.xml");
    world.folder.WriteDescription("Bare.xml", Description(""));
    ASSERT_EQ(bare.LoadByName(3), 1);
    bare.Start();
    world.Frame(bare, 0.0f);
    // This line is written even when there is no clip, so finding it in a log does not prove that
    // one was made.
    EXPECT_EQ(qmxcore::CoreLog().Count(L"CBaseRolik::LoadFromXML Video->CreateClip OK"), 1);
    EXPECT_EQ(qmxcore::CoreLog().Count(L"Video->Play()"), 0);
}

TEST_F(BaseRolikTest, WithoutTheOverlayTheClipEndsWhereTheFadeWouldBegin) {
    // The world's constructor has set this pointer to its overlay. It is cleared before the start,
    // so starting, updating and drawing all run without one.
    RolikInterfaceMenu = nullptr;
    Started(VideoElement(kShortClip));
    PlayTo(2.0f);
    EXPECT_FALSE(rolik.IsFinished());
    // Time is now 2.125. With the overlay the same clip would need another nine frames for the
    // fade; without it the cut-scene is finished in this frame.
    world.Frame(rolik, 0.125f);
    EXPECT_TRUE(rolik.IsFinished());
}

}  // namespace
