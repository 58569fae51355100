/*
 * Saves, removes and clean-ups run against real files in a scratch folder, and the folder's
 * contents afterwards decide each case. A save must either leave the complete new bytes or the old
 * file untouched, with no temporary file beside it. Disk trouble is staged through two
 * process-wide hooks, one asked by offset and one standing in for the write call, so a test that
 * sets a hook must clear it again. The later tests cover how a temporary file's name leads back to
 * its target and which leftovers may be deleted.
 */
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>

#include "support/TempFolder.h"

using testing_support::TempFolder;

TEST(SafeFile, ReplacesTheFileInItsOwnSpelling) {
    TempFolder temp;
    temp.Write("Users/Ann.dat", "old");
    ::chmod(temp.Native("Users/Ann.dat").c_str(), 0640);
    const std::string bytes = "new bytes";
    // The path differs from the file on disk in its separator and its case. Taken literally on a
    // case-sensitive file system it would create a second file and leave "old" in Ann.dat, which
    // the next check would catch.
    ASSERT_TRUE(
        platform::WriteFileAtomically(temp.Wide(L"users\\ANN.DAT"), bytes.data(), bytes.size()));
    EXPECT_EQ(temp.Read("Users/Ann.dat"), "new bytes");
    struct stat st;
    ASSERT_EQ(::stat(temp.Native("Users/Ann.dat").c_str(), &st), 0);
    // 0640 is neither the 0600 that mkstemp gives nor the usual 0644 of a fresh file, so finding
    // it here shows that the mode was carried over to the replacement.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A null buffer is allowed when the size is 0, and the target need not exist beforehand: the
    // result is an empty file.
    ASSERT_TRUE(platform::WriteFileAtomically(temp.Wide(L"Users/Empty.dat"), nullptr, 0));
    EXPECT_EQ(temp.Read("Users/Empty.dat"), "");
}

TEST(SafeFile, FaultAtAnyChunkKeepsOldFile) {
    TempFolder temp;
    temp.Write("profile.dat", "original");
    const std::string bytes(300 * 1024, 'x');
    // The hook lets a chunk through while its offset is below failAt: 0 refuses the very first
    // chunk, 64 KiB one in the middle, 256 KiB a late one. All three lie inside the 300 KiB of
    // data, so no run may finish.
    for (size_t failAt : {size_t(0), size_t(64 * 1024), size_t(256 * 1024)}) {
        platform::SetWriteFaultHookForTests([failAt](size_t offset) { return offset < failAt; });
        EXPECT_FALSE(
            platform::WriteFileAtomically(temp.Wide(L"profile.dat"), bytes.data(), bytes.size()))
            << failAt;
        // The hook outlives this loop turn, so it is cleared before anything else is checked. The
        // check above is an EXPECT, which lets the test reach this line even when it fails.
        platform::SetWriteFaultHookForTests(nullptr);
        EXPECT_EQ(temp.Read("profile.dat"), "original");
    }
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        ++files;
    // Only profile.dat may remain after three broken saves; a larger count means that a failed
    // save left its temporary file behind.
    EXPECT_EQ(files, 1);
}

TEST(SafeFile, RemoveFileIgnoresCase) {
    TempFolder temp;
    temp.Write("Users/Bob.dat", "x");
    EXPECT_TRUE(platform::RemoveFile(temp.Wide(L"USERS/bob.DAT")));
    // The first call already removed Bob.dat, so the second finds no spelling of the name and
    // reports false.
    EXPECT_FALSE(platform::RemoveFile(temp.Wide(L"USERS/bob.DAT")));
}

namespace {

// Lists the direct children by name, folders and links included. The iterator gives no fixed
// order, so a set makes the result comparable.
std::set<std::string> FileNames(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// What the disk's write call answers decides the outcome; a call that takes nothing must
// fail the save rather than be asked again forever.
TEST(SafeFile, WriteCallAnswers) {
    using TWrite = std::function<ssize_t(int call, int fd, const void* p, size_t n)>;
    // The call number passed to each row starts at 1 and restarts for every row; written is what
    // the save must return.
    const struct {
        const char* what;
        TWrite call;
        bool written;
    } cases[] = {
        {"takes nothing", [](int, int, const void*, size_t) -> ssize_t { return 0; }, false},
        {"takes nothing after the first chunk",
         [](int call, int fd, const void* p, size_t n) -> ssize_t {
             // The first chunk really reaches the disk and only then does the call stall. The row
             // needs the data to take more than one call.
             return call > 1 ? 0 : ::write(fd, p, n);
         },
         false},
        {"fails",
         [](int, int, const void*, size_t) -> ssize_t {
             errno = EIO;
             return -1;
         },
         false},
        {"a few bytes at a time",
         [](int, int fd, const void* p, size_t n) -> ssize_t {
             // At 1000 bytes a call the 100000 bytes take at least 100 calls, far below the limit.
             // The loop must advance by the count returned, not by the count it asked for.
             return ::write(fd, p, std::min<size_t>(n, 1000));
         },
         true},
        {"interrupted now and then",
         [](int call, int fd, const void* p, size_t n) -> ssize_t {
             // Odd calls are interrupted and even ones write, so each chunk needs a retry. EINTR
             // must not end the save as EIO does above.
             if (call % 2 == 1) {
                 errno = EINTR;
                 return -1;
             }
             return ::write(fd, p, n);
         },
         true},
    };
    const std::string bytes(100 * 1000, 'n');
    // Far more calls than any case needs: past it the loop is spinning.
    constexpr int kSpinning = 10000;
    for (const auto& c : cases) {
        TempFolder temp;
        temp.Write("Anna.dat", "old profile");
        int calls = 0;
        platform::SetWriteCallForTests([&](int fd, const void* p, size_t n) -> ssize_t {
            // Answering with a hard error past the limit ends a loop that retries forever, so the
            // test fails with a message instead of hanging.
            if (++calls > kSpinning) {
                errno = EIO;
                return -1;
            }
            return c.call(calls, fd, p, n);
        });
        const bool ok =
            platform::WriteFileAtomically(temp.Wide(L"Anna.dat"), bytes.data(), bytes.size());
        // The lambda refers to calls and c, which live only for this turn, so it must be gone
        // before they are.
        platform::SetWriteCallForTests(nullptr);
        EXPECT_EQ(ok, c.written) << c.what;
        EXPECT_LT(calls, kSpinning) << c.what << ": the write loop spun";
        EXPECT_EQ(temp.Read("Anna.dat"), c.written ? bytes : "old profile") << c.what;
        EXPECT_EQ(FileNames(temp.Path()), std::set<std::string>{"Anna.dat"})
            << c.what << ": no temporary file left";
    }
}

TEST(SafeFile, ExactNameLeavesACaseNeighbourAlone) {
    TempFolder temp;
    temp.Write("Users/Anna.dat", "Anna's");
    const std::string bytes = "anna's";
    // Only the last part of the path is taken exactly: the folder "users" still resolves to the
    // existing "Users", while "anna.dat" must not resolve to "Anna.dat". The two names can only
    // coexist on a case-sensitive file system.
    ASSERT_TRUE(platform::WriteFileAtomicallyExactName(temp.Wide(L"users/anna.dat"), bytes.data(),
                                                       bytes.size()));
    EXPECT_EQ(FileNames(temp.Native("Users")), (std::set<std::string>{"Anna.dat", "anna.dat"}));
    EXPECT_EQ(temp.Read("Users/Anna.dat"), "Anna's");
    EXPECT_EQ(temp.Read("Users/anna.dat"), "anna's");
}

TEST(SafeFile, TemporaryFileNames) {
    // A valid name is a dot, a target, ".tmp" and six letters or digits; an empty target means the
    // name is not a temporary file's. The marker is found from the end: ".a.tmp.tmpzzzzzz" loses
    // "zzzzzz" and the last ".tmp", then its leading dot, which leaves "a.tmp".
    const struct {
        const wchar_t* name;
        const wchar_t* target;
    } cases[] = {
        {L".Anna.dat.tmpAb3xYz", L"Anna.dat"},
        {L".game.ini.tmp000000", L"game.ini"},
        {L".a.tmp.tmpzzzzzz", L"a.tmp"},
        {L"Anna.dat.tmpAb3xYz", L""},    // no leading dot
        {L".Anna.dat.tmpAb3xY", L""},    // five characters
        {L".Anna.dat.tmpAb3xYz1", L""},  // seven
        {L".Anna.dat.tmpAb-xYz", L""},   // not mkstemp's alphabet
        {L"..tmpAb3xYz", L""},           // no target
        {L".tmpAb3xYz", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::TargetOfTempFile(c.name), c.target) << c.name;
}

TEST(SafeFile, StaleTemporaryFilesOfOwnedTargetsOnly) {
    TempFolder temp;
    const char* removed[] = {".Anna.dat.tmpAb3xYz", ".game.ini.tmpQ1w2E3"};
    // Each name is kept for its own reason: a real file, a suffix of four characters, a
    // well-formed name whose target the predicate refuses, a missing leading dot, and no marker at
    // all.
    const char* kept[] = {"Anna.dat", ".Anna.dat.tmpAb3x", ".notes.txt.tmpAb3xYz",
                          "readme.tmpAb3xYz", ".hidden"};
    for (const char* name : removed)
        temp.Write(name, "stale");
    for (const char* name : kept)
        temp.Write(name, "keep");
    // "Folder" has six letters, so this name passes the pattern and the predicate. Only being a
    // directory saves it; the link below, ending in "LinkXy", is likewise saved only by being a
    // link.
    std::filesystem::create_directories(temp.Native(".Bob.dat.tmpFolder"));
    temp.Write("elsewhere.dat", "keep");
    std::filesystem::create_symlink(temp.Native("elsewhere.dat"),
                                    temp.Native(".Link.dat.tmpLinkXy"));

    // The predicate receives the decoded target, such as "Anna.dat", not the temporary name. The
    // names removed are returned in no promised order, hence the set below.
    const auto gone = platform::RemoveStaleTempFiles(temp.WPath(), [](const std::wstring& target) {
        return target == L"game.ini" || target.ends_with(L".dat");
    });
    EXPECT_EQ(std::set<std::wstring>(gone.begin(), gone.end()),
              (std::set<std::wstring>{L".Anna.dat.tmpAb3xYz", L".game.ini.tmpQ1w2E3"}));
    std::set<std::string> left = FileNames(temp.Path());
    for (const char* name : removed)
        EXPECT_EQ(left.count(name), 0u) << name;
    for (const char* name : kept) {
        EXPECT_EQ(left.count(name), 1u) << name;
        EXPECT_EQ(temp.Read(name), "keep") << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(temp.Native(".Bob.dat.tmpFolder")));
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Native(".Link.dat.tmpLinkXy")));
    EXPECT_EQ(temp.Read("elsewhere.dat"), "keep");
}
