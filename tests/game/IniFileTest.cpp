#include "IniFile.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "AppGlobals.h"
#include "AppSetting.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {

// Points the save folder at a scratch folder for one test and puts the globals back.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::wcsncpy(SaveFolder, mTemp.WPath().c_str(), kAppPathChars - 1);
        std::wcscpy(IniFileName, L"game.ini");
        mDesktop = {DesktopWidth, DesktopHeight};
    }
    void TearDown() override {
        SaveFolder[0] = 0;
        IniFileName[0] = 0;
        DesktopWidth = mDesktop.first;
        DesktopHeight = mDesktop.second;
        RenderParams = qmxcore::SDevInitParams();
    }
    TempFolder mTemp;
    std::pair<int, int> mDesktop;
};

}  // namespace

TEST_F(IniFileTest, MissingFileIsCreatedEmptyAndDefaultsApply) {
    EXPECT_FALSE(std::filesystem::exists(mTemp.Native("game.ini")));
    DesktopWidth = 1366;
    DesktopHeight = 768;
    GetConfig();
    EXPECT_TRUE(std::filesystem::exists(mTemp.Native("game.ini")));
    EXPECT_EQ(mTemp.Read("game.ini"), "");
    EXPECT_EQ(RenderParams.Leading, 1);
    EXPECT_EQ(RenderParams.FullScreen, 1);
    EXPECT_EQ(RenderParams.Width, 1366);
    EXPECT_EQ(RenderParams.Height, 768);
    EXPECT_EQ(RenderParams.RefreshRate, 0);
    EXPECT_EQ(RenderParams.Format, 22);
    EXPECT_EQ(RenderParams.Antialising, 0);
    EXPECT_EQ(RenderParams.Wide, 0);
    EXPECT_EQ(RenderParams.Trailing, 0);

    CIniFile ini;
    EXPECT_FLOAT_EQ(ini.ReadFloat(L"Game", L"SoundVolume", 1.0f), 1.0f);
    wchar_t name[CIniFile::kStringChars];
    EXPECT_EQ(ini.ReadString(L"Game", L"PlayerName", name, L""), 1);
    EXPECT_STREQ(name, L"");
}

TEST_F(IniFileTest, VolumesAndPlayerName) {
    const std::string longName(250, 'n');
    mTemp.Write("game.ini",
                "[Game]\nSoundVolume=\nMusikVolume=0.5\nEffectVolume=loud\n"
                "PlayerName=" +
                    longName + "\n");
    CIniFile ini;
    const struct {
        const wchar_t* key;
        float expected;
    } volumes[] = {{L"SoundVolume", 1.0f},
                   {L"MusikVolume", 0.5f},
                   {L"EffectVolume", 1.0f},
                   {L"Missing", 1.0f}};
    for (const auto& v : volumes)
        EXPECT_FLOAT_EQ(ini.ReadFloat(L"Game", v.key, 1.0f), v.expected) << v.key;

    wchar_t name[CIniFile::kStringChars];
    std::fill(std::begin(name), std::end(name), L'?');
    ASSERT_EQ(ini.ReadString(L"Game", L"PlayerName", name, L""), 1);
    EXPECT_EQ(std::wstring(name), std::wstring(199, L'n'));
}

TEST_F(IniFileTest, SetConfigWritesVideoInOrderAndKeepsTheRest) {
    mTemp.Write("game.ini", "[Game]\nPlayerName=Ann\n");
    RenderParams.Antialising = 2;
    RenderParams.FullScreen = 0;
    RenderParams.Width = 1067;
    RenderParams.Height = 600;
    RenderParams.RefreshRate = 60;
    RenderParams.Wide = 1;
    SetConfig();
    CIniFile ini;
    ini.WriteFloat(L"Game", L"SoundVolume", 0.25f);
    EXPECT_EQ(mTemp.Read("game.ini"),
              "[Game]\nPlayerName=Ann\nSoundVolume=0.250000\n"
              "[Video]\nAntialising=2\nFullScreen=0\nWidth=1067\nHeight=600\nRefreshRate=60\n"
              "Wide=1\n");
    RenderParams = qmxcore::SDevInitParams();
    GetConfig();
    EXPECT_EQ(RenderParams.FullScreen, 0);
    EXPECT_EQ(RenderParams.Width, 1067);
    EXPECT_EQ(RenderParams.Antialising, 2);
    EXPECT_EQ(RenderParams.RefreshRate, 0);  // not read back
    EXPECT_EQ(RenderParams.Wide, 1);
}

TEST_F(IniFileTest, NoSaveFolderMeansNoFile) {
    SaveFolder[0] = 0;
    CIniFile ini;
    EXPECT_STREQ(ini.GetPath(), L"");
    EXPECT_EQ(ini.ReadInt(L"Video", L"Width", 5), 0);
    EXPECT_EQ(ini.WriteInt(L"Video", L"Width", 5), 0);
    wchar_t name[CIniFile::kStringChars] = L"x";
    EXPECT_EQ(ini.ReadString(L"Game", L"PlayerName", name, L"d"), 0);
}
