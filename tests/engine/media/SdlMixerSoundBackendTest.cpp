#include "backend/sdl_gl/SdlMixerSoundBackend.h"

#include <gtest/gtest.h>
#include "qmxxml/XmlUpper.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/TempFolder.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/Timer.h"
#include "qmxsound/SoundSystem.h"

// The real mixer on SDL's dummy audio driver: it mixes in a thread of its own at real
// speed, so these tests read states right after each call and leave timing (fades, ends)
// to the null backend's tests, where the clock is driven. Sounds whose state is read are
// looped or seconds long, so none can end between two lines.
namespace {

using qmxsound::CSdlMixerSoundBackend;
using qmxsound::CSoundSystem;

constexpr const wchar_t* kDemoSounds = LW_SOURCE_DIR L"/DataLoc/Sounds/Sounds.xml";

// A PCM WAV file of silence: 16-bit mono at 22050 Hz.
std::string SilentWav(double seconds) {
    const uint32_t rate = 22050;
    const uint32_t dataBytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::string bytes;
    auto put32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto put16 = [&bytes](uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
    };
    bytes += "RIFF";
    put32(36 + dataBytes);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(dataBytes);
    bytes.append(dataBytes, '\0');
    return bytes;
}

class SdlMixerSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        qmxsound::SoundLog().ClearEntries();
        auto made = std::make_unique<CSdlMixerSoundBackend>([this] { return clock.Now(); });
        backend = made.get();
        sound = std::make_unique<CSoundSystem>(std::move(made));
    }

    void TearDown() override {
        sound.reset();
        ::unsetenv("SDL_AUDIODRIVER");
    }

    // Descriptions in a scratch folder, read as the game reads its own.
    bool LoadDescriptions(const std::string& sounds) {
        TiXmlDocument document;
        document.Parse(("<Sounds>" + sounds + "</Sounds>").c_str());
        return sound->LoadFromDocument(document, folder.WPath() + L"/");
    }

    qmxcore::CManualClock clock;
    testing_support::TempFolder folder;
    CSdlMixerSoundBackend* backend = nullptr;
    std::unique_ptr<CSoundSystem> sound;
};

TEST_F(SdlMixerSoundTest, DemoSoundsLoadPlayAndStopByName) {
    ASSERT_EQ(sound->Init(), 0);
    ASSERT_TRUE(sound->HasOutput());
    ASSERT_TRUE(sound->Load(kDemoSounds));
    EXPECT_FALSE(qmxsound::SoundLog().Contains(L"Load sound")) << "every demo file decodes";

    // An Ogg sound in memory, a looped WAV, and streamed music.
    struct Case {
        const wchar_t* name;
        double length;
    };
    for (const Case& c : {Case{L"V_Demo_Lantern", 4.0}, Case{L"AS_Demo_Wind", 0.0},
                          Case{L"Music_Demo_Theme", 5.6}}) {
        SCOPED_TRACE(testing::Message() << qmxcore::ToUtf8(c.name));
        if (c.length > 0.0) {
            EXPECT_NEAR(sound->GetLength(c.name), c.length, 0.05);
        }
        EXPECT_EQ(sound->GetState(c.name), qmxsound::SOUND_STOP);
        ASSERT_TRUE(sound->Play(c.name));
        EXPECT_EQ(sound->GetState(c.name), qmxsound::SOUND_PLAY);
        EXPECT_TRUE(sound->IsPlaying(c.name));
    }

    sound->PauseAll();
    EXPECT_EQ(sound->GetState(L"Music_Demo_Theme"), qmxsound::SOUND_PAUSE);
    EXPECT_EQ(sound->GetAudibleVolume(L"AS_Demo_Wind"), 0.0f);
    sound->ResumeAll();
    EXPECT_EQ(sound->GetState(L"Music_Demo_Theme"), qmxsound::SOUND_PLAY);

    // A stop with a fade keeps it sounding until the fade is done; without, it ends now.
    sound->Stop(L"Music_Demo_Theme", 2.0f);
    EXPECT_TRUE(sound->IsPlaying(L"Music_Demo_Theme"));
    sound->Stop(L"V_Demo_Lantern", 0.0f);
    EXPECT_EQ(sound->GetState(L"V_Demo_Lantern"), qmxsound::SOUND_STOP);
    sound->StopAll(0.0f);
    sound->Update();
    EXPECT_FALSE(sound->IsPlaying(L"AS_Demo_Wind"));
    EXPECT_FALSE(sound->IsPlaying(L"Music_Demo_Theme"));
}

TEST_F(SdlMixerSoundTest, GroupAndSoundVolumesReachTheMixerChannel) {
    ASSERT_EQ(sound->Init(), 0);
    ASSERT_TRUE(sound->Load(kDemoSounds));
    sound->SetVolumeGroup(1, 0.5f);
    sound->SetVolumeGroup(2, 0.25f);
    ASSERT_TRUE(sound->Play(L"Music_Demo_Theme"));  // group 1, description volume 1
    ASSERT_TRUE(sound->Play(L"AS_Demo_Wind"));      // group 2, description volume 0.6

    // The voices are the two newest: the music first.
    const int music = 0;
    const int wind = 1;
    EXPECT_EQ(backend->GetVoiceMixerVolume(music), 64);
    EXPECT_EQ(backend->GetVoiceMixerVolume(wind), 19);  // 0.6 x 0.25 x 128
    sound->SetVolume(L"Music_Demo_Theme", 0.5f);
    EXPECT_EQ(backend->GetVoiceMixerVolume(music), 32);
    sound->SetVolumeGroup(1, 1.0f);
    EXPECT_EQ(backend->GetVoiceMixerVolume(music), 64);
    EXPECT_EQ(backend->GetVoiceMixerVolume(wind), 19) << "another group is left alone";
    sound->SetVolumeGroup(2, 0.0f);
    EXPECT_EQ(backend->GetVoiceMixerVolume(wind), 0);
}

TEST_F(SdlMixerSoundTest, MissingAndBrokenFilesAreLoggedAndTheRestPlays) {
    ASSERT_EQ(sound->Init(), 0);
    folder.Write("good.wav", SilentWav(3.0));
    folder.Write("noise.ogg", std::string("OggS") + std::string(3000, '\x5a'));
    folder.Write("cut.wav", SilentWav(3.0).substr(0, 30));
    ASSERT_TRUE(LoadDescriptions(
        R"(<Sound Name="Good" File="good.wav" Loop="1"/>
           <Sound Name="Missing" File="missing.wav"/>
           <Sound Name="Noise" File="noise.ogg"/>
           <Sound Name="NoiseStreamed" File="noise.ogg" Stream="1"/>
           <Sound Name="Cut" File="cut.wav"/>)"));

    for (const wchar_t* bad : {L"Missing", L"Noise", L"NoiseStreamed", L"Cut"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(bad));
        EXPECT_TRUE(qmxsound::SoundLog().Contains(std::wstring(L"Load sound ") + bad));
        EXPECT_FALSE(sound->Play(bad));
        EXPECT_EQ(sound->GetState(bad), qmxsound::SOUND_STOP);
    }
    EXPECT_NEAR(sound->GetLength(L"Good"), 3.0, 1e-3);
    ASSERT_TRUE(sound->Play(L"Good"));
    EXPECT_EQ(sound->GetState(L"Good"), qmxsound::SOUND_PLAY);
}

TEST_F(SdlMixerSoundTest, AFreedSampleSlotIsReusedAndItsOldHandleFindsNothing) {
    ASSERT_EQ(sound->Init(), 0);
    auto load = [this](const char* file, double seconds) {
        folder.Write(file, SilentWav(seconds));
        qmxsound::SSoundDescription description;
        description.name = qmxcore::FromUtf8(file);
        description.file = folder.WPath() + L"/" + description.name;
        return backend->LoadSample(description);
    };
    const int kept = load("kept.wav", 1.0);
    int freed = load("freed.wav", 2.0);
    ASSERT_GE(kept, 0);
    ASSERT_GE(freed, 0);
    const int slots = backend->GetSampleSlotCount();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const int playing = backend->StartVoice(freed, {});
        ASSERT_GE(playing, 0);
        backend->FreeSample(freed);
        EXPECT_FALSE(backend->IsVoiceActive(playing)) << "its voices end with it";
        const int next = load("next.wav", 3.0);
        ASSERT_GE(next, 0);
        EXPECT_EQ(backend->GetSampleSlotCount(), slots) << "the freed slot is taken again";
        EXPECT_NE(next, freed) << "a new handle, not the freed one";
        EXPECT_EQ(backend->GetSampleLength(freed), 0.0) << "the old handle finds nothing";
        EXPECT_LT(backend->StartVoice(freed, {}), 0);
        backend->FreeSample(freed);  // a second free of the old handle leaves the new alone
        EXPECT_NEAR(backend->GetSampleLength(next), 3.0, 1e-3);
        EXPECT_NEAR(backend->GetSampleLength(kept), 1.0, 1e-3) << "other handles stay valid";
        freed = next;
    }
}

TEST_F(SdlMixerSoundTest, WithoutAnAudioDeviceTheGameGoesOnSilent) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_LT(sound->Init(), 0);
    EXPECT_FALSE(sound->HasOutput());
    EXPECT_TRUE(qmxsound::SoundLog().Contains(L"no audio device"));
    // Names are still known (nothing is logged as missing), nothing plays.
    ASSERT_TRUE(sound->Load(kDemoSounds));
    EXPECT_FALSE(qmxsound::SoundLog().Contains(L"Load sound"));
    EXPECT_TRUE(sound->HasSound(L"Music_Demo_Theme"));
    EXPECT_NEAR(sound->GetLength(L"V_Demo_Lantern"), 4.0, 0.05);
    EXPECT_FALSE(sound->Play(L"Music_Demo_Theme"));
    EXPECT_EQ(sound->GetState(L"Music_Demo_Theme"), qmxsound::SOUND_STOP);
    sound->Stop(L"Music_Demo_Theme", 1.0f);
    sound->PauseAll();
    sound->ResumeAll();
    sound->Update();
}

TEST_F(SdlMixerSoundTest, BusySceneGetsMoreChannels) {
    ASSERT_EQ(sound->Init(), 0);
    folder.Write("hum.wav", SilentWav(1.0));
    qmxsound::SSoundDescription description;
    description.name = L"Hum";
    description.file = folder.Wide(L"hum.wav");
    const int sample = backend->LoadSample(description);
    ASSERT_GE(sample, 0);
    qmxsound::SVoiceStart start;
    start.loop = true;
    const int voices = CSdlMixerSoundBackend::kFirstChannels + 36;
    for (int i = 0; i < voices; ++i) {
        ASSERT_GE(backend->StartVoice(sample, start), 0) << "voice " << i;
    }
    EXPECT_GE(backend->GetChannelCount(), voices);
    for (int voice = 0; voice < voices; ++voice) {
        EXPECT_TRUE(backend->IsVoiceActive(voice));
    }
    // Freeing the sample ends its voices before the mixer could read freed memory.
    backend->FreeSample(sample);
    EXPECT_FALSE(backend->IsVoiceActive(0));
}

TEST_F(SdlMixerSoundTest, StreamedVoicesPlayTogetherAndEndOnStop) {
    ASSERT_EQ(sound->Init(), 0);
    ASSERT_TRUE(sound->Load(kDemoSounds));
    // Two streamed musics at once: a track fading out under the next one.
    ASSERT_TRUE(sound->Play(L"MainMenu"));
    ASSERT_TRUE(sound->Play(L"Music_Demo_Theme"));
    sound->Stop(L"MainMenu", 3.0f);
    EXPECT_TRUE(sound->IsPlaying(L"MainMenu"));
    EXPECT_TRUE(sound->IsPlaying(L"Music_Demo_Theme"));
    EXPECT_GE(sound->GetPosition(L"Music_Demo_Theme"), 0.0);
    EXPECT_LT(sound->GetPosition(L"Music_Demo_Theme"), 5.7);
    sound->Stop(L"Music_Demo_Theme");
    EXPECT_FALSE(sound->IsPlaying(L"Music_Demo_Theme"));
    // Played again, it starts from its beginning on a new voice.
    ASSERT_TRUE(sound->Play(L"Music_Demo_Theme"));
    EXPECT_TRUE(sound->IsPlaying(L"Music_Demo_Theme"));
}

}  // namespace
