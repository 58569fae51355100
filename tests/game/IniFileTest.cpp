/*
 * Drives the settings file game.ini through CIniFile and through GetConfig and SetConfig, which
 * move the video settings between the file and RenderParams. All of them find the file through the
 * globals SaveFolder and IniFileName, so each test points these at a scratch folder before it
 * creates an accessor. Hooks in the safe-file layer count the writes or make them fail, which
 * shows when a key reaches the disk and what is left after a failure. The later tests replace the
 * file or its folder with things that cannot be used and check for defaults, an untouched file and
 * a single log line.
 */
#include "IniFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "AppGlobals.h"
#include "AppSetting.h"
#include "platform/SafeFile.h"
#include "qmxcore/DebugLog.h"
#include "support/FifoGuard.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {

// Points the save folder at a scratch folder for one test and puts the globals back.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::wcsncpy(SaveFolder, mTemp.WPath().c_str(), kAppPathChars - 1);
        std::wcscpy(IniFileName, L"game.ini");
        // Tests overwrite the desktop size to control the default resolution, so the real values
        // are kept for TearDown.
        mDesktop = {DesktopWidth, DesktopHeight};
    }
    void TearDown() override {
        SaveFolder[0] = 0;
        IniFileName[0] = 0;
        DesktopWidth = mDesktop.first;
        DesktopHeight = mDesktop.second;
        // SetConfig tests fill RenderParams with their own values, so it goes back to a
        // default-constructed state and the next test does not write them out.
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
    // Reading the configuration is enough to create the file, but it stays empty: the defaults go
    // to RenderParams only. Width and Height default to the desktop size set above.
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
    // A key that is not there still returns 1, with the default copied to the buffer. A 0 means
    // there was no file to ask, as in NoSaveFolderMeansNoFile.
    EXPECT_EQ(ini.ReadString(L"Game", L"PlayerName", name, L""), 1);
    EXPECT_STREQ(name, L"");
}

// A game.ini that is a link, dangling or not: the game's file takes its place and the
// link's target is neither created nor changed.
TEST_F(IniFileTest, ALinkInPlaceOfGameIniIsNeverFollowed) {
    const std::filesystem::path outside = mTemp.Root() / "outside";
    std::filesystem::create_directories(outside);
    for (const bool dangling : {true, false}) {
        const std::filesystem::path target = outside / (dangling ? "created.ini" : "kept.txt");
        if (!dangling)
            mTemp.Write("outside/kept.txt", "the user's own file");
        // Clears what the pass before left under this name. Removing a link takes away the link
        // itself, not its target.
        std::filesystem::remove(mTemp.Root() / "game.ini");
        std::filesystem::create_symlink(target, mTemp.Root() / "game.ini");
        CIniFile ini;
        ini.WriteString(L"Game", L"PlayerName", L"Ann");
        EXPECT_FALSE(std::filesystem::is_symlink(mTemp.Root() / "game.ini")) << dangling;
        // The target must be as it was before the write: still absent for the dangling link, still
        // present for the other.
        EXPECT_EQ(std::filesystem::exists(target), !dangling);
    }
    EXPECT_EQ(mTemp.Read("outside/kept.txt"), "the user's own file");
}

TEST_F(IniFileTest, VolumesAndPlayerName) {
    const std::string longName(250, 'n');
    // An empty value and a word that is not a number both give the default of 1.0, just like the
    // key that is missing altogether.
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
    // Filling the buffer first makes a missing terminator visible, because the string would then
    // run on into question marks. The 250-character name has to come back as 199 characters and a
    // zero.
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
    // Written after the video settings, yet it joins the [Game] section that is already there.
    // Floats are stored with six decimals.
    ini.WriteFloat(L"Game", L"SoundVolume", 0.25f);
    EXPECT_EQ(mTemp.Read("game.ini"),
              "[Game]\nPlayerName=Ann\nSoundVolume=0.250000\n"
              "[Video]\nAntialising=2\nFullScreen=0\nWidth=1067\nHeight=600\nRefreshRate=60\n"
              "Wide=1\n");
    // Without this reset the checks below would pass on the values still in memory, even if
    // GetConfig read nothing.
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
    // With no path the result is 0, not the default of 5 that was passed in, so a caller cannot
    // count on its default here.
    EXPECT_EQ(ini.ReadInt(L"Video", L"Width", 5), 0);
    EXPECT_EQ(ini.WriteInt(L"Video", L"Width", 5), 0);
    wchar_t name[CIniFile::kStringChars] = L"x";
    EXPECT_EQ(ini.ReadString(L"Game", L"PlayerName", name, L"d"), 0);
}

namespace {

// Counts the safe writes of any file while it lives: each one starts at offset 0.
class CWriteCounter {
public:
    CWriteCounter() {
        // There is one hook for the whole process and it holds a pointer to this object, so only
        // one counter may live at a time and the destructor has to clear the hook.
        platform::SetWriteFaultHookForTests([this](size_t offset) {
            if (offset == 0)
                ++writes;
            // Returning false makes the write fail. The attempt has been counted by then, so
            // writes also includes failed ones.
            return !failing;
        });
    }
    ~CWriteCounter() { platform::SetWriteFaultHookForTests({}); }
    int writes = 0;
    bool failing = false;
};

size_t CountLogged(const std::wstring& text) {
    size_t count = 0;
    for (const qmxcore::SLogEntry& entry : qmxcore::CoreLog().Entries())
        count += entry.message.find(text) != std::wstring::npos ? 1 : 0;
    return count;
}

const std::wstring kCannotWrite = L"Cannot write the settings file";

}  // namespace

TEST_F(IniFileTest, ABatchOfKeysIsOneWriteAndAKeyAloneIsWrittenAtOnce) {
    CWriteCounter counter;
    RenderParams.Width = 1280;
    RenderParams.Height = 720;
    SetConfig();
    // SetConfig stores six keys, but they reach the disk together in one write.
    EXPECT_EQ(counter.writes, 1);
    EXPECT_EQ(mTemp.Read("game.ini"),
              "[Video]\nAntialising=0\nFullScreen=0\nWidth=1280\nHeight=720\nRefreshRate=0\n"
              "Wide=0\n");
    // The same settings again change nothing on disk.
    SetConfig();
    EXPECT_EQ(counter.writes, 1);

    CIniFile ini;
    ini.BeginBatch();
    ini.WriteFloat(L"Game", L"SoundVolume", 0.5f);
    ini.WriteString(L"Game", L"PlayerName", L"Anna");
    // Between BeginBatch and EndBatch the file on disk must not show the new keys.
    EXPECT_EQ(mTemp.Read("game.ini").find("[Game]"), std::string::npos) << "held until the end";
    EXPECT_EQ(ini.EndBatch(), 1);
    EXPECT_EQ(counter.writes, 2);
    // The batch has ended, so this key is written at once and the count goes from 2 to 3.
    ini.WriteInt(L"Video", L"Wide", 1);
    EXPECT_EQ(counter.writes, 3);
    EXPECT_NE(mTemp.Read("game.ini").find("Wide=1\n"), std::string::npos);
    EXPECT_NE(mTemp.Read("game.ini").find("[Game]\nSoundVolume=0.500000\nPlayerName=Anna\n"),
              std::string::npos);

    // A batch left open is written when the accessor goes.
    {
        // No EndBatch here: the destructor has to write the open batch, which is the fourth write.
        CIniFile scoped;
        scoped.BeginBatch();
        scoped.WriteInt(L"Video", L"Width", 800);
    }
    EXPECT_EQ(counter.writes, 4);
    EXPECT_NE(mTemp.Read("game.ini").find("Width=800\n"), std::string::npos);
}

// Whatever stops game.ini from being written, the game goes on with one line in the log
// however many writes fail, and the file it could not replace is left as it was.
TEST_F(IniFileTest, AnUnwritableFileIsLoggedOnce) {
    const struct {
        const char* what;
        std::function<void(TempFolder&, CWriteCounter&)> breakIt;
    } rows[] = {
        {"a folder named game.ini",
         [](TempFolder& temp, CWriteCounter&) {
             // The file from the working write has to go first, since a folder cannot be created
             // under a name that is taken.
             std::filesystem::remove(temp.Root() / "game.ini");
             std::filesystem::create_directory(temp.Root() / "game.ini");
         }},
        {"a save folder that is gone",
         [](TempFolder& temp, CWriteCounter&) {
             // Points the global at a subfolder that was never created; the file from the working
             // write stays in the real folder.
             std::wcscat(SaveFolder, L"/gone");
             (void)temp;
         }},
        {"a disk that fails every write",
         [](TempFolder&, CWriteCounter& counter) { counter.failing = true; }},
    };
    for (const auto& row : rows) {
        TempFolder temp;
        std::wcsncpy(SaveFolder, temp.WPath().c_str(), kAppPathChars - 1);
        CWriteCounter counter;
        {
            // Makes the file that the failures must leave alone. Its success also ends the failure
            // state left by the previous row, without which this row's first failure would not be
            // logged.
            CIniFile working;
            ASSERT_EQ(working.WriteString(L"Game", L"PlayerName", L"Ann"), 1) << row.what;
        }
        row.breakIt(temp, counter);
        qmxcore::CoreLog().ClearEntries();
        // Two SetConfig calls, a single key and a batch are four failed saves, and together they
        // may log only one line.
        SetConfig();
        SetConfig();
        {
            CIniFile ini;
            EXPECT_EQ(ini.WriteString(L"Game", L"PlayerName", L"Anna"), 0) << row.what;
            ini.BeginBatch();
            ini.WriteFloat(L"Game", L"SoundVolume", 0.5f);
            EXPECT_EQ(ini.EndBatch(), 0) << row.what;
        }
        EXPECT_EQ(CountLogged(kCannotWrite), 1u) << row.what;
        // In the first row the name belongs to a folder, so there are no old bytes to compare.
        if (std::filesystem::is_regular_file(temp.Root() / "game.ini")) {
            EXPECT_EQ(temp.Read("game.ini"), "[Game]\nPlayerName=Ann\n") << row.what;
        }

        // Once writes work again, a later failure is news again.
        counter.failing = false;
        // Undoes the path change of the second row. The remove below clears the folder of the
        // first row, so that SetConfig can write in every row.
        std::wcsncpy(SaveFolder, temp.WPath().c_str(), kAppPathChars - 1);
        std::error_code ignored;
        std::filesystem::remove(temp.Root() / "game.ini", ignored);
        SetConfig();
        // Still 1: the save that worked adds no line of its own.
        EXPECT_EQ(CountLogged(kCannotWrite), 1u) << row.what;
        // The second failure is made the same way in every row, whatever caused the first.
        counter.failing = true;
        {
            CIniFile ini;
            ini.WriteString(L"Game", L"PlayerName", L"Other");
        }
        EXPECT_EQ(CountLogged(kCannotWrite), 2u) << row.what;
        SaveFolder[0] = 0;
    }
}

namespace {

// One kind of game.ini that has to be refused: make puts it in place, logged is the reason
// expected in the log, and kept tells whether it is still the same afterwards.
struct SRefusedIni {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const wchar_t* logged;
    std::function<bool(const std::filesystem::path&)> kept;
};

const SRefusedIni kRefusedInis[] = {
    {"a FIFO", [](const std::filesystem::path& path) { testing_support::MakeFifo(path.string()); },
     L"is not a plain file",
     [](const std::filesystem::path& path) { return std::filesystem::is_fifo(path); }},
    // Sparse: a gigabyte that takes nothing on disk.
    {"a gigabyte",
     [](const std::filesystem::path& path) {
         // The file starts with a valid volume of 0.25, so a reader that took in just the
         // beginning would give itself away by not returning the default of 1.0.
         std::ofstream(path) << "[Game]\nSoundVolume=0.25\n";
         std::filesystem::resize_file(path, uintmax_t{1} << 30);
     },
     L"is larger than",
     [](const std::filesystem::path& path) {
         return std::filesystem::file_size(path) == uintmax_t{1} << 30;
     }},
};

}  // namespace

// A game.ini the game must not read or write (a FIFO that would hold the start, a file far
// larger than settings): every reader gets the defaults at once, every writer fails, the
// log says why once, and the file stays as it was.
TEST_F(IniFileTest, AFifoOrAnOversizedFileGivesTheDefaultsAndIsLeftAsItIs) {
    for (const SRefusedIni& row : kRefusedInis) {
        TempFolder temp;
        std::wcsncpy(SaveFolder, temp.WPath().c_str(), kAppPathChars - 1);
        const std::filesystem::path path = temp.Root() / "game.ini";
        row.make(path);
        qmxcore::CoreLog().ClearEntries();
        DesktopWidth = 1024;
        DesktopHeight = 768;
        // Both start at values the checks reject, so they cannot pass unless the lambda has really
        // run.
        float volume = 0.0f;
        int written = 1;
        // Opening a FIFO normally blocks until its other end is opened, so the calls run under a
        // guard that reports a wait instead of hanging the test.
        EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOn(
            path.string(),
            [&] {
                GetConfig();
                CIniFile ini;
                volume = ini.ReadFloat(L"Game", L"SoundVolume", 1.0f);
                written = ini.WriteFloat(L"Game", L"SoundVolume", 0.5f);
                SetConfig();
            }))
            << row.what << ": waited on the file";
        EXPECT_EQ(RenderParams.Width, 1024) << row.what;
        EXPECT_EQ(RenderParams.FullScreen, 1) << row.what;
        EXPECT_EQ(volume, 1.0f) << row.what;
        EXPECT_EQ(written, 0) << row.what;
        // Reads and writes through GetConfig, SetConfig and a separate accessor all meet the same
        // refused file, and only the first may log it.
        EXPECT_EQ(CountLogged(row.logged), 1u) << row.what;
        EXPECT_TRUE(row.kept(path)) << row.what;
    }
}

// A save folder deeper than the 260 characters of the other paths keeps its settings: the
// path to game.ini is not cut into another file's.
TEST_F(IniFileTest, ASaveFolderOfMoreThan260CharactersKeepsItsSettings) {
    // The path grows in parts of 40 characters because file systems limit the length of a single
    // name, commonly to 255.
    std::filesystem::path deep = mTemp.Root();
    while (deep.native().size() < 300)
        deep /= std::string(40, 'd');
    std::filesystem::create_directories(deep);
    // This copy uses the larger limit kSaveFolderChars; cutting it at kAppPathChars as in SetUp
    // could shorten the deep path.
    std::wcsncpy(SaveFolder, deep.wstring().c_str(), kSaveFolderChars - 1);
    {
        CIniFile ini;
        EXPECT_EQ(ini.WriteFloat(L"Game", L"SoundVolume", 0.5f), 1);
    }
    // A second accessor, made after the first is gone, has to find the value through the file.
    CIniFile ini;
    EXPECT_EQ(ini.ReadFloat(L"Game", L"SoundVolume", 1.0f), 0.5f);
    // Reading the value back would also work if both accessors used the same shortened path, so
    // the file is looked for at its full path too.
    EXPECT_TRUE(std::filesystem::is_regular_file(deep / "game.ini"));
}
