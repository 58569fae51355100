/*
 * An entry is built in up to three steps: the message is formatted, the source and line are
 * attached, and the commit stores it in memory and writes it as an HTML row. The tests check both
 * sides, the entries kept by the log object and the file read back from a scratch folder, often
 * while the log is still open. They also cover sharing a file between two logs, entries pending on
 * two threads, links in place of log files, and the global logs for core, sound and video.
 */
#include "qmxcore/DebugLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "qmxcore/WideText.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using qmxcore::CDebugLog;
using qmxcore::ELogSeverity;

// The three calls through the CDebugLog members, as the global functions make them.
void Log(CDebugLog& log, ELogSeverity severity, const char* source, int line, const wchar_t* format,
         ...) {
    // The variable arguments are handed on as a va_list, which InitError must use up before
    // va_end. The message is therefore formatted here and not at the commit.
    va_list args;
    va_start(args, format);
    log.InitError(format, args);
    va_end(args);
    log.ErrorAddFileAndLine(source, line);
    log.Commit(severity);
}

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mTemp.Path().empty());
        mFolder = mTemp.Root();
    }

    // A file that cannot be opened gives an empty string, so a check that some text is absent
    // proves something only beside one that finds other text.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(mFolder / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Starts an entry without finishing it, for tests that need something to happen before the
    // commit.
    static void Begin(CDebugLog& log, const wchar_t* format, ...) {
        va_list args;
        va_start(args, format);
        log.InitError(format, args);
        va_end(args);
    }

    testing_support::TempFolder mTemp;
    fs::path mFolder;
};

TEST_F(DebugLogTest, ThreeCallEntryIsKeptAndWrittenAsEscapedRowBeforeClose) {
    CDebugLog log;
    ASSERT_TRUE(log.Open(mFolder.wstring(), L"log.html"));
    // The message holds <, >, & and quotes, some from the format and some around an argument. The
    // entry in memory must keep them as they are, and only the file gets them escaped.
    Log(log, ELogSeverity::Error, "Source/Game", 42, L"Load level %s <%d> & \"q\"", L"Lev_01", 7);

    ASSERT_EQ(log.Entries().size(), 1u);
    const qmxcore::SLogEntry& entry = log.Entries()[0];
    EXPECT_EQ(entry.message, L"Load level Lev_01 <7> & \"q\"");
    EXPECT_EQ(entry.source, "Source/Game");
    EXPECT_EQ(entry.line, 42);
    EXPECT_EQ(entry.severity, ELogSeverity::Error);

    // Flushed per entry: readable while the log is still open.
    const std::string html = ReadFile("log.html");
    EXPECT_NE(html.find("Load level Lev_01 &lt;7&gt; &amp; &quot;q&quot;"), std::string::npos);
    EXPECT_NE(html.find("Source/Game:42"), std::string::npos);
    EXPECT_NE(html.find("Error"), std::string::npos);
    EXPECT_EQ(html.find("<7>"), std::string::npos);
    log.Close();
    EXPECT_NE(ReadFile("log.html").find("</html>"), std::string::npos);
}

TEST_F(DebugLogTest, OpenTruncatesAndAppendKeepsEarlierRows) {
    {
        // Each block ends the life of its log before the next one opens the same file.
        CDebugLog log;
        ASSERT_TRUE(log.Open(mFolder.wstring(), L"log.html"));
        Log(log, ELogSeverity::Info, "a", 1, L"first run");
    }
    {
        CDebugLog log;
        // The third argument asks to append. The last block leaves it out, and its Open must
        // discard both earlier rows.
        ASSERT_TRUE(log.Open(mFolder.wstring(), L"log.html", true));
        Log(log, ELogSeverity::Warning, "a", 2, L"second instance");
    }
    std::string html = ReadFile("log.html");
    EXPECT_NE(html.find("first run"), std::string::npos);
    EXPECT_NE(html.find("second instance"), std::string::npos);
    {
        CDebugLog log;
        ASSERT_TRUE(log.Open(mFolder.wstring(), L"log.html"));
        Log(log, ELogSeverity::Info, "a", 3, L"fresh start");
    }
    html = ReadFile("log.html");
    EXPECT_EQ(html.find("first run"), std::string::npos);
    EXPECT_NE(html.find("fresh start"), std::string::npos);
}

TEST_F(DebugLogTest, RowsAnotherCopyAppendsWhileTheLogIsOpenAreKept) {
    CDebugLog running;
    ASSERT_TRUE(running.Open(mFolder.wstring(), L"log.html"));
    Log(running, ELogSeverity::Info, "a", 1, L"first copy starts");
    {
        CDebugLog second;
        ASSERT_TRUE(second.Open(mFolder.wstring(), L"log.html", true));
        Log(second, ELogSeverity::Error, "a", 2, L"second copy leaves");
    }
    // This log opened the file before the other one added its row. Writing on from its own old
    // position would overwrite that row, so each row must go to the current end of the file.
    Log(running, ELogSeverity::Info, "a", 3, L"first copy goes on");
    const std::string html = ReadFile("log.html");
    // Searching with the closing tags shows that the row is whole and not partly overwritten.
    const size_t second = html.find("second copy leaves</td></tr>");
    ASSERT_NE(second, std::string::npos) << html;
    EXPECT_GT(html.find("first copy goes on"), second);
}

TEST_F(DebugLogTest, SaveFolderSpeltWithBackslashes) {
    CDebugLog log;
    // A trailing backslash counts as a separator, so the file must land in the folder and not
    // beside it under a name containing the backslash.
    ASSERT_TRUE(log.Open(mFolder.wstring() + L"\\", L"soundlog.html"));
    Log(log, ELogSeverity::Info, "a", 1, L"in the folder");
    EXPECT_NE(ReadFile("soundlog.html").find("in the folder"), std::string::npos);
}

TEST_F(DebugLogTest, EntriesAreKeptWithoutAFileAndCountedByText) {
    CDebugLog log;
    // The folder does not exist, so Open fails, and the log still has to collect entries in
    // memory.
    EXPECT_FALSE(log.Open((mFolder / "missing").wstring(), L"log.html"));
    EXPECT_FALSE(log.IsOpen());
    Log(log, ELogSeverity::Warning, "x", 1, L"No find %s", L"S_Cup");
    Log(log, ELogSeverity::Warning, "x", 2, L"No find %s", L"S_Key");
    Log(log, ELogSeverity::Info, "x", 3, L"Init render [OK].");
    EXPECT_TRUE(log.Contains(L"S_Cup"));
    // Count matches a part of the formatted message: two of the three entries contain "No find".
    EXPECT_EQ(log.Count(L"No find"), 2);
    EXPECT_FALSE(log.Contains(L"S_Lamp"));
    log.ClearEntries();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DebugLogTest, KeepsOnlyTheNewestEntries) {
    CDebugLog log;
    // Three times the limit forces trimming. The bounds below let the log trim in batches, so its
    // size may lie anywhere from the limit to twice the limit, as long as the newest entry is
    // last.
    const int total = static_cast<int>(3 * CDebugLog::kKeptEntries);
    for (int i = 0; i < total; ++i)
        Log(log, ELogSeverity::Info, "x", i, L"n%d", i);
    EXPECT_LE(log.Entries().size(), 2 * CDebugLog::kKeptEntries);
    EXPECT_GE(log.Entries().size(), CDebugLog::kKeptEntries);
    EXPECT_EQ(log.Entries().back().line, total - 1);
}

TEST_F(DebugLogTest, CommitWithoutInitErrorGivesAnEmptyEntryAndNoStaleText) {
    CDebugLog log;
    Log(log, ELogSeverity::Info, "x", 1, L"once");
    // Nothing is pending here, because the commit inside Log used up the message, source and line.
    // The new entry must be blank and not repeat "once".
    log.Commit(ELogSeverity::Error);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[1].message, L"");
    EXPECT_EQ(log.Entries()[1].line, 0);
}

TEST_F(DebugLogTest, PendingEntriesOfTwoThreadsDoNotMix) {
    CDebugLog log;
    // The main thread starts an entry, another thread logs a whole one, then main commits.
    Begin(log, L"main text");
    // The other thread runs its entry from start to commit while "main text" is pending. With one
    // shared pending entry it would replace that text. Joining at once fixes the order: entries
    // are stored as they are committed, so "other text" comes first.
    std::thread other([&log] { Log(log, ELogSeverity::Info, "other", 2, L"other text"); });
    other.join();
    log.ErrorAddFileAndLine("main", 3);
    log.Commit(ELogSeverity::Warning);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, L"other text");
    EXPECT_EQ(log.Entries()[1].message, L"main text");
    EXPECT_EQ(log.Entries()[1].source, "main");
}

// A log's name in the save folder may be a link someone left: the game writes its own
// file there and the link's target (or where a dangling link points) stays as it was.
TEST_F(DebugLogTest, ALinkInPlaceOfALogIsReplacedAndItsTargetKept) {
    const fs::path outside = mFolder / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "precious.txt") << "the user's own file";
    struct SCase {
        const char* name;
        bool append;
        const char* target;  // below "outside"
    };
    // The rows cover a fresh log and an appending one over a link to a real file, and a link whose
    // target does not exist.
    const SCase cases[] = {
        {"log.html", false, "precious.txt"},
        {"soundlog.html", true, "precious.txt"},
        {"videolog.html", false, "not_there.txt"},
    };
    for (const SCase& c : cases) {
        fs::create_symlink(outside / c.target, mFolder / c.name);
        CDebugLog log;
        // Opening must put a new file in place of the link, even when appending. Following it
        // would write into the user's file.
        ASSERT_TRUE(log.Open(mFolder.wstring(), qmxcore::FromUtf8(c.name), c.append)) << c.name;
        Log(log, ELogSeverity::Info, "test", 1, L"a row");
        log.Close();
        EXPECT_FALSE(fs::is_symlink(mFolder / c.name)) << c.name;
        EXPECT_NE(ReadFile(c.name).find("a row"), std::string::npos) << c.name;
    }
    std::ifstream kept(outside / "precious.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own file");
    // Opening through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(outside / "not_there.txt"));
}

TEST_F(DebugLogTest, GlobalLogsUseTheirOwnFiles) {
    ASSERT_EQ(qmxcore::InitDebugSystem(mFolder.wstring().c_str(), L"log.html"), 0);
    ASSERT_EQ(qmxsound::InitDebugSystemSound(mFolder.wstring().c_str(), L"soundlog.html"), 0);
    ASSERT_EQ(qmxvideo::InitDebugSystemVideo(mFolder.wstring().c_str(), L"videolog.html"), 0);

    // The global functions build an entry in the same three steps, while LogMessage below does it
    // in one call.
    qmxcore::InitError(L"WinMain. Beg.");
    qmxcore::ErrorAddFileAndLine("Source/GameApp", 10);
    qmxcore::AddDebugInfo();
    qmxcore::LogMessage(ELogSeverity::Error, "Source/Game", 11, L"Init game!!!");
    qmxsound::SoundLog().Log(ELogSeverity::Warning, "snd", 1, L"No sound %s", L"I_Click");
    qmxvideo::VideoLog().Log(ELogSeverity::Error, "vid", 1, L"No video");

    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"WinMain. Beg."));
    EXPECT_EQ(qmxcore::CoreLog().Entries().back().severity, ELogSeverity::Error);
    // The sound entry must not show up in the core log: each of the three keeps its own entries
    // and its own file.
    EXPECT_FALSE(qmxcore::CoreLog().Contains(L"I_Click"));
    EXPECT_NE(ReadFile("soundlog.html").find("No sound I_Click"), std::string::npos);
    EXPECT_NE(ReadFile("videolog.html").find("No video"), std::string::npos);
    EXPECT_NE(ReadFile("log.html").find("Init game!!!"), std::string::npos);

    qmxcore::ReleaseDebugSystem();
    qmxsound::ReleaseDebugSystemSound();
    qmxvideo::ReleaseDebugSystemVideo();
    EXPECT_FALSE(qmxcore::CoreLog().IsOpen());
    // The global logs live as long as the process, so their entries are cleared here to keep them
    // out of other tests.
    qmxcore::CoreLog().ClearEntries();
    qmxsound::SoundLog().ClearEntries();
    qmxvideo::VideoLog().ClearEntries();
}

}  // namespace
