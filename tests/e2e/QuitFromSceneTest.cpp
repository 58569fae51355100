// A quit from a scene while the hint recharges: a prepared player walks onto the wharf, takes
// the hint the player's way, and closes the window a second later. The profile file is
// written once for the quit, and read back it holds the hint's timer as it stood when she
// closed the window, the wharf, and the beginning she spent there.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "EngineGlobals.h"
#include "Game.h"
#include "Interface/GamePanel.h"
#include "Logic/BaseEpisod.h"
#include "Player/ProfileFileName.h"
#include "Player/SUserInfo.h"
#include "PlayerScript.h"
#include "PressTheHint.h"
#include "WayIntoChapter.h"
#include "game/App/AppHarness.h"
#include "qmxcore/WideText.h"

namespace {

const std::wstring kWharf = L"Back_Wharf.xml";

// Counts the times a file of a folder is written whole from the moment it is made: a file
// closed after writing, or another one renamed onto its name (the profile's safe write).
class CFileWrites {
public:
    CFileWrites(const std::filesystem::path& folder, std::string name)
        : mFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), mName(std::move(name)) {
        if (mFd >= 0)
            mWatch = ::inotify_add_watch(mFd, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~CFileWrites() {
        if (mFd >= 0)
            ::close(mFd);
    }
    CFileWrites(const CFileWrites&) = delete;
    CFileWrites& operator=(const CFileWrites&) = delete;

    bool Watching() const { return mFd >= 0 && mWatch >= 0; }
    // The writes since the watch began, read from the events still waiting.
    int Count() {
        alignas(inotify_event) std::array<char, 16384> buffer;
        for (;;) {
            const ssize_t got = ::read(mFd, buffer.data(), buffer.size());
            if (got <= 0)
                return mWrites;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0 && mName == event->name)
                    ++mWrites;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int mFd = -1;
    int mWatch = -1;
    std::string mName;
    int mWrites = 0;
};

struct SQuit {
    bool hintTaken = false;
    bool recharging = false;
    float hintTimer = -1.0f;  // the hint's timer on the turn the window was closed
};

class CQuitter : public e2e::CHintScript {
public:
    explicit CQuitter(std::filesystem::path users) : CHintScript(L""), mUsers(std::move(users)) {}

    SQuit quit;
    std::unique_ptr<CFileWrites> writes;

private:
    enum EStep { kGreeting, kHint, kWait, kDone };

    void ChapterTurn(CBaseEpisod& episod) override {
        ++mTurn;
        switch (mStep) {
            case kGreeting:
                if (GreetedOnWharf(mTurn, mGreeted))
                    Next(kHint);
                break;
            case kHint:
                if (HintWatched(episod)) {
                    quit.hintTaken = true;
                    Next(kWait);
                }
                break;
            case kWait:
                // A second of the hint recharging, then the window closed.
                if (mTurn < 60)
                    break;
                quit.recharging = CurrentUser.HintTimer < GamePanel->GetHintRecharge();
                quit.hintTimer = CurrentUser.HintTimer;
                writes = std::make_unique<CFileWrites>(mUsers,
                                                       qmxcore::ToUtf8(ProfileFileName(L"Tess")));
                Next(kDone);
                Close();
                break;
            case kDone:
                break;
        }
    }

    void Next(EStep step) {
        mStep = step;
        mTurn = 0;
    }

    std::filesystem::path mUsers;
    EStep mStep = kGreeting;
    int mTurn = 0;
    bool mGreeted = false;
};

TEST(QuitFromScene, WithTheHintRechargingWritesTheProfileOnceAsThePlayerLeftIt) {
    apptest::CScratchHome home;
    e2e::PreparePlayer(home.SaveFolder(), 1);
    CQuitter player(home.SaveFolder() / "Users");
    EXPECT_EQ(e2e::PlayUntilClosed(player), 0);

    ASSERT_TRUE(player.quit.hintTaken);
    ASSERT_TRUE(player.quit.recharging) << "the hint was ready again when the window closed";
    ASSERT_NE(player.writes, nullptr);
    ASSERT_TRUE(player.writes->Watching());
    EXPECT_EQ(player.writes->Count(), 1) << "the quit wrote the profile more than once";

    const SUserInfo stored = e2e::CSaveFolder(home.SaveFolder()).Player(L"Tess");
    EXPECT_EQ(stored.Name, L"Tess");
    // The timer saved is the one of the closing turn: nothing moved it after the quit's save.
    EXPECT_FLOAT_EQ(stored.HintTimer, player.quit.hintTimer);
    EXPECT_EQ(stored.LogicSaveInfo.CurrentBack, kWharf);
    const auto task = stored.LogicSaveInfo.SadanieInfos.find(kWharf);
    ASSERT_NE(task, stored.LogicSaveInfo.SadanieInfos.end());
    EXPECT_EQ(task->second.Beg, 0);
}

}  // namespace
