/*
 * Runs the sound system on a backend that gets its time from a lambda, so playing, fading, pausing
 * and looping can be checked at exact moments without waiting. The fixture loads the project's own
 * sound list; each step moves the clock and then calls Update, which lets the system act on the
 * new time. Later tests cover the sound log and build their own systems to check loading, where a
 * callback can break the load off.
 */
#include "qmxsound/SoundSystem.h"

#include <gtest/gtest.h>
#include "qmxxml/XmlUpper.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Timer.h"
#include "support/TempFolder.h"

namespace {

using qmxsound::CSoundSystem;

// A sound system on the null backend whose clock only moves when the test says so.
class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the tests, and one of them counts its entries exactly, so leftovers
        // from an earlier test have to go first.
        qmxsound::SoundLog().ClearEntries();
        // The backend reads the fixture's clock through the captured pointer. The clock is
        // declared before the sound system and so outlives it.
        sound = std::make_unique<CSoundSystem>(
            qmxsound::CreateSoundBackend([this] { return clock.Now(); }));
        ASSERT_EQ(sound->Init(4), 0);
        ASSERT_TRUE(sound->Load(LW_SOURCE_DIR L"/DataLoc/Sounds/Sounds.xml"));
    }

    void Advance(double seconds) {
        clock.Advance(seconds);
        sound->Update();
    }

    qmxcore::CManualClock clock;
    std::unique_ptr<CSoundSystem> sound;
};

TEST_F(SoundSystemTest, LengthsComeFromTheFileHeaders) {
    EXPECT_NEAR(sound->GetLength(L"Demo_Chime"), 2.0, 1e-3);        // Ogg Vorbis
    EXPECT_NEAR(sound->GetLength(L"I_Otkrytie_okna"), 0.25, 1e-3);  // WAV
}

TEST_F(SoundSystemTest, TwoSecondSoundEndsOnTime) {
    ASSERT_TRUE(sound->Play(L"Demo_Chime"));
    // The chime lasts 2 s: it still sounds at 1.9 s and is over at 2.1 s.
    Advance(1.9);
    EXPECT_TRUE(sound->IsPlaying(L"Demo_Chime"));
    EXPECT_EQ(sound->GetState(L"Demo_Chime"), qmxsound::SOUND_PLAY);
    Advance(0.2);
    EXPECT_FALSE(sound->IsPlaying(L"Demo_Chime"));
    EXPECT_EQ(sound->GetState(L"Demo_Chime"), qmxsound::SOUND_STOP);
}

TEST_F(SoundSystemTest, StopWithFadeEndsAfterTheFade) {
    ASSERT_TRUE(sound->Play(L"AS_Demo_Wind"));  // looped: only the fade can end it
    Advance(5.0);
    sound->Stop(L"AS_Demo_Wind", 0.5f);
    Advance(0.25);
    EXPECT_TRUE(sound->IsPlaying(L"AS_Demo_Wind"));
    // Half of the 0.5 s fade has passed, so the description's volume of 0.6 is halved to 0.3. The
    // next step reaches 0.55 s, past the end of the fade.
    EXPECT_NEAR(sound->GetAudibleVolume(L"AS_Demo_Wind"), 0.6f * 0.5f, 1e-4);
    Advance(0.3);
    EXPECT_FALSE(sound->IsPlaying(L"AS_Demo_Wind"));
}

// A menu's ambience stopped with a fade and asked for again before the fade is over (a film
// ended at once) stayed silent once the fade ran out.
TEST_F(SoundSystemTest, PlayIfNeededDuringAFadeOutStartsTheSoundAgain) {
    ASSERT_TRUE(sound->Play(L"AS_Demo_Wind"));
    Advance(1.0);
    sound->Stop(L"AS_Demo_Wind", 1.0f);
    Advance(0.5);
    // The last argument 0 asks to play only if needed. The sound is halfway through its fade out
    // and still audible, yet that must count as needing a start. The old fade would end 0.5 s from
    // here, so the 2 s step below shows that it was dropped and the volume is back at 0.6.
    ASSERT_TRUE(sound->Play(L"AS_Demo_Wind", 0.0f, 0));
    Advance(2.0);
    EXPECT_TRUE(sound->IsPlaying(L"AS_Demo_Wind"));
    EXPECT_NEAR(sound->GetAudibleVolume(L"AS_Demo_Wind"), 0.6f, 1e-4);
    // While it plays, play-if-needed leaves it as it is.
    const double at = sound->GetPosition(L"AS_Demo_Wind");
    ASSERT_TRUE(sound->Play(L"AS_Demo_Wind", 0.0f, 0));
    // Exact comparison works because the clock has not moved between the two readings; a restart
    // would have put the position back to 0.
    EXPECT_EQ(sound->GetPosition(L"AS_Demo_Wind"), at);
}

TEST_F(SoundSystemTest, StopWithoutFadeEndsAtOnce) {
    ASSERT_TRUE(sound->Play(L"Demo_Chime"));
    sound->Stop(L"Demo_Chime", 0.0f);
    EXPECT_FALSE(sound->IsPlaying(L"Demo_Chime"));
}

TEST_F(SoundSystemTest, PauseFreezesTime) {
    ASSERT_TRUE(sound->Play(L"Demo_Chime"));
    Advance(1.0);
    sound->Pause(L"Demo_Chime");
    EXPECT_EQ(sound->GetState(L"Demo_Chime"), qmxsound::SOUND_PAUSE);
    EXPECT_TRUE(sound->IsPlaying(L"Demo_Chime"));  // paused still counts as sounding
    Advance(10.0);
    EXPECT_NEAR(sound->GetPosition(L"Demo_Chime"), 1.0, 1e-6);
    EXPECT_EQ(sound->GetAudibleVolume(L"Demo_Chime"), 0.0f);
    sound->Resume(L"Demo_Chime");
    // One second was played before the pause and the ten paused seconds do not count, so this
    // reaches 1.9 s of 2 s and the next step goes past the end.
    Advance(0.9);
    EXPECT_TRUE(sound->IsPlaying(L"Demo_Chime"));
    Advance(0.2);
    EXPECT_FALSE(sound->IsPlaying(L"Demo_Chime"));
}

TEST_F(SoundSystemTest, PauseAllKeepsSoundsPausedByName) {
    ASSERT_TRUE(sound->Play(L"Demo_Chime"));
    ASSERT_TRUE(sound->Play(L"AS_Demo_Wind"));
    // The two kinds of pause are kept apart: ResumeAll lifts the general one, but a sound paused
    // by its own name stays paused until it is resumed by name.
    sound->Pause(L"Demo_Chime");
    sound->PauseAll();
    Advance(1.0);
    sound->ResumeAll();
    EXPECT_EQ(sound->GetState(L"Demo_Chime"), qmxsound::SOUND_PAUSE);
    EXPECT_EQ(sound->GetState(L"AS_Demo_Wind"), qmxsound::SOUND_PLAY);
    // PauseAll came before the clock moved, so the paused second must not show in the position.
    EXPECT_NEAR(sound->GetPosition(L"AS_Demo_Wind"), 0.0, 1e-6);
}

TEST_F(SoundSystemTest, FadeInRisesToTheFullVolume) {
    ASSERT_TRUE(sound->Play(L"Demo_Chime", 1.0f));
    Advance(0.5);
    EXPECT_NEAR(sound->GetAudibleVolume(L"Demo_Chime"), 0.5f, 1e-4);
    // The total is now 1.1 s, beyond the 1 s fade, and the volume must stay at 1 instead of rising
    // further.
    Advance(0.6);
    EXPECT_NEAR(sound->GetAudibleVolume(L"Demo_Chime"), 1.0f, 1e-4);
}

TEST_F(SoundSystemTest, GroupVolumesApply) {
    ASSERT_TRUE(sound->Play(L"Demo_Chime"));    // group 0
    ASSERT_TRUE(sound->Play(L"AS_Demo_Wind"));  // group 2, description volume 0.6
    sound->SetVolumeGroup(0, 0.5f);
    sound->SetVolumeGroup(2, 0.25f);
    EXPECT_NEAR(sound->GetAudibleVolume(L"Demo_Chime"), 0.5f, 1e-5);
    // The factors multiply: 0.6 from the description times 0.25 from the group gives 0.15, and the
    // sound's own 0.5 set below brings it to 0.075.
    EXPECT_NEAR(sound->GetAudibleVolume(L"AS_Demo_Wind"), 0.6f * 0.25f, 1e-5);
    // A sound started later takes the group's volume too, times its own.
    sound->SetVolume(L"AS_Demo_Wind", 0.5f);
    EXPECT_NEAR(sound->GetAudibleVolume(L"AS_Demo_Wind"), 0.6f * 0.25f * 0.5f, 1e-5);
    ASSERT_TRUE(sound->Play(L"I_Otkrytie_okna"));
    EXPECT_NEAR(sound->GetAudibleVolume(L"I_Otkrytie_okna"), 0.5f, 1e-5);
}

TEST_F(SoundSystemTest, UnknownNameOnlyLogsAWarning) {
    EXPECT_FALSE(sound->Play(L"No_Such_Sound"));
    sound->Stop(L"No_Such_Sound", 1.0f);
    EXPECT_EQ(sound->GetState(L"No_Such_Sound"), qmxsound::SOUND_UNKNOWN);
    EXPECT_FALSE(sound->IsPlaying(L"No_Such_Sound"));
    const auto& entries = qmxsound::SoundLog().Entries();
    // Four calls used the unknown name but two warnings are expected, so asking about a sound does
    // not always write one. The assert relies on the log cleared in SetUp.
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.severity, qmxcore::ELogSeverity::Warning);
        EXPECT_NE(entry.message.find(L"No_Such_Sound"), std::wstring::npos);
    }
    // Sound warnings belong to the sound log alone and must not appear in the core log as well.
    EXPECT_TRUE(qmxcore::CoreLog().Count(L"No_Such_Sound") == 0);
}

TEST_F(SoundSystemTest, PlayWithoutRestartLeavesASoundingSound) {
    ASSERT_TRUE(sound->Play(L"Demo_Chime"));
    Advance(1.0);
    // With 0 the sounding chime keeps its position of 1 s; with 1, below, it starts again from 0.
    ASSERT_TRUE(sound->Play(L"Demo_Chime", 0.0f, 0));
    EXPECT_NEAR(sound->GetPosition(L"Demo_Chime"), 1.0, 1e-6);
    ASSERT_TRUE(sound->Play(L"Demo_Chime", 0.0f, 1));
    EXPECT_NEAR(sound->GetPosition(L"Demo_Chime"), 0.0, 1e-6);
}

TEST_F(SoundSystemTest, LoopedSoundWrapsAround) {
    ASSERT_TRUE(sound->PlayLoop(L"Demo_Chime"));
    Advance(2.5);
    EXPECT_TRUE(sound->IsPlaying(L"Demo_Chime"));
    // 2.5 s into a 2 s sound leaves 0.5 s of the second round.
    EXPECT_NEAR(sound->GetPosition(L"Demo_Chime"), 0.5, 1e-6);
}

TEST_F(SoundSystemTest, NamesIgnoreCase) {
    EXPECT_TRUE(sound->Play(L"demo_chime"));
    EXPECT_TRUE(sound->IsPlaying(L"DEMO_CHIME"));
}

TEST_F(SoundSystemTest, UnknownNameWarningIsWrittenToTheSoundLogFile) {
    const testing_support::TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    const std::filesystem::path folder = temp.Root();
    ASSERT_EQ(qmxsound::InitDebugSystemSound(folder.wstring().c_str(), L"soundlog.html"), 0);
    sound->Play(L"Missing_Bell");
    // Released before the file is opened for reading, so the check does not depend on text the log
    // may still be holding back.
    qmxsound::ReleaseDebugSystemSound();
    std::ifstream file(folder / "soundlog.html");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("Missing_Bell"), std::string::npos);
}

TEST(SoundSystemLoad, ProgressCallbackRunsPerEntryAndCanAbort) {
    // Three entries, one of them bad: the callback still runs once per kept entry.
    const char* xml =
        "<Sounds><Sound Name='A' File='demo_tick.wav'/><Sound File='orphan.wav'/>"
        "<Sound Name='B' File='demo_tick.wav'/><Sound Name='C' File='demo_chime.ogg'/></Sounds>";
    const std::wstring folder = LW_SOURCE_DIR L"/DataLoc/Sounds/";
    TiXmlDocument document;
    document.Parse(xml);
    // These tests load sounds without playing them, so a clock that stands at 0 is enough.
    CSoundSystem sound(qmxsound::CreateSoundBackend([] { return 0.0; }));
    sound.Init(4);
    int calls = 0;
    EXPECT_TRUE(sound.LoadFromDocument(document, folder, [&] {
        ++calls;
        return 1;
    }));
    // The document has four entries; the one without a name is dropped before the callback is
    // counted, which leaves three.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(sound.HasSound(L"C"));

    CSoundSystem aborted(qmxsound::CreateSoundBackend([] { return 0.0; }));
    aborted.Init(4);
    calls = 0;
    // Returns 1 on the first call and 0 on the second. The zero ends the load, so the count stays
    // at 2, the load reports failure and the third sound is never added.
    EXPECT_FALSE(aborted.LoadFromDocument(document, folder, [&] {
        ++calls;
        return calls < 2 ? 1 : 0;
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(aborted.HasSound(L"C"));
}

TEST(SoundSystemLoad, MissingFileFails) {
    CSoundSystem sound(qmxsound::CreateSoundBackend([] { return 0.0; }));
    sound.Init(4);
    // Cleared after Init, so an entry found below comes from the failed load.
    qmxsound::SoundLog().ClearEntries();
    EXPECT_FALSE(sound.Load(L"DataLoc\\Sounds\\NoSuchFile.xml"));
    EXPECT_TRUE(qmxsound::SoundLog().Contains(L"NoSuchFile.xml"));
}

}  // namespace
