// Files no reader of ours should wait on or read whole: a FIFO where a file was expected is
// refused at once, and a file past its kind's bound is refused unread and left as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/ProfileString.h"
#include "platform/SafeFile.h"
#include "support/FifoGuard.h"
#include "support/TempFolder.h"

namespace {

using platform::EFileRead;
using testing_support::TempFolder;

// One way of touching a file, with a check that returns true when the call turned the path down.
// Writers are included as well, since opening a FIFO for writing can block just as reading can.
struct SFifoReader {
    const char* what;
    std::function<bool(const std::wstring& path)> refuses;
};

// Every entry receives a path where a FIFO lies. Those that get a FILE* close it if the open
// succeeded, so a failing case does not leak the handle.
const SFifoReader kFifoReaders[] = {
    {"a whole read",
     [](const std::wstring& path) {
         std::vector<unsigned char> bytes;
         return !platform::ReadWholeFile(path, bytes);
     }},
    {"a bounded read",
     [](const std::wstring& path) {
         std::vector<unsigned char> bytes;
         // The exact result matters here: NotRegular tells a FIFO apart from a file that is
         // Missing or TooLarge.
         return platform::ReadFileAtMost(path, 1024, bytes) == EFileRead::NotRegular;
     }},
    {"a look",
     [](const std::wstring& path) {
         return platform::LookAtFile(path, 1024) == EFileRead::NotRegular;
     }},
    {"an open for reading",
     [](const std::wstring& path) {
         std::FILE* file = platform::OpenFile(path, "rb");
         if (file)
             std::fclose(file);
         return file == nullptr;
     }},
    {"an open of an own file for appending (the logs, game.ini)",
     [](const std::wstring& path) {
         std::FILE* file = platform::OpenOwnFileForAppend(path, false);
         if (file)
             std::fclose(file);
         return file == nullptr;
     }},
    {"a settings read",
     [](const std::wstring& path) {
         // Getting the caller's default of 77 back is how a settings read shows refusal, as it has
         // no error result.
         return platform::GetPrivateProfileInt(L"Video", L"Width", 77, path) == 77;
     }},
    {"a settings write",
     [](const std::wstring& path) {
         return !platform::WritePrivateProfileString(L"Video", L"Width", L"1", path);
     }},
    {"a safe replacement (profiles, the progress file)",
     [](const std::wstring& path) { return !platform::WriteFileAtomically(path, "x", 1); }},
};

TEST(HostileFiles, AFifoIsRefusedWithoutWaitingForItsOtherEnd) {
    for (const SFifoReader& reader : kFifoReaders) {
        // The FIFO is stored as game.ini, so the second spelling reaches it only through the
        // lookup that ignores case. Both routes must refuse it.
        for (const char* spelling : {"game.ini", "GAME.INI"}) {
            // A new folder for each pair keeps one reader's effects away from the next.
            TempFolder temp;
            ASSERT_TRUE(testing_support::MakeFifo(temp.Native("game.ini")));
            // Starts as false so that a callback that never finishes cannot pass for a refusal.
            bool refused = false;
            const std::wstring path = temp.WPath() + L"\\" + qmxcore::FromUtf8(spelling);
            EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOn(
                temp.Native("game.ini"), [&] { refused = reader.refuses(path); }))
                << reader.what << " waited on the FIFO as " << spelling;
            EXPECT_TRUE(refused) << reader.what << " as " << spelling;
            // A safe replacement that renamed a new file over the path would return promptly and
            // still destroy the FIFO, so its survival is checked separately.
            EXPECT_TRUE(std::filesystem::is_fifo(temp.Native("game.ini")))
                << reader.what << " replaced the FIFO";
        }
    }
}

// The bound is inclusive: 1000 bytes against a limit of 1000 are read, 1001 are TooLarge.
// LookAtFile must give the same verdicts as ReadFileAtMost.
TEST(HostileFiles, AFileOverTheBoundIsNotReadAndOneAtItIs) {
    TempFolder temp;
    temp.Write("at.bin", std::string(1000, 'a'));
    temp.Write("over.bin", std::string(1001, 'b'));
    std::vector<unsigned char> bytes;
    EXPECT_EQ(platform::ReadFileAtMost(temp.Wide(L"at.bin"), 1000, bytes), EFileRead::Read);
    EXPECT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(platform::LookAtFile(temp.Wide(L"at.bin"), 1000), EFileRead::Read);
    EXPECT_EQ(platform::ReadFileAtMost(temp.Wide(L"over.bin"), 1000, bytes), EFileRead::TooLarge);
    // The buffer still held the 1000 bytes of at.bin before this call, so a refusal has to clear
    // it; otherwise a caller could take old data for the new file's.
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(platform::LookAtFile(temp.Wide(L"over.bin"), 1000), EFileRead::TooLarge);
    EXPECT_EQ(platform::ReadFileAtMost(temp.Wide(L"missing.bin"), 1000, bytes), EFileRead::Missing);
    EXPECT_EQ(platform::LookAtFile(temp.Wide(L"missing.bin"), 1000), EFileRead::Missing);
}

// A settings file of a gigabyte (sparse: nothing on disk) reads as no file and is never
// rewritten: its size and its first line stay.
TEST(HostileFiles, AnOversizedSettingsFileGivesTheDefaultsAndIsNotWritten) {
    TempFolder temp;
    temp.Write("game.ini", "[Video]\nWidth=640\n");
    const auto path = temp.Root() / "game.ini";
    // 1 << 30 is 1,073,741,824 bytes. Growing the file keeps its text at the start and fills the
    // rest with zeros, so Width=640 is there to be found if anyone reads it.
    const uintmax_t huge = uintmax_t{1} << 30;
    std::filesystem::resize_file(path, huge);
    const std::wstring ini = temp.Wide(L"game.ini");
    EXPECT_EQ(platform::GetPrivateProfileInt(L"Video", L"Width", 77, ini), 77);
    EXPECT_FALSE(platform::WritePrivateProfileString(L"Video", L"Width", L"800", ini));
    // The call that writes several keys at once must respect the same bound as the single one.
    EXPECT_FALSE(platform::WritePrivateProfileStrings({{L"Game", L"PlayerName", L"Anna"}}, ini));
    EXPECT_EQ(std::filesystem::file_size(path), huge);
    // 18 is the length of the original text: 8 bytes for the section line and 10 for the Width
    // line, newlines included.
    std::string head(18, '\0');
    std::ifstream(path, std::ios::binary).read(head.data(), 18);
    EXPECT_EQ(head, "[Video]\nWidth=640\n");

    // At the bound it is still a settings file.
    std::filesystem::resize_file(path, platform::kMaxProfileFileBytes);
    // The zeros after the text do not disturb parsing, and 640 instead of the default 77 proves
    // the file was read.
    EXPECT_EQ(platform::GetPrivateProfileInt(L"Video", L"Width", 77, ini), 640);
}

}  // namespace
