// The demo's hint file as the game reads it, in both languages: every hint the interface
// names has its title and text, the box's pictures and the arrow ship, and its sounds are
// described.
#include <gtest/gtest.h>

#include "AppConfig.h"
#include "Interface/HintMenu.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GUIMessageBox.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"

namespace {

// The test parameter is the language code. Files, fonts and texts are set up for it from the
// demo's own configuration, so each test runs on the shipped data once per language.
class DemoHintMenuTest : public testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override {
        const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
        ASSERT_TRUE(config.Load(root + L"/DataLoc\\config.xml"));
        core.GetFileSystem()->SetRootFolder(root);
        ASSERT_TRUE(config.InitFileSystem(core.GetFileSystem(), GetParam()));
        core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
        ASSERT_TRUE(config.InitRenderSystem(core.GetRenderSystem(), GetParam()));
        ASSERT_TRUE(config.InitTextManager(core.GetTextManager(), GetParam()));
        // Cleared last, so that a later search of the log sees what the hint menu reported and
        // nothing from the setup.
        qmxcore::CoreLog().ClearEntries();
    }
    CConfigApp config;
    qmxgame::CGameCore core;
};

}  // namespace

TEST_P(DemoHintMenuTest, EveryNamedHintHasItsTextsAndTheArrowShips) {
    CHintMenu hints(&core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"Load model")) << "every picture ships";
    // Fatal, because the arrow's extent and the loop below make sense only with a model loaded.
    ASSERT_NE(hints.GetArrowModel(), nullptr);
    EXPECT_GT(hints.GetArrowExtent(), 0.0f);
    EXPECT_TRUE(hints.IsBobEnabled());
    EXPECT_FALSE(hints.GetDefaultHint().CheckText.empty());

    for (const wchar_t* name : {L"HintMap2",       L"HintMap",       L"HintDnevnik",
                                L"HintHint",       L"HintHintHOG",   L"HintHintPush",
                                L"HintKeyPanel",   L"HintCandle",    L"HintDialog_Tutorial",
                                L"HintDoor",       L"HintRegion",    L"HintKlik",
                                L"HintFind",       L"HintKeyPush",   L"HintHogSpisok",
                                L"HintRed",        L"HintNoj",       L"HintNojPush",
                                L"HintPredmPanel", L"HintPredmPush", L"HintHogScene"}) {
        SCOPED_TRACE(qmxcore::ToUtf8(name));
        const SHintInfo* info = hints.FindHint(name);
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->Title.empty());
        EXPECT_FALSE(info->Text.empty());
        EXPECT_EQ(info->HasCheck, 1);
        // Show() is given a place and flags but no name, so the hint has to be chosen first. One
        // menu serves the whole list, and comparing the box's text with this hint's own catches
        // words left over from the one before.
        ASSERT_EQ(hints.SetCurrentHint(name), 1);
        ASSERT_EQ(hints.Show(qmxmath::Vec3{-300.0f, 0.0f, 200.0f}, 1, 1, 1, 0.0f, 0.0f, 1, 4), 1);
        EXPECT_EQ(hints.IsArrowShown(), 1);
        EXPECT_EQ(hints.GetMessageBox()->GetBoxText(), info->Text);
    }

    // The sounds the file names are described.
    qmxsound::CSoundSystem& sound = *core.GetSoundSystem();
    // The sound descriptions are not part of the setup and have to be loaded before HasSound() can
    // find a name.
    ASSERT_TRUE(sound.Load(L"DataLoc\\Sounds\\Sounds.xml"));
    for (const std::wstring& name :
         {hints.GetDefaultHint().SoundOpen, hints.GetDefaultHint().SoundClose}) {
        EXPECT_TRUE(sound.HasSound(name)) << qmxcore::ToUtf8(name);
    }
}

// Over a close-up's opener the pointer turns into the eye ("cur_glaz"); the magnifying glass
// ("cur_lupa") belongs to other things. The lesson on the luggage names the pointer the player
// sees there, in each language.
TEST_P(DemoHintMenuTest, TheCloseUpLessonNamesThePointerTheOpenerShows) {
    struct SPointerWords {
        const wchar_t* language;
        const wchar_t* eye;
        const wchar_t* magnifier;
    };
    constexpr SPointerWords kWords[] = {{L"en", L"eye", L"magnifying"}, {L"ru", L"Глаз", L"Лупа"}};
    CHintMenu hints(&core);
    ASSERT_EQ(hints.Load(L"Data\\Interface\\HintMenu.xml"), 1);
    const SHintInfo* lesson = hints.FindHint(L"HintRegion");
    ASSERT_NE(lesson, nullptr);
    for (const SPointerWords& words : kWords) {
        // The parameter is a pointer, so one side is made a string to compare the letters and not
        // the addresses. One row applies in each run.
        if (std::wstring(words.language) != GetParam())
            continue;
        // The search is case-sensitive: in Russian the lesson has to write the pointer's name with
        // a capital letter, as the table does.
        EXPECT_NE(lesson->Text.find(words.eye), std::wstring::npos)
            << qmxcore::ToUtf8(lesson->Text);
        EXPECT_EQ(lesson->Text.find(words.magnifier), std::wstring::npos)
            << qmxcore::ToUtf8(lesson->Text);
    }
}

// Runs both tests once per language. A language added here needs a row in kWords too, or the
// wording of the lesson goes unchecked for it.
INSTANTIATE_TEST_SUITE_P(Languages, DemoHintMenuTest, testing::Values(L"en", L"ru"));
