/*
 * Two guard objects in one process play two running copies of the game. The first to acquire a
 * title holds it until it releases, a later one is told that a copy is running, and a request to
 * show travels from the loser to the holder, who collects it by polling. The same sequence is
 * repeated with a lock folder that cannot exist, and the file lock and the choice of runtime
 * folder are tested on their own.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/lw_instance_XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(SingleInstance, SecondCopyFindsTheFirstAndAsksItToShow) {
    platform::CSingleInstance first;
    ASSERT_EQ(first.Acquire(folder.wstring(), L"QMX Class name|Lantern Wharf"),
              platform::CSingleInstance::kFirst);
    EXPECT_EQ(first.PollShowRequests(), 0);

    platform::CSingleInstance second;
    // Both guards belong to the same process, so whatever backs them must conflict between two
    // objects and not merely between two processes.
    EXPECT_EQ(second.Acquire(folder.wstring(), L"QMX Class name|Lantern Wharf"),
              platform::CSingleInstance::kAlreadyRunning);
    EXPECT_TRUE(platform::CSingleInstance::AskRunningToShow(folder.wstring(),
                                                            L"QMX Class name|Lantern Wharf"));
    EXPECT_EQ(first.PollShowRequests(), 1);
    // Polling takes the requests it reports: one was sent, so the first poll gives 1 and the next
    // gives 0.
    EXPECT_EQ(first.PollShowRequests(), 0);

    // Another title is another game.
    platform::CSingleInstance other;
    EXPECT_EQ(other.Acquire(folder.wstring(), L"QMX Class name|Other"),
              platform::CSingleInstance::kFirst);

    first.Release();
    // An object that was refused earlier can be used again, and it succeeds as soon as the holder
    // has released.
    EXPECT_EQ(second.Acquire(folder.wstring(), L"QMX Class name|Lantern Wharf"),
              platform::CSingleInstance::kFirst);
    // With no holder for the title there is nobody to receive the request, and the caller learns
    // that from the false result.
    EXPECT_FALSE(platform::CSingleInstance::AskRunningToShow(folder.wstring(), L"nobody"));
}

// A lock folder that cannot hold a file (a read-only home, a path through a file) still
// keeps the second copy out: the guard does not depend on writing there.
TEST_F(SingleInstance, UnwritableLockFolderStillKeepsTheSecondCopyOut) {
    // A plain file as the parent makes the folder impossible to create even for root, whom
    // read-only permission bits would not stop.
    std::ofstream(folder / "plain") << "not a folder";
    const std::wstring unusable = (folder / "plain" / "Run").wstring();
    platform::CSingleInstance first;
    ASSERT_EQ(first.Acquire(unusable, L"QMX Class name|Lantern Wharf"),
              platform::CSingleInstance::kFirst);
    EXPECT_TRUE(first.IsFirst());

    platform::CSingleInstance second;
    EXPECT_EQ(second.Acquire(unusable, L"QMX Class name|Lantern Wharf"),
              platform::CSingleInstance::kAlreadyRunning);
    // The request must also reach the holder without the folder, since nothing can be stored under
    // this path.
    EXPECT_TRUE(
        platform::CSingleInstance::AskRunningToShow(unusable, L"QMX Class name|Lantern Wharf"));
    EXPECT_EQ(first.PollShowRequests(), 1);

    first.Release();
    EXPECT_EQ(second.Acquire(unusable, L"QMX Class name|Lantern Wharf"),
              platform::CSingleInstance::kFirst);
}

TEST_F(SingleInstance, LockFileNameIsPlainAndTellsTitlesApart) {
    // The titles differ only in their last character, after the slash and the dots. Replacing
    // unsuitable characters must therefore not lose the rest of the title, or two games would
    // share one lock.
    const std::wstring a = platform::CSingleInstance::LockFileName(L"Lantern Wharf / ../x");
    const std::wstring b = platform::CSingleInstance::LockFileName(L"Lantern Wharf / ../y");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find(L'/'), std::wstring::npos);
    EXPECT_EQ(a.find(L".."), std::wstring::npos);
}

TEST_F(SingleInstance, FileLockNeverTruncates) {
    const auto path = folder / "log.html";
    std::ofstream(path) << "kept";
    platform::CFileLock first;
    ASSERT_TRUE(first.TryLock(path.wstring()));
    platform::CFileLock second;
    // The refused attempt matters as well: neither it nor the successful ones may empty the file,
    // because a running copy may have its log there.
    EXPECT_FALSE(second.TryLock(path.wstring()));
    first.Unlock();
    EXPECT_TRUE(second.TryLock(path.wstring()));
    std::ifstream in(path);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "kept");
}

TEST_F(SingleInstance, RuntimeFolderFallsBackWhenTheVariableIsUnset) {
    const char* old = ::getenv("XDG_RUNTIME_DIR");
    // The text is copied because the pointer from getenv may no longer be valid once the
    // environment changes. Afterwards old is only compared with null.
    const std::string kept = old ? old : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    const auto fallback = folder / "Run";
    // The fallback did not exist before this call, so the function must create it as well as
    // return it.
    EXPECT_EQ(platform::GetRuntimeFolder(fallback.wstring()), fallback.wstring());
    EXPECT_TRUE(std::filesystem::is_directory(fallback));
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    EXPECT_EQ(platform::GetRuntimeFolder(fallback.wstring()), folder.wstring());
    // An unset variable and an empty one are different states, so the original state decides
    // between setting and unsetting. The checks above are EXPECTs, so a failure does not skip this
    // restoration.
    if (old) {
        ::setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace
